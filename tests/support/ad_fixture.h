#pragma once
// An engine whose assets folder is a temp dir of small scenes written by the
// test, with the local ad network configured by the test, and taps on the
// network's buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/ads/local_ad_network.h"
#include "platform/input/input.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/project_settings.h"
#include "platform/ui/ui_tree.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"

namespace ideora::testing {

// Ads that load at once and always fill; `enabled` false is IDEORA_ADS=off.
inline AdConfig InstantAds(bool enabled = true) {
  AdConfig c;
  c.enabled = enabled;
  c.loadDelaySeconds = 0;
  c.closeButtonDelaySeconds = 0.5;
  c.videoSeconds = 1;
  return c;
}

inline ProjectSettings ShippedProject() {
  std::string error;
  auto project = ProjectSettings::LoadFile(IDEORA_SOURCE_DIR "/assets/project.json", error);
  if (!project) throw std::runtime_error(error);
  return *project;
}

// The test's own assets folder, made before the engine that reads it.
struct AdTestAssets {
  TempDir assets;
};

class AdSceneTest : private AdTestAssets, public EngineTest {
 protected:
  // `shipped`: the game's own assets and scenes instead of the test's.
  explicit AdSceneTest(int width = 720, int height = 1280, AdConfig ads = InstantAds(), bool shipped = false)
      : EngineTest(shipped ? std::string(IDEORA_SOURCE_DIR "/assets") : assets.path(),
                   shipped ? ShippedProject() : TestProject(), width, height) {
    auto owned = std::make_unique<LocalAdNetwork>(ads);
    network = owned.get();
    engine.SetAdNetwork(std::move(owned));
    std::filesystem::create_directories(assets / "scenes");
  }

  // A scene file the game can load by name; `objects` is the inside of the
  // "objects" array. Each gets a marker object "In <name>" whose Awake is recorded.
  void WriteScene(const std::string& name, const std::string& objects = "") {
    std::ofstream(assets / ("scenes/" + name + ".json"))
        << R"({"objects": [{"name": "In )" << name << R"(", "components": [{"type": "Recorder", "fixed": false}]})"
        << (objects.empty() ? "" : ",") << objects << "]}";
  }
  bool Entered(const std::string& scene) const {
    const std::string marker = "In " + scene + ":Awake";
    for (const std::string& e : Recorder::events)
      if (e == marker) return true;
    return false;
  }
  void Open(const std::string& name) {
    ASSERT_TRUE(engine.scenes().LoadNow(name)) << ::testing::PrintToString(engine.log().CapturedTexts());
  }
  // A finger down and up on the middle of `r`, one frame each.
  void Tap(Rect r) {
    const Vec2 p{r.x + r.width / 2, r.y + r.height / 2};
    engine.input().FingerDown(7, p);
    Run(1);
    engine.input().FingerUp(7, p);
    Run(1);
  }
  void TapObject(const std::string& path) { Tap(ScreenRectOf(Object(path))); }
  // Frames until the rewarded video has counted down, then its close button.
  void WatchToTheEnd() {
    for (int i = 0; i < 500 && network->screen() == AdScreen::Video; ++i) Run(1);
    ASSERT_EQ(network->screen(), AdScreen::VideoFinished);
    Tap(*network->closeButtonRect(engine.screenWidth(), engine.screenHeight()));
  }
  // Frames until the full-screen ad offers its close button, then a tap on it.
  void CloseFullScreenAd() {
    ASSERT_EQ(network->screen(), AdScreen::FullScreenAd);
    for (int i = 0; i < 500 && !network->closeButtonRect(engine.screenWidth(), engine.screenHeight()); ++i) Run(1);
    ASSERT_TRUE(network->closeButtonRect(engine.screenWidth(), engine.screenHeight()));
    Tap(*network->closeButtonRect(engine.screenWidth(), engine.screenHeight()));
    ASSERT_EQ(network->screen(), AdScreen::None);
  }
  void Skip() {
    ASSERT_EQ(network->screen(), AdScreen::Video);
    Tap(*network->skipButtonRect(engine.screenWidth(), engine.screenHeight()));
  }
  int LogCount(const std::string& line) {
    int n = 0;
    for (const std::string& t : engine.log().CapturedTexts()) n += t == line;
    return n;
  }

  TempDir data;
  DataDirOverride dataDir{data.path()};
  LocalAdNetwork* network = nullptr;
};

}  // namespace ideora::testing
