// The banner's cost: a frame of the level grid with the banner shown against
// the same frame with it hidden, and the banner's drawing alone against a
// whole frame. The banner must cost less than a tenth of a frame.
#include <memory>

#include "bench/ratio_reporter.h"
#include "game/ads/ad_control.h"
#include "game/register_game.h"
#include "game/screens/start_control.h"
#include "platform/ads/local_ad_network.h"
#include "platform/engine/engine_root.h"
#include "platform/files/paths.h"
#include "platform/render/offscreen_target.h"
#include "platform/ui/font_library.h"

namespace ideora {
namespace {

struct GridOnScreen {
  GridOnScreen() {
    std::string error;
    auto project = ProjectSettings::LoadFile(ProjectDataPath() + "/project.json", error);
    engine = std::make_unique<EngineRoot>(GameRegistry(),
                                      EngineOptions{ProjectDataPath(), project.value_or(ProjectSettings::Defaults()), 720, 1280});
    engine->log().MuteStderr(true);
    AdConfig instant;
    instant.loadDelaySeconds = 0;
    auto owned = std::make_unique<LocalAdNetwork>(instant);
    network = owned.get();
    engine->SetAdNetwork(std::move(owned));
    target = OffscreenTarget::Create(720, 1280, engine->log());
    engine->SetRenderTarget(target.get());
    FontLibrary::Shared().StartLoading();
    FontLibrary::Shared().WaitUntilLoaded();
    engine->scenes().LoadNow("Start");
    engine->Frame(1.0f / 60);
    StartControl::control->ShowSelectLevelUI();
    for (int i = 0; i < 10; ++i) engine->Frame(1.0f / 60);  // grid painted, banner loaded
  }
  ~GridOnScreen() { engine->SetRenderTarget(nullptr); }
  std::unique_ptr<EngineRoot> engine;
  std::unique_ptr<OffscreenTarget> target;
  LocalAdNetwork* network = nullptr;
};

void GridFrame(benchmark::State& state, bool banner) {
  GridOnScreen grid;
  AdControl::SetBannerShown(banner);
  if ((grid.network->bannerRect(720, 1280).height > 0) != banner) state.SkipWithError("banner not as asked");
  for (auto _ : state) {
    grid.engine->Frame(1.0f / 60);
    grid.target->Present();
  }
}
void BM_GridFrameWithBanner(benchmark::State& state) { GridFrame(state, true); }
void BM_GridFrameWithoutBanner(benchmark::State& state) { GridFrame(state, false); }
BENCHMARK(BM_GridFrameWithBanner)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridFrameWithoutBanner)->Unit(benchmark::kMicrosecond);

// The banner's drawing on its own, as the frame's last step does it.
void BM_BannerDrawOnly(benchmark::State& state) {
  GridOnScreen grid;
  AdControl::SetBannerShown(true);
  for (auto _ : state) {
    grid.network->Draw(*grid.target);
    grid.target->Present();
  }
}
BENCHMARK(BM_BannerDrawOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ideora

int main(int argc, char** argv) {
  return ideora::bench::RunWithRatios(argc, argv,
                                      {{"BM_GridFrameWithBanner", "BM_GridFrameWithoutBanner"},
                                       {"BM_BannerDrawOnly", "BM_GridFrameWithoutBanner"}});
}
