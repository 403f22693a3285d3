/*
 * Builds collider outlines from a line's points, with one path per neighbouring pair. Both piece
 * builders take the sideways offset of each segment from PieceOffset and differ only in how they
 * shape the first and last piece. Neither keeps state.
 */
#include "game/line/line_pieces.h"

#include <cmath>

namespace ideora::line {
namespace {

std::vector<Vec2> Quad(Vec2 a, Vec2 b, Vec2 d) { return {a - d, b - d, b + d, a + d}; }

}  // namespace

Vec2 PieceOffset(Vec2 from, Vec2 to) {
  const Vec2 along = to - from;
  const float length = Length(along);
  // Written as a negated comparison so that a NaN length also takes this exit instead of being
  // divided by.
  if (!(length > 0)) return {kPieceHalfWidth, 0};
  // From (0, 0) to (3, 4) the length is 5, the normal (0.8, -0.6) and the result (0.06, -0.045).
  Vec2 normal{along.y / length, -along.x / length};
  if (normal.x < 0 || (normal.x == 0 && normal.y < 0)) normal = normal * -1.0f;
  return normal * kPieceHalfWidth;
}

Paths QuadPieces(const std::vector<Vec2>& p) {
  Paths paths;
  if (p.size() < 2) return paths;
  paths.reserve(p.size() - 1);
  for (size_t j = 0; j + 1 < p.size(); ++j) paths.push_back(Quad(p[j], p[j + 1], PieceOffset(p[j], p[j + 1])));
  return paths;
}

Paths ReleasePieces(const std::vector<Vec2>& p) {
  Paths paths;
  if (p.size() < 2) return paths;
  const size_t last = p.size() - 2;
  paths.reserve(last + 1);
  // With just two points, j is 0 and last at once; the first branch wins and the line is one
  // triangle with its tip at p[0].
  for (size_t j = 0; j <= last; ++j) {
    const Vec2 d = PieceOffset(p[j], p[j + 1]);
    // The ends taper to the line's first and last points.
    if (j == 0) paths.push_back({p[0], p[1] - d, p[1] + d});
    else if (j == last) paths.push_back({p[j] - d, p[j + 1], p[j] + d});
    else paths.push_back(Quad(p[j], p[j + 1], d));
  }
  return paths;
}

}  // namespace ideora::line
