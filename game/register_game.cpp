#include "game/register_game.h"

#include "game/ads/ad_control.h"
#include "game/audio/sound.h"
#include "game/authoring/capture_screen.h"
#include "game/drawing/drawing_manager.h"
#include "game/drawing/freeze_moving.h"
#include "game/goals/countdown_goal.h"
#include "game/goals/instant_goal.h"
#include "game/rope/player_movement.h"
#include "game/rope/rope_script.h"
#include "game/screens/set_level_number.h"
#include "game/screens/settings_popup.h"
#include "game/screens/level_ui.h"
#include "game/screens/start_control.h"
#include "game/screens/stroke_target_hud.h"
#include "game/state/settings.h"
#include "game/text/text_components.h"

namespace ideora {

void RegisterGameComponents(ComponentRegistry& registry) {
  registry.Add<Settings>()
      .Add<SettingsPopup>()
      .Add<CheckCompleted>()
      .Add<GravityCheckCompleted>()
      .Add<Sound>()
      .Add<DrawingManager>()
      .Add<FreezeMoving>()
      .Add<DestroyPath>()
      .Add<CheckCompletedCount>()
      .Add<CountOne>()
      .Add<CountTwo>()
      .Add<LiftObject>()
      .Add<AnythingTouch>()
      .Add<Trigger_AnythingTouch>()
      .Add<Wording>()
      .Add<LevelCompletedTitle>()
      .Add<Message>()
      .Add<StartControl>()
      .Add<StrokeTargetHud>()
      .Add<setLevelNumber>()
      .Add<CaptureScreen>()
      .Add<RopeScript>()
      .Add<PlayerMovement>()
      .Add<AdControl>()
      .Add<UI>();
}

ComponentRegistry& GameRegistry() {
  static ComponentRegistry registry = [] {
    ComponentRegistry r;
    RegisterPlatformComponents(r);
    RegisterGameComponents(r);
    return r;
  }();
  return registry;
}

}  // namespace ideora
