#include "platform/physics2d/ribbon_pieces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/physics2d/piece_cleaning.h"

namespace ideora {
namespace {

// A merged piece stops growing after this many quads, so that rebuilding
// the piece at a ribbon's growing end stays cheap.
constexpr std::size_t kMaxQuadsPerPiece = 32;
// A chain of sharp turns is decomposed as one window up to this many quads,
// so a window at the growing end stays cheap to redo; past it, the next
// window starts on its own.
constexpr std::size_t kMaxQuadsPerWindow = 48;
// How far ahead a window looks for the next irregular quad to take in.
constexpr std::size_t kWindowReach = 5;
// Rings up to this many rungs (authored shapes, short strokes) are kept
// exact: a window winding against the ribbon hands the whole ring back.
// Longer ones keep the one known deviation (see the header), so that a long
// stroke's sample stays cheap.
constexpr std::size_t kAlwaysExactRungs = 32;
// Corners sharper than this sine of their angle count as turning.
constexpr double kMinCornerSine = 1e-4;

double Cross(Vec2 o, Vec2 a, Vec2 b) {
  return (static_cast<double>(a.x) - o.x) * (static_cast<double>(b.y) - o.y) -
         (static_cast<double>(a.y) - o.y) * (static_cast<double>(b.x) - o.x);
}

// The ring read as rungs: a(j) on one side, b(j) on the other.
struct Rungs {
  const std::vector<Vec2>& ring;
  std::size_t m;
  Vec2 a(std::size_t j) const { return ring[m + j]; }
  Vec2 b(std::size_t j) const { return ring[m - 1 - j]; }
  std::size_t quads() const { return m - 1; }
  // Quad j in the ring's own order of travel.
  std::array<Vec2, 4> Quad(std::size_t j) const { return {b(j + 1), b(j), a(j), a(j + 1)}; }
};

// +1 or -1 when every corner of `polygon` turns that way (so it is convex
// and simple), else 0.
int ConvexSign(const Vec2* polygon, std::size_t n) {
  int sign = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 before = polygon[(i + n - 1) % n], at = polygon[i], after = polygon[(i + 1) % n];
    const double lengths = static_cast<double>(Distance(before, at)) * Distance(at, after);
    if (lengths == 0) return 0;
    const double sine = Cross(before, at, after) / lengths;
    const int turn = sine > kMinCornerSine ? 1 : sine < -kMinCornerSine ? -1 : 0;
    if (turn == 0 || (sign != 0 && turn != sign)) return 0;
    sign = turn;
  }
  return sign;
}


// Whether a polygon whose corners all turn one way goes round once, so it
// is convex and simple; a ladder folded over itself can turn twice.
bool TurnsOnce(const std::vector<Vec2>& polygon) {
  double turning = 0;
  const std::size_t n = polygon.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 before = polygon[(i + n - 1) % n], at = polygon[i], after = polygon[(i + 1) % n];
    const Vec2 in = at - before, out = after - at;
    turning += std::atan2(static_cast<double>(in.x) * out.y - static_cast<double>(in.y) * out.x,
                          static_cast<double>(in.x) * out.x + static_cast<double>(in.y) * out.y);
  }
  return std::fabs(std::fabs(turning) - 2 * kPi) < 1;
}

// A segment across the ribbon from b(b) to a(a): a rung when b == a, else
// the diagonal that splits a notched quad in two triangles.
struct Cut {
  std::size_t b, a;
};

// How a quad of the ribbon can be merged. A convex one as it is; a notched
// one (one corner bent in, as the inner side of a sharp turn makes it) as
// the two triangles on either side of the diagonal from that corner; any
// other (twisted, wound against the ribbon, degenerate) only by decomposing
// it exactly with its neighbours.
enum class QuadShape { Convex, Notched, Other };

struct QuadStanding {
  QuadShape shape;
  Cut diagonal;  // of a notched quad
};

QuadStanding Stand(const Rungs& r, std::size_t j, int sign) {
  const std::array<Vec2, 4> q = r.Quad(j);
  int against = -1, with = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const Vec2 before = q[(i + 3) % 4], at = q[i], after = q[(i + 1) % 4];
    const double lengths = static_cast<double>(Distance(before, at)) * Distance(at, after);
    if (lengths == 0) return {QuadShape::Other, {}};
    const double sine = Cross(before, at, after) / lengths * sign;
    if (sine > kMinCornerSine) ++with;
    else if (sine < -kMinCornerSine && against < 0) against = static_cast<int>(i);
    else return {QuadShape::Other, {}};
  }
  if (with == 4) return {QuadShape::Convex, {}};
  // Three corners one way and one the other: a simple quad, so the diagonal
  // from the bent corner runs inside it. Corners 0 and 2 are b(j + 1) and
  // a(j), corners 1 and 3 are b(j) and a(j + 1).
  if (against % 2 == 0) return {QuadShape::Notched, {j + 1, j}};
  return {QuadShape::Notched, {j, j + 1}};
}

// Appends the side from `from` to `to`, both ends included (one point when
// they are the same), and of the points between those where the side bends:
// a point is dropped while every point since the last one kept lies within
// the tolerance of the chord from that one past it.
template <typename At>
void AppendSide(At at, std::size_t from, std::size_t to, bool up, std::vector<Vec2>& out) {
  out.push_back(at(from));
  if (from == to) return;
  const auto after = [up](std::size_t j) { return up ? j + 1 : j - 1; };
  std::size_t kept = from;
  for (std::size_t k = after(from); k != to; k = after(k)) {
    const Vec2 first = at(kept), last = at(after(k));
    const float chord = Distance(first, last);
    bool straight = chord > 0;
    for (std::size_t j = after(kept); straight && j != after(k); j = after(j))
      straight = std::fabs(Cross(first, last, at(j))) / chord <= kRibbonSideTolerance;
    if (!straight) {
      out.push_back(at(k));
      kept = k;
    }
  }
  out.push_back(at(to));
}

// The outline between two cuts, in the ring's order of travel.
std::vector<Vec2> Ladder(const Rungs& r, Cut from, Cut to) {
  std::vector<Vec2> out;
  AppendSide([&r](std::size_t j) { return r.b(j); }, to.b, from.b, false, out);
  AppendSide([&r](std::size_t j) { return r.a(j); }, from.a, to.a, true, out);
  return out;
}

// How thin a convex polygon is: the least, over its sides, of how far its
// farthest point lies from the side's line.
double Width(const std::vector<Vec2>& polygon) {
  double width = INFINITY;
  const std::size_t n = polygon.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 a = polygon[i], b = polygon[(i + 1) % n];
    const double side = Distance(a, b);
    if (side == 0) continue;
    double farthest = 0;
    for (const Vec2 p : polygon) farthest = std::max(farthest, std::fabs(Cross(a, b, p)) / side);
    width = std::min(width, farthest);
  }
  return width;
}

// Adds `piece` unless it is a sliver no wider than the side tolerance next
// to a piece that is none: a sharp turn's cross-sections leave such a
// wedge, a pixel thin or less, along the outer side, and leaving it out
// moves the shape by less than the tolerance but saves a fixture and its
// contacts. A ribbon thin all along keeps every piece.
void AppendPiece(std::vector<Vec2> polygon, std::vector<ConvexPiece>& out) {
  const bool sliver = Width(polygon) <= kRibbonSideTolerance;
  if (sliver && !out.empty() && Width(out.back().points) > kRibbonSideTolerance) return;
  out.push_back({std::move(polygon)});
}

// Box2D's pieces of a convex polygon wound `sign`, if it survives cleaning.
void AppendConvex(std::vector<Vec2> polygon, int sign, std::vector<ConvexPiece>& out) {
  if (sign < 0) std::reverse(polygon.begin(), polygon.end());
  if (CleanConvexPiece(polygon)) AppendPiece(std::move(polygon), out);
}

}  // namespace

std::size_t RibbonDecomposition::Forget() {
  ring_.clear();
  rungs_ = 0;
  sign_ = 0;
  areaBefore_.clear();
  groups_.clear();
  pieces_.clear();
  return kNotARibbon;
}

std::size_t RibbonDecomposition::Decompose(const std::vector<Vec2>& ring, std::optional<std::size_t> sameRungs) {
  if (ring.size() < 4 || ring.size() % 2 != 0) return Forget();
  const Rungs r{ring, ring.size() / 2};
  // The first rung that differs from the last call's; everything decided
  // only by quads before it still holds.
  const Rungs old{ring_, ring_.size() / 2};
  std::size_t same = 0;
  if (sameRungs) {
    same = std::min({*sameRungs, r.m, rungs_});
  } else if (!ring_.empty()) {
    // Each side is a contiguous run of the ring: compare all but the last
    // few rungs at once, then those one by one.
    const std::size_t common = std::min(r.m, old.m);
    const std::size_t bulk = common > 3 ? common - 3 : 0;
    const bool bulkSame =
        std::memcmp(&ring[r.m], &ring_[old.m], bulk * sizeof(Vec2)) == 0 &&
        std::memcmp(&ring[r.m - bulk], &ring_[old.m - bulk], bulk * sizeof(Vec2)) == 0;
    if (bulkSame) same = bulk;
    // Bit for bit, as the bulk is: -0 and 0 may give other pieces.
    const auto sameBits = [](Vec2 p, Vec2 q) { return std::memcmp(&p, &q, sizeof(Vec2)) == 0; };
    while (same < common && sameBits(r.a(same), old.a(same)) && sameBits(r.b(same), old.b(same))) ++same;
  }
  // The ring's area is the sum of its quads' (each inner rung is walked
  // once each way); the sums over unchanged quads are kept.
  const std::size_t quads = r.quads();
  const std::size_t sameQuads = same > 0 ? std::min(same - 1, quads) : 0;
  areaBefore_.resize(sameQuads + 1, 0.0);
  for (std::size_t j = sameQuads; j < quads; ++j) {
    const std::array<Vec2, 4> q = r.Quad(j);
    areaBefore_.push_back(areaBefore_.back() + (Cross(q[0], q[1], q[2]) + Cross(q[0], q[2], q[3])) / 2);
  }
  const double area = areaBefore_.back();
  const int sign = area > 0 ? 1 : area < 0 ? -1 : 0;
  std::vector<QuadStanding> standing;  // of quads from `first` on, computed as asked for
  std::size_t first = 0;
  const auto stand = [&](std::size_t j) -> const QuadStanding& {
    while (first + standing.size() <= j) standing.push_back(Stand(r, first + standing.size(), sign));
    return standing[j - first];
  };
  const auto mergeable = [&](std::size_t j) { return sign != 0 && stand(j).shape != QuadShape::Other; };
  if (sign == 0 || sign != sign_) same = 0;  // every quad's standing changed

  // Quad j joins rungs j and j + 1. A group is decided by its quads and a
  // few after it: a merged piece looks two ahead to stop, a window
  // kWindowReach to end.
  const auto holds = [same](const Group& g) { return g.last + (g.window ? kWindowReach : 2) + 2 <= same; };
  // Groups end in order, so every one ending the farthest look-ahead before
  // the change holds: only the groups near it are looked at, from the end,
  // however long the ribbon.
  constexpr std::size_t kFarthestReach = std::max<std::size_t>(kWindowReach, 2);
  std::size_t kept = groups_.size();
  while (kept > 0 && groups_[kept - 1].last + kFarthestReach + 2 > same) --kept;
  while (kept < groups_.size() && holds(groups_[kept])) ++kept;
  std::size_t unchanged = pieces_.size();
  for (std::size_t g = kept; g < groups_.size(); ++g) unchanged -= groups_[g].pieces;
  groups_.resize(kept);
  pieces_.resize(unchanged);
  // Where the next group starts: at rung `next`, or at the diagonal of
  // quad `next` when the group before ended there.
  std::size_t next = 0;
  bool atDiagonal = false;
  if (kept) {
    atDiagonal = groups_.back().endsAtDiagonal;
    next = groups_.back().last + (atDiagonal ? 0 : 1);
  }
  first = next;

  while (next < quads) {
    Group group;
    group.first = next;
    const std::size_t before = pieces_.size();
    // A quad that cannot be merged within reach starts an exact window
    // with its neighbours.
    if (!atDiagonal && (!mergeable(next) || (next + 1 < quads && !mergeable(next + 1)))) {
      std::size_t last = std::min(quads - 1, next + 2);
      // Such quads a short straight leg apart share one window, so the leg
      // is not cut into a run and two window ends.
      const auto unmergeableWithin = [&](std::size_t from) {
        for (std::size_t j = from; j < std::min(quads, from + kWindowReach); ++j)
          if (!mergeable(j)) return true;
        return false;
      };
      while (last + 1 < quads && last + 1 - next < kMaxQuadsPerWindow && (!mergeable(last) || unmergeableWithin(last + 1))) ++last;
      group.last = last;
      group.window = true;
      // The window's own outline, every point kept: its fill is what counts.
      std::vector<Vec2> window;
      for (std::size_t j = last + 1; j + 1 > next; --j) window.push_back(r.b(j));
      for (std::size_t j = next; j <= last + 1; ++j) window.push_back(r.a(j));
      // A window winding against the ribbon somewhere could cancel what
      // another group fills; unless it is the whole ring, the ring is then
      // no ribbon to read this way.
      if (r.m <= kAlwaysExactRungs && (next > 0 || last + 1 < quads) && WindsAgainst({window}, sign)) return Forget();
      for (ConvexPiece& piece : DecomposePaths({window})) AppendPiece(std::move(piece.points), pieces_);
      next = last + 1;
      atDiagonal = false;
    } else {
      // Cells between consecutive cuts (a convex quad, or either half of a
      // notched one) are taken in while the piece stays convex. All of them
      // wind with the ribbon, so their union is the fill, however they
      // overlap at a turn.
      const auto cutAt = [&](std::size_t j, bool diagonal) { return diagonal ? stand(j).diagonal : Cut{j, j}; };
      const auto step = [&](std::size_t& j, bool& diagonal) {
        if (!diagonal && stand(j).shape == QuadShape::Notched) {
          diagonal = true;
        } else {
          ++j;
          diagonal = false;
        }
      };
      const Cut start = cutAt(next, atDiagonal);
      std::size_t end = next;
      bool endDiagonal = atDiagonal;
      step(end, endDiagonal);
      std::vector<Vec2> merged = Ladder(r, start, cutAt(end, endDiagonal));
      // A quad next to one that cannot be merged is left to that one's window.
      while (end < quads && end - next < kMaxQuadsPerPiece && mergeable(end) && (end + 1 >= quads || mergeable(end + 1))) {
        std::size_t wider = end;
        bool widerDiagonal = endDiagonal;
        step(wider, widerDiagonal);
        std::vector<Vec2> outline = Ladder(r, start, cutAt(wider, widerDiagonal));
        if (outline.size() > kMaxPieceVertices || ConvexSign(outline.data(), outline.size()) != sign || !TurnsOnce(outline)) break;
        merged = std::move(outline);
        end = wider;
        endDiagonal = widerDiagonal;
      }
      group.endsAtDiagonal = endDiagonal;
      group.last = endDiagonal ? end : end - 1;
      AppendConvex(std::move(merged), sign, pieces_);
      next = end;
      atDiagonal = endDiagonal;
    }
    group.pieces = pieces_.size() - before;
    groups_.push_back(std::move(group));
  }
  if (sameRungs) ring_.clear();
  else ring_ = ring;  // into the capacity the last ring left
  rungs_ = r.m;
  sign_ = sign;
  return unchanged;
}

}  // namespace ideora
