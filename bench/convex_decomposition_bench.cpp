// Decomposing a stroke's outline, which happens on every new sample: the
// cost must grow about linearly with the stroke. Ribbons 0.2 wide along a
// wavy path, samples a little over 0.2 apart, as drawing makes them.
#include <vector>

#include "bench/ratio_reporter.h"
#include "bench/stroke_paths.h"
#include "game/drawing/drawing_manager.h"
#include "platform/physics2d/convex_decomposition.h"

namespace ideora {
namespace {

// A stroke's outline built by the game's own outline rule.
std::vector<Vec2> RibbonOutline(const std::vector<Vec2>& body, float width) {
  DrawingManager rule;
  rule.widthStart = rule.widthEnd = width;
  rule.BuildOutline(body, body.size());
  return rule.newVerticies2;
}

void BM_DecomposeStrokeOutline(benchmark::State& state) {
  const std::vector<std::vector<Vec2>> paths = {RibbonOutline(bench::WavyBody(static_cast<int>(state.range(0))), 0.2f)};
  std::size_t pieces = 0;
  for (auto _ : state) {
    const std::vector<ConvexPiece> result = DecomposePaths(paths);
    pieces = result.size();
    benchmark::DoNotOptimize(result.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(paths[0].size()));  // outline points
  state.counters["pieces"] = static_cast<double>(pieces);
}
BENCHMARK(BM_DecomposeStrokeOutline)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ideora

int main(int argc, char** argv) {
  return ideora::bench::RunWithRatios(
      argc, argv, {{"BM_DecomposeStrokeOutline/1000", "BM_DecomposeStrokeOutline/200"},
                   {"BM_DecomposeStrokeOutline/200", "BM_DecomposeStrokeOutline/50"}});
}
