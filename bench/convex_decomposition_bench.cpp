// Decomposing a stroke's outline, which happens on every new sample: the
// cost must grow about linearly with the stroke. Ribbons 0.2 wide along a
// wavy path, samples a little over 0.2 apart, as drawing makes them.
#include <cmath>
#include <deque>
#include <vector>

#include "bench/ratio_reporter.h"
#include "bench/stroke_paths.h"
#include "platform/physics2d/convex_decomposition.h"

namespace ideora {
namespace {

// Both sides of the body points, as the drawing code builds a stroke's outline.
std::vector<Vec2> RibbonOutline(const std::vector<Vec2>& body, float width) {
  std::deque<Vec2> outline;
  float angle = 0;
  for (std::size_t i = 0; i < body.size(); ++i) {
    if (i + 1 < body.size()) angle = std::atan2(body[i].y - body[i + 1].y, body[i].x - body[i + 1].x) + 1.5707964f;
    const Vec2 offset{0.5f * width * std::cos(angle), 0.5f * width * std::sin(angle)};
    outline.push_back(body[i] + offset);
    outline.push_front(body[i] - offset);
  }
  return {outline.begin(), outline.end()};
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
