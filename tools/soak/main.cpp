// ideora-soak [--frames N] [--seed S] [SCENE…] — random play for finding
// crashes (run it in a sanitizer build): two fingers that draw, drag, lift
// and get cancelled, and taps on whatever button or toggle is showing
// (Reload, Next, Menu, level buttons, also while a level loads), over every
// scene of the build or the ones named. Besides surviving, it checks after
// every frame that a level being played is the level selected, and that no
// level starts already completed. Exit status 1 on a broken rule.
#include <climits>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "app/number_option.h"
#include "app/scratch_data_dir.h"
#include "game/register_game.h"
#include "game/state/settings.h"
#include "platform/core/quote_input.h"
#include "platform/engine/engine_root.h"
#include "platform/files/paths.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace {

using namespace ideora;

struct Finger {
  bool down = false;
  Vec2 at;
};

class RandomPlayer {
 public:
  RandomPlayer(Engine& engine, unsigned seed) : engine_(engine), random_(seed) {}

  void Feed(Input& input) {
    const Vec2 size{static_cast<float>(engine_.screenWidth()), static_cast<float>(engine_.screenHeight())};
    for (int id = 0; id < 2; ++id) {
      Finger& f = fingers_[id];
      if (!f.down) {
        if (Chance(0.04)) {
          f = {true, {Uniform(0, size.x), Uniform(0, size.y)}};
          input.FingerDown(id, f.at);
        }
      } else if (Chance(0.02)) {
        input.FingerUp(id, f.at);
        f.down = false;
      } else if (Chance(0.003)) {
        input.FingerCancel(id);
        f.down = false;
      } else if (Chance(0.6)) {
        f.at = {std::clamp(f.at.x + Uniform(-40, 40), 0.0f, size.x), std::clamp(f.at.y + Uniform(-40, 40), 0.0f, size.y)};
        input.FingerMove(id, f.at);
      }
    }
    // A third finger taps controls: down one frame, up the next.
    if (tapping_) {
      input.FingerUp(2, tapAt_);
      tapping_ = false;
    } else if (Chance(0.03)) {
      if (const auto target = SomeControl()) {
        tapAt_ = *target;
        input.FingerDown(2, tapAt_);
        tapping_ = true;
      }
    }
  }

 private:
  bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
  float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(random_); }

  // The centre of a random control that is showing.
  std::optional<Vec2> SomeControl() {
    std::vector<Vec2> centres;
    for (const auto& object : engine_.scene().objects()) {
      if (object->isTemplate() || !object->activeInHierarchy() || !object->GetComponent<Selectable>()) continue;
      if (const auto* rect = object->GetComponent<RectTransform>()) {
        const Rect r = rect->ScreenRect();
        centres.push_back({r.x + r.width / 2, r.y + r.height / 2});
      }
    }
    if (centres.empty()) return std::nullopt;
    return centres[std::uniform_int_distribution<size_t>(0, centres.size() - 1)(random_)];
  }

  Engine& engine_;
  std::mt19937 random_;
  Finger fingers_[2];
  bool tapping_ = false;
  Vec2 tapAt_;
};

constexpr const char* kUsage =
    "usage: ideora-soak [--frames N] [--seed S] [SCENE...]\n"
    "  --frames N  frames played from each starting scene, from 1 (default 20000)\n"
    "  --seed S    seed of the random player, 0 to 4294967295 (default 1)\n"
    "  SCENE       a scene to start from (default: every scene of the build)\n";

int Usage(const std::string& problem) {
  std::fprintf(stderr, "ideora-soak: %s\n%s", problem.c_str(), kUsage);
  return 2;
}

// The level being played is the selected one, and it does not start solved.
int CheckRules(Engine& engine, const std::string& previousScene, long long frame) {
  const Settings* settings = Settings::control.get();
  const std::string& scene = engine.scenes().activeSceneName();
  if (!settings || scene.rfind("Level", 0) != 0) return 0;
  int broken = 0;
  if (scene != "Level" + std::to_string(settings->SelectedLevel)) {
    std::printf("frame %lld: %s is played with level %d selected\n", frame, scene.c_str(), settings->SelectedLevel);
    ++broken;
  }
  if (scene != previousScene && settings->isLevelCompleted) {
    std::printf("frame %lld: %s starts completed\n", frame, scene.c_str());
    ++broken;
  }
  return broken;
}

}  // namespace

int main(int argc, char** argv) {
  long long framesPerScene = 20000;
  unsigned seed = 1;
  std::vector<std::string> scenes;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--frames") {
      const auto frames = i + 1 < argc ? ParseWholeNumber(argv[++i], 1, LLONG_MAX) : std::nullopt;
      if (!frames) return Usage("--frames takes a whole number of frames from 1");
      framesPerScene = *frames;
    } else if (a == "--seed") {
      const auto given = i + 1 < argc ? ParseWholeNumber(argv[++i], 0, UINT32_MAX) : std::nullopt;
      if (!given) return Usage("--seed takes a whole number from 0 to " + std::to_string(UINT32_MAX));
      seed = static_cast<unsigned>(*given);
    } else if (a.rfind("--", 0) == 0) {
      return Usage("unknown option " + QuoteInput(a));
    } else {
      scenes.push_back(a);
    }
  }
  const std::string assets = ProjectDataPath();
  std::string error;
  auto project = ProjectSettings::LoadFile(assets + "/project.json", error);
  if (!project) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  if (scenes.empty()) scenes = project->scenes;

  ScratchDataDir data;
  long long totalFrames = 0;
  int broken = 0;
  for (size_t s = 0; s < scenes.size(); ++s) {
    EngineRoot engine(GameRegistry(), EngineOptions{assets, *project, 720, 1280});
    engine.log().MuteStderr(true);
    RandomPlayer player(engine, seed + static_cast<unsigned>(s));
    engine.SetInputPump([&](Input& input) { player.Feed(input); });
    if (!engine.scenes().LoadNow(scenes[s])) {
      std::printf("%s: cannot be loaded\n", QuoteInput(scenes[s]).c_str());
      ++broken;
      continue;
    }
    std::vector<std::string> visited{scenes[s]};
    std::string previous = scenes[s];
    for (long long frame = 0; frame < framesPerScene; ++frame) {
      engine.Frame(1.0f / 60.0f);
      broken += CheckRules(engine, previous, frame);
      if (engine.scenes().activeSceneName() != previous) {
        previous = engine.scenes().activeSceneName();
        visited.push_back(previous);
      }
    }
    totalFrames += framesPerScene;
    std::printf("%-8s %lld frames, %zu scene switches\n", scenes[s].c_str(), framesPerScene, visited.size() - 1);
  }
  std::printf("%zu starting scenes, %lld frames, %d broken rules\n", scenes.size(), totalFrames, broken);
  return broken == 0 ? 0 : 1;
}
