#pragma once
// The in-level interface of levels without the drawing controller: the enter
// sound and the tall-screen view at set-up, next-level, reload and menu
// actions, the sounds other components of the level play through `control`,
// and the rewarded-video unlock offered after a failed level.
#include "platform/ads/rewarded_video_service.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/routine.h"

namespace ideora {

class Text;
class Camera;

class UI final : public ComponentOf<UI> {
 public:
  static constexpr const char* kTypeName = "UI";
  // The highest level this interface's next-level action reaches before 1.
  static constexpr std::int32_t kLastLevel = 45;
  // Screens at least this tall for their width get the larger view.
  static constexpr float kTallRatio = 0.75f;

  // The instance created last; empty once its scene is gone.
  static Ref<UI> control;

  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void Start() override;

  void NextLevel();
  void Reload();
  void Menu();

  // After a failed level: offers the unlock only when a video is ready, this
  // is not the last level and the next level was opened but not solved.
  void checkADEnable();
  void Unlock();
  void ShowRewardedAd();
  // Marks the next level passed, saves, and opens it at once.
  void VideoCompleted();

  Ref<Text> Title;
  Ref<Text> LevelCompletedText;
  Ref<Text> LevelFailedText;
  Ref<Text> WatchVideoText;
  Ref<GameObject> Msg_watchVideo;
  Ref<GameObject> UnLockButton;
  Ref<AudioSource> CompletedSound;
  Ref<AudioSource> FailSound;
  Ref<AudioSource> EnterLevelSound;
  Ref<AudioSource> TouchJumpBedSound;
  Ref<AudioSource> TouchBoxSound;
  Ref<AudioSource> TouchWallSound;
  Ref<AudioSource> TouchGroundSound;

 private:
  void HandleShowResult(ShowResult result);
  void FitTallScreen();
  Routine loadNextLevel();
  Routine loadCurrentLevel();

  Ref<Camera> cam;
};

}  // namespace ideora
