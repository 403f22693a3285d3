#include "platform/physics2d/vertical_strips.h"

#include <algorithm>

namespace ideora::decomposition {
namespace {

struct Bounds {
  int64_t left = INT64_MAX, right = INT64_MIN, bottom = INT64_MAX, top = INT64_MIN;
};

Bounds BoundsOf(const std::vector<GridPath>& paths) {
  Bounds b;
  for (const GridPath& path : paths) {
    for (GridPoint p : path) {
      b.left = std::min(b.left, p.x);
      b.right = std::max(b.right, p.x);
      b.bottom = std::min(b.bottom, p.y);
      b.top = std::max(b.top, p.y);
    }
  }
  return b;
}

// Cut lines x = cut, strictly increasing.
std::vector<int64_t> ChooseCuts(const std::vector<GridPath>& paths, std::size_t verticesPerStrip) {
  std::vector<int64_t> xs;
  for (const GridPath& path : paths)
    for (GridPoint p : path) xs.push_back(p.x);
  std::sort(xs.begin(), xs.end());
  const std::size_t strips = (xs.size() + verticesPerStrip - 1) / verticesPerStrip;
  const std::size_t window = std::max<std::size_t>(1, verticesPerStrip / 4);
  std::vector<int64_t> cuts;
  for (std::size_t k = 1; k < strips; ++k) {
    const std::size_t target = k * xs.size() / strips;
    const std::size_t from = target > window ? target - window : 0;
    const std::size_t to = std::min(xs.size() - 1, target + window);
    std::size_t widest = from;
    for (std::size_t i = from; i < to; ++i)
      if (xs[i + 1] - xs[i] > xs[widest + 1] - xs[widest]) widest = i;
    if (xs[widest + 1] - xs[widest] < 2) continue;  // no room for a cut between vertices
    const int64_t cut = xs[widest] + (xs[widest + 1] - xs[widest]) / 2;
    if (cuts.empty() || cut > cuts.back()) cuts.push_back(cut);
  }
  return cuts;
}

}  // namespace

std::vector<Strip> SplitIntoStrips(const std::vector<GridPath>& paths, std::size_t verticesPerStrip) {
  const Bounds bounds = BoundsOf(paths);
  const std::vector<int64_t> cuts = ChooseCuts(paths, std::max<std::size_t>(verticesPerStrip, 1));
  std::vector<Strip> strips(cuts.size() + 1);
  for (std::size_t s = 0; s < strips.size(); ++s) {
    strips[s].left = s == 0 ? bounds.left : cuts[s - 1];
    strips[s].right = s == cuts.size() ? bounds.right : cuts[s];
    strips[s].bottom = bounds.bottom;
    strips[s].top = bounds.top;
  }
  if (cuts.empty()) {
    strips[0].paths = paths;
    return strips;
  }

  // Where the path leaves a strip and comes back on the same side, going
  // straight from where it left to where it returns keeps to that side: a
  // half-plane holds the segment between any two of its points.
  std::vector<char> started(strips.size());
  for (const GridPath& path : paths) {
    std::fill(started.begin(), started.end(), 0);
    for (std::size_t i = 0; i < path.size(); ++i) {
      const GridPoint a = path[i], b = path[(i + 1) % path.size()];
      // Strip s spans [cut s-1, cut s]; an edge touching a cut reaches both sides.
      const int64_t lo = std::min(a.x, b.x), hi = std::max(a.x, b.x);
      const auto first = static_cast<std::size_t>(std::lower_bound(cuts.begin(), cuts.end(), lo) - cuts.begin());
      const auto last = static_cast<std::size_t>(std::upper_bound(cuts.begin(), cuts.end(), hi) - cuts.begin());
      for (std::size_t s = first; s <= last; ++s) {
        if (!started[s]) {
          strips[s].paths.emplace_back();
          started[s] = 1;
        }
        GridPath& out = strips[s].paths.back();
        if (out.empty() || !(out.back() == a)) out.push_back(a);
        out.push_back(b);
      }
    }
    for (std::size_t s = 0; s < strips.size(); ++s) {
      if (!started[s]) continue;
      GridPath& out = strips[s].paths.back();
      if (out.back() == out.front()) out.pop_back();
    }
  }
  return strips;
}

}  // namespace ideora::decomposition
