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


// Appends the side from `from` to `to`, both ends included, and the points
// between unless every one lies within the tolerance of the chord.
template <typename At>
void AppendSide(At at, std::size_t from, std::size_t to, bool up, std::vector<Vec2>& out) {
  const std::size_t between = up ? to - from : from - to;
  const Vec2 first = at(from), last = at(to);
  const float chord = Distance(first, last);
  bool straight = chord > 0;
  for (std::size_t k = 1; straight && k < between; ++k)
    straight = std::fabs(Cross(first, last, at(up ? from + k : from - k))) / chord <= kOutlineTolerance;
  out.push_back(first);
  if (!straight)
    for (std::size_t k = 1; k < between; ++k) out.push_back(at(up ? from + k : from - k));
  out.push_back(last);
}

// The outline of quads first..last merged, in the ring's order of travel.
std::vector<Vec2> Merged(const Rungs& r, std::size_t first, std::size_t last) {
  std::vector<Vec2> out;
  AppendSide([&r](std::size_t j) { return r.b(j); }, last + 1, first, false, out);
  AppendSide([&r](std::size_t j) { return r.a(j); }, first, last + 1, true, out);
  return out;
}

// Box2D's pieces of a convex polygon wound `sign`, if it survives cleaning.
void AppendConvex(std::vector<Vec2> polygon, int sign, std::vector<ConvexPiece>& out) {
  if (sign < 0) std::reverse(polygon.begin(), polygon.end());
  if (CleanConvexPiece(polygon)) out.push_back({std::move(polygon)});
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
  const auto regular = [&](std::size_t j) {
    const std::array<Vec2, 4> q = r.Quad(j);
    return sign != 0 && ConvexSign(q.data(), 4) == sign;
  };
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
  std::size_t next = kept ? groups_.back().last + 1 : 0;

  while (next < quads) {
    Group group;
    group.first = next;
    const std::size_t before = pieces_.size();
    // An irregular quad within reach starts an exact window with its neighbours.
    if (!regular(next) || (next + 1 < quads && !regular(next + 1))) {
      std::size_t last = std::min(quads - 1, next + 2);
      // Irregular quads a short straight leg apart share one window, so the
      // leg is not cut into a run and two window ends.
      const auto irregularWithin = [&](std::size_t from) {
        for (std::size_t j = from; j < std::min(quads, from + kWindowReach); ++j)
          if (!regular(j)) return true;
        return false;
      };
      while (last + 1 < quads && last + 1 - next < kMaxQuadsPerWindow && (!regular(last) || irregularWithin(last + 1))) ++last;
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
      for (ConvexPiece& piece : DecomposePaths({window})) pieces_.push_back(std::move(piece));
    } else {
      std::size_t last = next;
      std::vector<Vec2> merged = Merged(r, next, last);
      // A quad next to an irregular one is left to that one's window.
      while (last + 1 < quads && last + 1 - next < kMaxQuadsPerPiece && regular(last + 1) &&
             (last + 2 >= quads || regular(last + 2))) {
        std::vector<Vec2> wider = Merged(r, next, last + 1);
        if (wider.size() > kMaxPieceVertices || ConvexSign(wider.data(), wider.size()) != sign) break;
        merged = std::move(wider);
        ++last;
      }
      group.last = last;
      AppendConvex(std::move(merged), sign, pieces_);
    }
    group.pieces = pieces_.size() - before;
    next = group.last + 1;
    groups_.push_back(std::move(group));
  }
  if (sameRungs) ring_.clear();
  else ring_ = ring;  // into the capacity the last ring left
  rungs_ = r.m;
  sign_ = sign;
  return unchanged;
}

}  // namespace ideora
