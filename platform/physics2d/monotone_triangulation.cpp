#include "platform/physics2d/monotone_triangulation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <numeric>
#include <optional>
#include <set>
#include <utility>

namespace ideora::decomposition {
namespace {

template <typename T>
int Sign(T v) {
  return (v > T{0}) - (v < T{0});
}

// Predicates over mesh vertices under a symbolic perturbation: every vertex
// sits an infinitesimal step into its own corner of the region, along the
// bisector. Corners sharing a point (the mesh pairs their edges so they never
// overlap) then come apart, so the sweep only ever sees points in general
// position. Exact answers are used whenever they are non-zero; the
// perturbation only breaks ties.
class SweepGeometry {
 public:
  explicit SweepGeometry(const RingMesh& mesh) : mesh_(mesh), inX_(mesh.points.size()), inY_(mesh.points.size()) {
    for (std::size_t v = 0; v < mesh.points.size(); ++v) {
      const GridPoint p = mesh.points[v];
      const GridPoint before = mesh.points[static_cast<std::size_t>(mesh.prev[v])];
      const GridPoint after = mesh.points[static_cast<std::size_t>(mesh.next[v])];
      const auto unit = [p](GridPoint q, double& x, double& y) {
        x = static_cast<double>(q.x - p.x);
        y = static_cast<double>(q.y - p.y);
        const double length = std::sqrt(x * x + y * y);
        x /= length;
        y /= length;
      };
      double ax, ay, bx, by;
      unit(after, ax, ay);
      unit(before, bx, by);
      double sx = ax + bx, sy = ay + by;
      const double length = std::sqrt(sx * sx + sy * sy);
      if (length < 1e-12) {
        // Nearly straight: the filled side is the left of the outgoing edge.
        sx = -ay;
        sy = ax;
      } else {
        const double side = Cross(before, p, after) > 0 ? 1.0 : -1.0;  // convex corners open toward the bisector
        sx *= side / length;
        sy *= side / length;
      }
      inX_[v] = sx;
      inY_[v] = sy;
    }
  }

  const GridPoint& At(int v) const { return mesh_.points[static_cast<std::size_t>(v)]; }

  // Sign of Cross(a, b, c) for the perturbed points.
  int Orient(int a, int b, int c) const {
    if (const int64_t exact = Cross(At(a), At(b), At(c)); exact != 0) return Sign(exact);
    const double bax = static_cast<double>(At(b).x - At(a).x), bay = static_cast<double>(At(b).y - At(a).y);
    const double cax = static_cast<double>(At(c).x - At(a).x), cay = static_cast<double>(At(c).y - At(a).y);
    const double dbx = In(b, inX_) - In(a, inX_), dby = In(b, inY_) - In(a, inY_);
    const double dcx = In(c, inX_) - In(a, inX_), dcy = In(c, inY_) - In(a, inY_);
    if (const double first = bax * dcy - bay * dcx + dbx * cay - dby * cax; first != 0) return Sign(first);
    return Sign(dbx * dcy - dby * dcx);
  }

  // Sweep order, top to bottom. Equal heights go left to right, as if the
  // plane were turned a hair clockwise; that turn is larger than the nudge,
  // which only orders points at the same position.
  bool Above(int a, int b) const {
    if (At(a).y != At(b).y) return At(a).y > At(b).y;
    if (At(a).x != At(b).x) return At(a).x < At(b).x;
    if (In(a, inY_) != In(b, inY_)) return In(a, inY_) > In(b, inY_);
    if (In(a, inX_) != In(b, inX_)) return In(a, inX_) < In(b, inX_);
    return a < b;
  }

 private:
  static double In(int v, const std::vector<double>& component) { return component[static_cast<std::size_t>(v)]; }

  const RingMesh& mesh_;
  std::vector<double> inX_, inY_;  // unit direction into the filled side at each vertex
};

enum class VertexKind { Start, Split, End, Merge, LeftChain, RightChain };

VertexKind Classify(const RingMesh& mesh, const SweepGeometry& g, int v) {
  const int before = mesh.prev[static_cast<std::size_t>(v)];
  const int after = mesh.next[static_cast<std::size_t>(v)];
  const bool beforeBelow = g.Above(v, before);
  const bool afterBelow = g.Above(v, after);
  const bool convex = g.Orient(before, v, after) > 0;
  if (beforeBelow && afterBelow) return convex ? VertexKind::Start : VertexKind::Split;
  if (!beforeBelow && !afterBelow) return convex ? VertexKind::End : VertexKind::Merge;
  // Walking down means the filled side is to the east: the region's left boundary.
  return beforeBelow ? VertexKind::RightChain : VertexKind::LeftChain;
}

// The sweep status holds every edge crossing the sweep line, west to east.
// Edges are named by their tail: edge e runs from e to next[e].
struct VertexQuery {
  int vertex;
};

class WestToEast {
 public:
  using is_transparent = void;
  WestToEast(const SweepGeometry& g, const RingMesh& mesh) : g_(&g), next_(&mesh.next) {}

  int Top(int e) const { return g_->Above(e, Next(e)) ? e : Next(e); }
  int Bottom(int e) const { return g_->Above(e, Next(e)) ? Next(e) : e; }

  bool operator()(int e1, int e2) const {
    if (e1 == e2) return false;
    const int top1 = Top(e1), top2 = Top(e2);
    // Edges leaving the same vertex: the one whose far end lies west.
    if (top1 == top2) return g_->Orient(top2, Bottom(e2), Bottom(e1)) < 0;
    // Otherwise compare at the lower of the two upper ends, which both edges span.
    if (g_->Above(top1, top2)) return g_->Orient(top1, Bottom(e1), top2) > 0;
    return g_->Orient(top2, Bottom(e2), top1) < 0;
  }
  bool operator()(int e, VertexQuery q) const { return g_->Orient(Top(e), Bottom(e), q.vertex) > 0; }
  bool operator()(VertexQuery q, int e) const { return g_->Orient(Top(e), Bottom(e), q.vertex) < 0; }

 private:
  int Next(int v) const { return (*next_)[static_cast<std::size_t>(v)]; }

  const SweepGeometry* g_;
  const std::vector<int>* next_;
};

struct SweepOutcome {
  std::vector<std::pair<int, int>> diagonals;
  std::vector<EdgeTouch> touches;
};

// Diagonals that split the region into y-monotone faces: each split or merge
// vertex is joined to the vertex that last saw the edge to its left. Also
// reports vertices touching another edge, where the nudge could push a
// vertex across that edge; the touch must be made exact first.
SweepOutcome MonotoneSweep(const RingMesh& mesh, const SweepGeometry& g) {
  const std::size_t n = mesh.points.size();
  std::vector<int> order(n);
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&g](int a, int b) { return g.Above(a, b); });
  std::vector<VertexKind> kind(n);
  for (std::size_t v = 0; v < n; ++v) kind[v] = Classify(mesh, g, static_cast<int>(v));

  const WestToEast westToEast(g, mesh);
  using Status = std::set<int, WestToEast>;
  Status status{westToEast};
  std::vector<Status::iterator> entry(n, status.end());
  std::vector<int> helper(n, -1);  // for the region's left-boundary edges
  SweepOutcome outcome;
  const auto at = [](int v) { return static_cast<std::size_t>(v); };

  const auto isMerge = [&](int v) { return v >= 0 && kind[at(v)] == VertexKind::Merge; };
  const auto insert = [&](int e) {
    const auto [it, inserted] = status.insert(e);
    entry[at(e)] = inserted ? it : status.end();
  };
  const auto erase = [&](int e) {
    if (entry[at(e)] == status.end()) return;
    status.erase(entry[at(e)]);
    entry[at(e)] = status.end();
  };
  // A left-boundary edge starts or ends at v.
  const auto openLeft = [&](int v) {
    insert(v);
    helper[at(v)] = v;
  };
  const auto closeLeft = [&](int v) {
    const int e = mesh.prev[at(v)];
    if (entry[at(e)] != status.end() && isMerge(helper[at(e)])) outcome.diagonals.emplace_back(v, helper[at(e)]);
    erase(e);
  };
  // Called while no edge at v is in the status: an edge passing within a
  // touch of v would be v's neighbour there.
  const auto checkTouch = [&](int v) {
    const auto east = status.lower_bound(VertexQuery{v});
    if (east != status.end() && Touches(mesh, *east, v)) outcome.touches.push_back({*east, v});
    if (east != status.begin() && Touches(mesh, *std::prev(east), v)) outcome.touches.push_back({*std::prev(east), v});
  };
  // v becomes the helper of the edge directly west of it.
  const auto seenFromLeft = [&](int v, bool alwaysConnect) {
    const auto east = status.lower_bound(VertexQuery{v});
    if (east == status.begin()) return;
    const auto e = at(*std::prev(east));
    // Only a left-boundary edge has a helper; another edge west of v means
    // input the sweep cannot make sense of.
    if (helper[e] >= 0 && (alwaysConnect || isMerge(helper[e]))) outcome.diagonals.emplace_back(v, helper[e]);
    helper[e] = v;
  };

  for (int v : order) {
    const int arriving = mesh.prev[at(v)];
    switch (kind[at(v)]) {
      case VertexKind::Start:
        checkTouch(v);
        openLeft(v);
        insert(arriving);
        break;
      case VertexKind::End:
        closeLeft(v);
        erase(v);
        checkTouch(v);
        break;
      case VertexKind::Split:
        checkTouch(v);
        seenFromLeft(v, true);
        openLeft(v);
        insert(arriving);
        break;
      case VertexKind::Merge:
        closeLeft(v);
        erase(v);
        checkTouch(v);
        seenFromLeft(v, false);
        break;
      case VertexKind::LeftChain:
        closeLeft(v);
        checkTouch(v);
        openLeft(v);
        break;
      case VertexKind::RightChain:
        erase(v);
        checkTouch(v);
        seenFromLeft(v, false);
        insert(arriving);
        break;
    }
  }
  return outcome;
}

// The faces cut out by the ring edges and the diagonals, each as a
// counter-clockwise vertex cycle. Half-edges 0..n-1 are the ring edges (named
// by their tail); diagonal k adds half-edges n + 2k (a to b) and n + 2k + 1.
class FaceWalker {
 public:
  FaceWalker(const RingMesh& mesh, const SweepGeometry& g, std::vector<std::pair<int, int>> diagonals)
      : mesh_(mesh), g_(g), n_(static_cast<int>(mesh.points.size())), diagonals_(std::move(diagonals)),
        outgoing_(mesh.points.size()) {
    for (std::size_t k = 0; k < diagonals_.size(); ++k) {
      const auto [a, b] = diagonals_[k];
      outgoing_[static_cast<std::size_t>(a)].push_back(n_ + 2 * static_cast<int>(k));
      outgoing_[static_cast<std::size_t>(b)].push_back(n_ + 2 * static_cast<int>(k) + 1);
    }
  }

  template <typename OnFace>
  void ForEachFace(OnFace&& onFace) const {
    const int halfEdges = n_ + 2 * static_cast<int>(diagonals_.size());
    std::vector<char> visited(static_cast<std::size_t>(halfEdges), 0);
    std::vector<int> face;
    for (int start = 0; start < halfEdges; ++start) {
      if (visited[static_cast<std::size_t>(start)]) continue;
      face.clear();
      int h = start;
      while (!visited[static_cast<std::size_t>(h)]) {
        visited[static_cast<std::size_t>(h)] = 1;
        face.push_back(Tail(h));
        h = NextInFace(h);
      }
      // Only a closed walk is a face; anything else came from input the
      // sweep could not make sense of and is left uncovered.
      if (h == start && face.size() >= 3) onFace(face);
    }
  }

 private:
  int Tail(int h) const {
    if (h < n_) return h;
    const auto& d = diagonals_[static_cast<std::size_t>((h - n_) / 2)];
    return (h - n_) % 2 == 0 ? d.first : d.second;
  }
  int Head(int h) const {
    if (h < n_) return mesh_.next[static_cast<std::size_t>(h)];
    const auto& d = diagonals_[static_cast<std::size_t>((h - n_) / 2)];
    return (h - n_) % 2 == 0 ? d.second : d.first;
  }
  static int Twin(int h, int n) { return n + ((h - n) ^ 1); }

  // At the head of h, the face continues along the first outgoing half-edge
  // clockwise from the way back.
  int NextInFace(int h) const {
    const int v = Head(h), back = Tail(h);
    const auto& extra = outgoing_[static_cast<std::size_t>(v)];
    int best = v;  // the ring edge leaving v
    if (extra.empty()) return best;
    // Rank 0: less than half a turn clockwise from the way back.
    const auto rank = [&](int w) { return g_.Orient(v, back, w) < 0 ? 0 : 1; };
    const auto earlier = [&](int w1, int w2) {
      if (rank(w1) != rank(w2)) return rank(w1) < rank(w2);
      return g_.Orient(v, w1, w2) < 0;
    };
    for (int candidate : extra) {
      if (h >= n_ && candidate == Twin(h, n_)) continue;
      if (earlier(Head(candidate), Head(best))) best = candidate;
    }
    return best;
  }

  const RingMesh& mesh_;
  const SweepGeometry& g_;
  int n_;
  std::vector<std::pair<int, int>> diagonals_;
  std::vector<std::vector<int>> outgoing_;  // diagonal half-edges leaving each vertex
};

void EmitTriangle(const SweepGeometry& g, int a, int b, int c, std::vector<TriangleIndices>& out) {
  const int64_t area = Cross(g.At(a), g.At(b), g.At(c));
  if (area > 0) out.push_back({a, b, c});
  if (area < 0) out.push_back({a, c, b});
}

// The stack walk over a y-monotone counter-clockwise face.
void TriangulateMonotoneFace(const std::vector<int>& face, const SweepGeometry& g, std::vector<TriangleIndices>& out) {
  const std::size_t m = face.size();
  std::size_t top = 0, bottom = 0;
  for (std::size_t i = 1; i < m; ++i) {
    if (g.Above(face[i], face[top])) top = i;
    if (g.Above(face[bottom], face[i])) bottom = i;
  }
  struct Entry {
    int vertex;
    bool left;  // on the chain from the top forward to the bottom, west of the face
  };
  std::vector<Entry> left, right, sorted;
  for (std::size_t i = (top + 1) % m; i != bottom; i = (i + 1) % m) left.push_back({face[i], true});
  for (std::size_t i = (top + m - 1) % m; i != bottom; i = (i + m - 1) % m) right.push_back({face[i], false});
  sorted.reserve(m);
  sorted.push_back({face[top], true});
  std::merge(left.begin(), left.end(), right.begin(), right.end(), std::back_inserter(sorted),
             [&g](const Entry& a, const Entry& b) { return g.Above(a.vertex, b.vertex); });
  sorted.push_back({face[bottom], true});

  // Whether `middle` bulges into the face, so that `from` sees `to` inside it.
  const auto convexBetween = [&g](const Entry& from, int middle, int to) {
    return from.left ? g.Orient(to, middle, from.vertex) > 0 : g.Orient(from.vertex, middle, to) > 0;
  };
  std::vector<Entry> stack = {sorted[0], sorted[1]};
  for (std::size_t j = 2; j + 1 < m; ++j) {
    const Entry u = sorted[j];
    if (u.left != stack.back().left) {
      while (stack.size() > 1) {
        const Entry popped = stack.back();
        stack.pop_back();
        EmitTriangle(g, u.vertex, popped.vertex, stack.back().vertex, out);
      }
      stack.clear();
      stack.push_back(sorted[j - 1]);
    } else {
      Entry last = stack.back();
      stack.pop_back();
      while (!stack.empty() && convexBetween(u, last.vertex, stack.back().vertex)) {
        EmitTriangle(g, u.vertex, last.vertex, stack.back().vertex, out);
        last = stack.back();
        stack.pop_back();
      }
      stack.push_back(last);
    }
    stack.push_back(u);
  }
  const int lowest = sorted[m - 1].vertex;
  for (std::size_t i = stack.size() - 1; i > 0; --i) EmitTriangle(g, lowest, stack[i].vertex, stack[i - 1].vertex, out);
}

// The sweep cannot notice a boundary crossing itself, but the triangles then
// cover a different area than the boundary encloses. Slivers thinner than a
// touch along the boundary may come out either way and are allowed for; a
// misplaced triangle is not.
bool SameArea(const RingMesh& mesh, const std::vector<TriangleIndices>& triangles) {
  const auto at = [&mesh](int v) { return mesh.points[static_cast<std::size_t>(v)]; };
  const GridPoint origin = mesh.points[0];
  double boundary = 0, perimeter = 0;  // twice the area, in grid steps
  for (std::size_t v = 0; v < mesh.points.size(); ++v) {
    const GridPoint p = mesh.points[v], q = at(mesh.next[v]);
    boundary += static_cast<double>(Cross(origin, p, q));
    perimeter += std::sqrt(static_cast<double>(q.x - p.x) * static_cast<double>(q.x - p.x) +
                           static_cast<double>(q.y - p.y) * static_cast<double>(q.y - p.y));
  }
  double covered = 0;
  for (const TriangleIndices& t : triangles) covered += static_cast<double>(Cross(at(t[0]), at(t[1]), at(t[2])));
  return std::fabs(boundary - covered) <= 4 * kTouchDistance * perimeter;
}

}  // namespace

std::optional<std::vector<TriangleIndices>> TriangulateRings(RingMesh& mesh) {
  std::vector<TriangleIndices> triangles;
  // Each round makes every touch the sweep found exact; one made exact can
  // only hide another a few vertices away, so few rounds ever run.
  constexpr int kMaxRounds = 8;
  bool maySnap = true;
  for (int round = 1;; ++round) {
    if (mesh.points.size() < 3) return triangles;
    const SweepGeometry g(mesh);
    SweepOutcome outcome = MonotoneSweep(mesh, g);
    if (maySnap && !outcome.touches.empty()) {
      maySnap = SnapTouches(mesh, outcome.touches) && round < kMaxRounds;
      continue;  // the mesh changed either way: sweep it again
    }
    auto& diagonals = outcome.diagonals;
    // A diagonal along a ring edge or repeated would only make empty faces.
    for (auto& d : diagonals)
      if (d.first > d.second) std::swap(d.first, d.second);
    std::sort(diagonals.begin(), diagonals.end());
    diagonals.erase(std::unique(diagonals.begin(), diagonals.end()), diagonals.end());
    std::erase_if(diagonals, [&mesh](const std::pair<int, int>& d) {
      const auto a = static_cast<std::size_t>(d.first), b = static_cast<std::size_t>(d.second);
      return d.first == d.second || mesh.next[a] == d.second || mesh.next[b] == d.first;
    });
    triangles.reserve(mesh.points.size() * 2);
    FaceWalker(mesh, g, std::move(diagonals)).ForEachFace([&](const std::vector<int>& face) {
      TriangulateMonotoneFace(face, g, triangles);
    });
    if (!SameArea(mesh, triangles)) return std::nullopt;
    return triangles;
  }
}

}  // namespace ideora::decomposition
