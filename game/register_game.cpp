/*
 * Fills a component registry with the game's types and builds the one registry that callers share.
 * RegisterGameComponents adds the types and then states which of them need Settings in their
 * scene; GameRegistry runs it after the platform's own registration. A new game component needs an
 * Add here, and an entry in the second list as well if it uses Settings::control without a null
 * check.
 */
#include "game/register_game.h"

#include "game/ads/ad_control.h"
#include "game/audio/contact_knocks.h"
#include "game/audio/sound.h"
#include "game/audio/sound_effect.h"
#include "game/authoring/capture_screen.h"
#include "game/camera/goal_preview.h"
#include "game/camera/smooth_camera.h"
#include "game/drawing/drawing_manager.h"
#include "game/drawing/freeze_moving.h"
#include "game/drawing/motion_ghosts.h"
#include "game/drawing/stroke_cues.h"
#include "game/goals/boundary.h"
#include "game/goals/countdown_goal.h"
#include "game/goals/goal_burst.h"
#include "game/goals/instant_goal.h"
#include "game/line/draw_line.h"
#include "game/line/line_level_result.h"
#include "game/line/line_prompts.h"
#include "game/rope/player_movement.h"
#include "game/rope/rope_script.h"
#include "game/screens/game_state_actions.h"
#include "game/screens/level_grid_pages.h"
#include "game/screens/level_ui.h"
#include "game/screens/set_level_number.h"
#include "game/screens/settings_popup.h"
#include "game/screens/star_reveal.h"
#include "game/screens/start_control.h"
#include "game/screens/stroke_target_hud.h"
#include "game/state/settings.h"
#include "game/text/line_level_words.h"
#include "game/text/text_components.h"
// The types the components refer to, complete: some compilers emit the
// references' tables where the components are made.
#include "platform/audio/audio_source.h"
#include "platform/engine/register_platform.h"
#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/rigidbody2d.h"
#include "platform/render/camera_component.h"
#include "platform/render/line_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace ideora {

void RegisterGameComponents(ComponentRegistry& registry) {
  // Only concrete types are added: CheckCompleted and GravityCheckCompleted stand here, but not
  // their base InstantGoal, which is abstract and has no type name. The list further down repeats
  // some of these types by kTypeName. DrawLine is there because its Awake dereferences
  // Settings::control at once, so a scene without Settings would break before the first frame.
  // GoalBurst is absent from it because its code never touches Settings.
  registry.Add<Settings>()
      .Add<SettingsPopup>()
      .Add<CheckCompleted>()
      .Add<GravityCheckCompleted>()
      .Add<Sound>()
      .Add<DrawingManager>()
      .Add<FreezeMoving>()
      .Add<DestroyPath>()
      .Add<StrokeCues>()
      .Add<MotionGhosts>()
      .Add<CheckCompletedCount>()
      .Add<CountOne>()
      .Add<CountTwo>()
      .Add<LiftObject>()
      .Add<AnythingTouch>()
      .Add<Trigger_AnythingTouch>()
      .Add<Wording>()
      .Add<Notice>()
      .Add<LevelCompletedTitle>()
      .Add<Message>()
      .Add<LineLevelWording>()
      .Add<StartControl>()
      .Add<LevelGridPages>()
      .Add<StrokeTargetHud>()
      .Add<setLevelNumber>()
      .Add<CaptureScreen>()
      .Add<RopeScript>()
      .Add<PlayerMovement>()
      .Add<DrawLine>()
      .Add<Boundary>()
      .Add<SoundEffect>()
      .Add<ContactKnocks>()
      .Add<ImpactSound>()
      .Add<GoalBurst>()
      .Add<StarReveal>()
      .Add<SmoothCamera>()
      .Add<GoalPreview>()
      .Add<LineLevelResult>()
      .Add<LinePrompts>()
      .Add<AdControl>()
      .Add<UI>()
      .Add<GameStateActions>();
  // These reach the game state through Settings::control without a check.
  for (const char* type : {DrawingManager::kTypeName, Sound::kTypeName, CheckCompleted::kTypeName,
                           GravityCheckCompleted::kTypeName, CheckCompletedCount::kTypeName, CountOne::kTypeName,
                           CountTwo::kTypeName, LiftObject::kTypeName, AnythingTouch::kTypeName,
                           Trigger_AnythingTouch::kTypeName, Wording::kTypeName, LevelCompletedTitle::kTypeName,
                           Message::kTypeName, LineLevelWording::kTypeName, StartControl::kTypeName,
                           LevelGridPages::kTypeName, setLevelNumber::kTypeName, SoundEffect::kTypeName,
                           Boundary::kTypeName, DrawLine::kTypeName, LineLevelResult::kTypeName, LinePrompts::kTypeName,
                           GameStateActions::kTypeName, UI::kTypeName, ContactKnocks::kTypeName,
                           StarReveal::kTypeName})
    registry.NeedInScene(type, Settings::kTypeName);
}

ComponentRegistry& GameRegistry() {
  // The local static is built on the first call, and the language guarantees that this happens
  // once even if several threads arrive together. Later calls skip both registrations. The
  // reference handed out is mutable, so a type added through it is seen by every later caller.
  static ComponentRegistry registry = [] {
    ComponentRegistry r;
    RegisterPlatformComponents(r);
    // Takes the same registry the platform's types have just gone into, so one object ends up
    // holding both sets.
    RegisterGameComponents(r);
    return r;
  }();
  return registry;
}

}  // namespace ideora
