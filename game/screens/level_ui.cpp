/*
 * Runs a level's buttons and its video unlock, with Settings::control as the shared state:
 * SelectedLevel says which level is on, leveldata holds the progress. NextLevel and Reload start
 * short routines that wait before loading, while Menu and VideoCompleted load straight away. The
 * methods use Settings::control without a null check, so a live Settings must exist before Start
 * runs.
 */
#include "game/screens/level_ui.h"

#include <string>

#include "game/ads/ad_control.h"
#include "game/ads/rewarded_video.h"
#include "game/state/settings.h"
#include "platform/render/camera_component.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"

namespace ideora {
namespace {

// Scene loads wait this long after a button so its click sound starts; on
// the unscaled clock, as the sound's is, so the next level still opens under
// the interstitial the button asked for (and then waits for it as authored).
constexpr double kLoadDelaySeconds = 0.05;

// Scene names carry the plain number: 7 gives "Level7".
std::string LevelScene(std::int32_t level) { return "Level" + std::to_string(level); }

// 44 leads to 45, and 45 wraps round to 1.
std::int32_t Following(std::int32_t level) { return level < UI::kLastLevel ? level + 1 : 1; }

// The progress entry at `index`, or null outside the array.
std::int32_t* Entry(std::vector<std::int32_t>& entries, std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) return nullptr;
  return &entries[static_cast<std::size_t>(index)];
}

}  // namespace

Ref<UI> UI::control;

void UI::Fields(FieldVisitor& v) {
  v.Field("Title", Title);
  v.Field("LevelCompletedText", LevelCompletedText);
  v.Field("LevelFailedText", LevelFailedText);
  v.Field("WatchVideoText", WatchVideoText);
  v.Field("Msg_watchVideo", Msg_watchVideo);
  v.Field("UnLockButton", UnLockButton);
  v.Field("CompletedSound", CompletedSound);
  v.Field("FailSound", FailSound);
  v.Field("EnterLevelSound", EnterLevelSound);
  v.Field("TouchJumpBedSound", TouchJumpBedSound);
  v.Field("TouchBoxSound", TouchBoxSound);
  v.Field("TouchWallSound", TouchWallSound);
  v.Field("TouchGroundSound", TouchGroundSound);
  v.Method("NextLevel", [this] { NextLevel(); });
  v.Method("Reload", [this] { Reload(); });
  v.Method("Menu", [this] { Menu(); });
  v.Method("checkADEnable", [this] { checkADEnable(); });
  v.Method("Unlock", [this] { Unlock(); });
  v.Method("ShowRewardedAd", [this] { ShowRewardedAd(); });
  v.Method("VideoCompleted", [this] { VideoCompleted(); });
}

void UI::Awake() { control = this; }

void UI::Start() {
  if (!Settings::control->IsSoundDisable)
    if (AudioSource* enter = EnterLevelSound.get()) enter->Play();
  StartRewardedVideo(engine());
  FitTallScreen();
}

// Looks objects up by scene name; a missing camera or ground leaves that part of the adjustment
// out.
void UI::FitTallScreen() {
  GameObject* cameraObject = engine().scene().Find("Main Camera");
  cam = cameraObject ? cameraObject->GetComponent<Camera>() : nullptr;
  const float ratio = static_cast<float>(engine().screenHeight()) / static_cast<float>(engine().screenWidth());
  // Height over width: 1920 by 1080 gives 0.5625 and keeps the authored view, 1024 by 768 gives
  // exactly 0.75 and is adjusted.
  if (ratio < kTallRatio) return;
  if (Camera* camera = cam.get()) camera->orthographicSize = 6;
  if (GameObject* ground = engine().scene().Find("Ground")) {
    Transform& t = ground->transform();
    // Added to the authored values, not set, so a second call on the same scene would stretch and
    // lower the ground again.
    t.SetLocalScale(t.localScale() + Vec3(0, 0.63f, 0));
    t.SetPosition(t.position() + Vec3(0, -0.51f, 0));
  }
}

void UI::NextLevel() {
  AdControl::ShowInterstitialHook();
  Settings& settings = *Settings::control;
  // Moved on before the routine starts, because loadNextLevel reads SelectedLevel after its wait
  // to name the scene.
  settings.SelectedLevel = Following(settings.SelectedLevel);
  engine().StartRoutine(*this, loadNextLevel());
}

Routine UI::loadNextLevel() {
  co_await WaitForUnscaledSeconds(kLoadDelaySeconds);
  engine().scenes().LoadScene(LevelScene(Settings::control->SelectedLevel));
}

void UI::Reload() {
  if (!Settings::control->IsDrawMode) AdControl::ShowInterstitialHook();
  engine().StartRoutine(*this, loadCurrentLevel());
}

Routine UI::loadCurrentLevel() {
  co_await WaitForUnscaledSeconds(kLoadDelaySeconds);
  // Goes by the active scene's name and not by SelectedLevel, so a scene outside the "Level"
  // naming reloads as well. The name is held in a local of its own for the load that replaces the
  // scene.
  const std::string name = engine().scenes().activeSceneName();
  engine().scenes().LoadScene(name);
}

void UI::Menu() {
  Settings::control->isFromGame = true;
  engine().scenes().LoadScene("Start");
}

void UI::checkADEnable() {
  Settings& settings = *Settings::control;
  bool offer = RewardedVideoReady(engine()) && settings.SelectedLevel != kLastLevel;
  if (offer) {
    // Level n is stored at index n - 1, so SelectedLevel used as an index is already the next
    // level: on level 12, index 12 is level 13. Entry gives null when the array is too short, and
    // then no offer is made.
    const std::int32_t* next = Entry(settings.leveldata, settings.SelectedLevel);
    offer = next && *next == -1;
  }
  // Set in both cases, so a button left showing from an earlier check is hidden again.
  if (UnLockButton) UnLockButton->SetActive(offer);
}

void UI::Unlock() {
  if (Msg_watchVideo) Msg_watchVideo->SetActive(true);
}

void UI::ShowRewardedAd() {
  ShowRewardedVideo(*this, [this](ShowResult result) { HandleShowResult(result); });
}

void UI::HandleShowResult(ShowResult result) {
  // LogShowResult's answer decides whether the unlock follows; on false nothing changes.
  if (LogShowResult(engine().log(), result)) VideoCompleted();
}

void UI::VideoCompleted() {
  Settings& settings = *Settings::control;
  // The entry 0 counts as passed without stars. On level 45 there is no next entry to write, yet
  // the step below still goes on, to level 1.
  if (settings.SelectedLevel < kLastLevel)
    if (std::int32_t* next = Entry(settings.leveldata, settings.SelectedLevel)) *next = 0;
  settings.Save();
  settings.SelectedLevel = Following(settings.SelectedLevel);
  engine().scenes().LoadScene(LevelScene(settings.SelectedLevel));
}

}  // namespace ideora
