#include "platform/physics2d/convex_merge.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>

namespace ideora::decomposition {
namespace {

// Room for two pieces of up to 8 corners joined, before straight corners go.
constexpr std::size_t kMaxCorners = 16;

struct Piece {
  std::array<int, kMaxCorners> corners{};
  std::size_t count = 0;

  // Position of `from` when `to` follows it, or -1.
  int FindEdge(int from, int to) const {
    for (std::size_t i = 0; i < count; ++i)
      if (corners[i] == from && corners[(i + 1) % count] == to) return static_cast<int>(i);
    return -1;
  }
};

// Replaces `p` (holding edge a to b) by its union with `q` (holding b to a)
// when that union is convex and has at most `maxCorners` corners.
bool TryMerge(const std::vector<GridPoint>& points, std::size_t maxCorners, Piece& p, const Piece& q, int a, int b) {
  const int ia = p.FindEdge(a, b), ib = q.FindEdge(b, a);
  // An earlier merge may have dropped a straight corner on this edge; the
  // union across it would then be reflex there anyway.
  if (ia < 0 || ib < 0) return false;
  Piece merged;
  for (std::size_t k = 0; k < p.count; ++k) merged.corners[merged.count++] = p.corners[(static_cast<std::size_t>(ia) + 1 + k) % p.count];  // b ... a
  for (std::size_t k = 2; k < q.count; ++k) merged.corners[merged.count++] = q.corners[(static_cast<std::size_t>(ib) + k) % q.count];
  const auto at = [&points](int v) { return points[static_cast<std::size_t>(v)]; };
  // Only the corners at a and b change; both must still turn left or run straight.
  const std::size_t atA = p.count - 1;
  const int64_t turnA = Cross(at(merged.corners[atA - 1]), at(a), at(merged.corners[atA + 1]));
  const int64_t turnB = Cross(at(merged.corners[merged.count - 1]), at(b), at(merged.corners[1]));
  if (turnA < 0 || turnB < 0) return false;
  const std::size_t corners = merged.count - (turnA == 0 ? 1 : 0) - (turnB == 0 ? 1 : 0);
  if (corners > maxCorners) return false;
  p.count = 0;
  for (std::size_t k = 0; k < merged.count; ++k) {
    if ((k == atA && turnA == 0) || (k == 0 && turnB == 0)) continue;
    p.corners[p.count++] = merged.corners[k];
  }
  return true;
}

// For each vertex, the triangles having it as a corner (compressed rows).
class TrianglesAtVertex {
 public:
  TrianglesAtVertex(std::size_t vertices, const std::vector<TriangleIndices>& triangles) : start_(vertices + 1, 0) {
    for (const auto& t : triangles)
      for (int v : t) ++start_[static_cast<std::size_t>(v) + 1];
    std::partial_sum(start_.begin(), start_.end(), start_.begin());
    std::vector<std::size_t> fill(start_.begin(), start_.end() - 1);
    triangles_.resize(triangles.size() * 3);
    for (std::size_t t = 0; t < triangles.size(); ++t)
      for (int v : triangles[t]) triangles_[fill[static_cast<std::size_t>(v)]++] = static_cast<int>(t);
  }

  // The triangle holding the directed edge a to b, or -1.
  int WithEdge(const std::vector<TriangleIndices>& triangles, int a, int b) const {
    for (std::size_t i = start_[static_cast<std::size_t>(a)]; i < start_[static_cast<std::size_t>(a) + 1]; ++i) {
      const TriangleIndices& t = triangles[static_cast<std::size_t>(triangles_[i])];
      for (int k = 0; k < 3; ++k)
        if (t[k] == a && t[(k + 1) % 3] == b) return triangles_[i];
    }
    return -1;
  }

 private:
  std::vector<std::size_t> start_;
  std::vector<int> triangles_;
};

}  // namespace

std::vector<std::vector<int>> MergeIntoConvexPieces(const std::vector<GridPoint>& points,
                                                    const std::vector<TriangleIndices>& triangles,
                                                    std::size_t maxVertices) {
  maxVertices = std::min(maxVertices, kMaxCorners / 2);  // two joined must fit a Piece
  const std::size_t count = triangles.size();
  std::vector<Piece> pieces(count);
  for (std::size_t t = 0; t < count; ++t) {
    std::copy(triangles[t].begin(), triangles[t].end(), pieces[t].corners.begin());
    pieces[t].count = 3;
  }
  const TrianglesAtVertex atVertex(points.size(), triangles);

  // Each piece is named by one of its triangles; `owner` leads to that name.
  std::vector<int> owner(count);
  std::iota(owner.begin(), owner.end(), 0);
  const auto find = [&owner](int t) {
    while (owner[static_cast<std::size_t>(t)] != t) {
      const int up = owner[static_cast<std::size_t>(t)];
      owner[static_cast<std::size_t>(t)] = owner[static_cast<std::size_t>(up)];  // halve the path as we go
      t = up;
    }
    return t;
  };

  for (std::size_t t = 0; t < count; ++t) {
    for (int k = 0; k < 3; ++k) {
      const int a = triangles[t][k], b = triangles[t][(k + 1) % 3];
      const int across = atVertex.WithEdge(triangles, b, a);
      if (across < static_cast<int>(t)) continue;  // a ring edge, or a shared edge seen from the other side
      const int mine = find(static_cast<int>(t)), theirs = find(across);
      if (mine == theirs) continue;
      Piece& other = pieces[static_cast<std::size_t>(theirs)];
      if (!TryMerge(points, maxVertices, pieces[static_cast<std::size_t>(mine)], other, a, b)) continue;
      other.count = 0;
      owner[static_cast<std::size_t>(theirs)] = mine;
    }
  }
  std::vector<std::vector<int>> out;
  for (const Piece& piece : pieces)
    if (piece.count) out.emplace_back(piece.corners.begin(), piece.corners.begin() + static_cast<std::ptrdiff_t>(piece.count));
  return out;
}

}  // namespace ideora::decomposition
