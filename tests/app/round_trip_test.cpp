// The whole game in one headless run: menu → grid → a level through the
// background load → solved with its shipped solution → back to the grid,
// which shows the result; and again after a restart.
#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "app/level_run.h"
#include "game/register_game.h"
#include "game/state/settings.h"
#include "platform/engine/engine_root.h"
#include "platform/files/paths.h"
#include "platform/render/camera_component.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/support/temp_dir.h"

namespace ideora::testing {
namespace {

// World points of the controls on a 720x1280 screen (camera 8 units high).
constexpr Vec2 kStartButton{0, -0.6f};
constexpr Vec2 kLevel3Button{0, 4.7f};
constexpr Vec2 kCompletedMenuButton{-2.125f, -2.5f};

class Game {
 public:
  Game() : engine_(GameRegistry(), Options()) {
    engine_.log().MuteStderr(true);
    engine_.SetInputPump([this](Input& input) {
      if (!script_) return;
      script_->Play(static_cast<int>(engine_.time().frameCount - scriptStart_), input, [this](Vec2 w) {
        return Camera::Main(engine_)->WorldToScreenPoint(Vec3(w.x, w.y, 0)).xy();
      });
    });
  }
  static EngineOptions Options() {
    std::string error;
    auto project = ProjectSettings::LoadFile(ProjectDataPath() + "/project.json", error);
    return EngineOptions{ProjectDataPath(), *project, 720, 1280};
  }
  Engine& engine() { return engine_; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_.Frame(1.0f / 60);
  }
  void Play(ScriptedInputSource script) {
    script_ = std::move(script);
    scriptStart_ = engine_.time().frameCount;
  }
  void Tap(Vec2 world) {
    ScriptedInputSource tap;
    tap.AddDrag(0, {world}, 2, PositionSpace::World);
    Play(tap);
    Frames(6);
  }
  // Runs frames until `done` holds (or a bound passes); true if it held. A
  // background load reads on a worker thread, which an idle headless frame
  // can outrun thousands of times over: those frames wait a little for it.
  template <class Fn>
  bool Until(Fn done, int bound = 20000) {
    for (int i = 0; i < bound; ++i) {
      if (done()) return true;
      Frames(1);
      if (engine_.scenes().loadingInBackground()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return done();
  }
  GameObject& Find(const std::string& path) { return *engine_.scene().FindByPath(path); }

 private:
  EngineRoot engine_;
  std::optional<ScriptedInputSource> script_;
  long long scriptStart_ = 0;
};

TEST(RoundTrip, MenuLevelSolvedAndBackWithProgressKeptAcrossARestart) {
  TempDir data;
  // Has to come before either Game is built and outlive both, so that they read and write the same
  // temporary directory.
  DataDirOverride dataDir(data.path());
  const std::string grid = "Canvas/SelectLevelUI/Grid/Level (3)";
  {
    // Lives only inside this block: its destruction at the closing brace is the shutdown half of
    // the restart.
    Game game;
    ASSERT_TRUE(game.engine().scenes().LoadNow("Start"));
    game.Frames(30);
    game.Tap(kStartButton);
    ASSERT_TRUE(game.Until([&] { return game.Find("Canvas/SelectLevelUI").activeSelf(); }));
    EXPECT_EQ(game.Find("Canvas/SelectLevelUI/CountLevel").GetComponent<Text>()->text(), "0/40");
    game.Tap(kLevel3Button);
    EXPECT_EQ(Settings::control->SelectedLevel, 3);
    // Levels count from 1 and the entries from 0, so level 3 is at index 2.
    EXPECT_EQ(Settings::control->leveldata[2], -1);  // opened, and saved before the load
    // The level loads in the background, so the test runs frames until the scene's name changes.
    ASSERT_TRUE(game.Until([&] { return game.engine().scenes().activeSceneName() == "Level3"; }));

    std::string error;
    auto solution = ScriptedInputSource::LoadFile(SolutionPath("Level3"), error);
    ASSERT_TRUE(solution) << error;
    // Started only after the level is active, since the solution's frame numbers count from this
    // call.
    game.Play(*solution);
    ASSERT_TRUE(game.Until([&] { return game.Find("Canvas/Completed").activeSelf(); }));
    // The entry now holds the star count, which the grid later shows as the three_Star picture.
    EXPECT_EQ(Settings::control->leveldata[2], 3);
    game.Tap(kCompletedMenuButton);
    ASSERT_TRUE(game.Until([&] { return game.engine().scenes().activeSceneName() == "Start"; }));
    ASSERT_TRUE(game.Until([&] { return game.Find("Canvas/SelectLevelUI").activeSelf(); }));  // straight to the grid
    game.Frames(2);
    EXPECT_EQ(game.Find("Canvas/SelectLevelUI/CountLevel").GetComponent<Text>()->text(), "1/40");
    EXPECT_TRUE(game.Find(grid + "/check").activeSelf());
    EXPECT_FALSE(game.Find(grid + "/mask").activeSelf());
    EXPECT_EQ(game.Find(grid + "/stars").GetComponent<Image>()->sprite(), "three_Star");
  }
  // The data directory is still overridden here, so this second game finds the progress the first
  // one saved.
  Game restarted;
  ASSERT_TRUE(restarted.engine().scenes().LoadNow("Start"));
  restarted.Frames(30);
  restarted.Tap(kStartButton);
  ASSERT_TRUE(restarted.Until([&] { return restarted.Find("Canvas/SelectLevelUI").activeSelf(); }));
  restarted.Frames(2);
  EXPECT_EQ(restarted.Find("Canvas/SelectLevelUI/CountLevel").GetComponent<Text>()->text(), "1/40");
  EXPECT_EQ(restarted.Find(grid + "/stars").GetComponent<Image>()->sprite(), "three_Star");
}

}  // namespace
}  // namespace ideora::testing
