#include "platform/render/mesh.h"

#include <algorithm>
#include <cmath>

namespace ideora {
namespace {

// The largest gap allowed between a chord and the true circle, in pixels.
constexpr float kMaxChordError = 0.2f;
constexpr int kMinCircleSegments = 8;
constexpr int kMaxCircleSegments = 512;
// Points closer than this (pixels) are one point: the direction between
// them is noise.
constexpr float kSamePoint = 1e-3f;
// 1 + cos(turn) below this (a turn past about 177 degrees) is a reversal.
constexpr float kReversal = 1e-3f;

Vec2 LeftNormal(Vec2 dir) { return {-dir.y, dir.x}; }

int Add(Mesh& mesh, Vec2 position, Color color) {
  mesh.vertices.push_back({position, color});
  return static_cast<int>(mesh.vertices.size()) - 1;
}

void AddTriangle(Mesh& mesh, int a, int b, int c) {
  mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// A quad a-b-c-d in order around its edge.
void AddQuad(Mesh& mesh, int a, int b, int c, int d) {
  AddTriangle(mesh, a, b, c);
  AddTriangle(mesh, a, c, d);
}

int ArcSteps(float radius, float sweep) {
  const float fraction = std::abs(sweep) / (2 * kPi);
  return std::max(1, static_cast<int>(std::ceil(fraction * static_cast<float>(CircleSegments(radius)))));
}

// Fills the arc between two existing vertices around an existing hub,
// reusing their indices so neighbouring triangles share exact edges: SDL's
// rasteriser leaves pinholes between edges that only nearly coincide.
void FanBetween(Mesh& mesh, int hub, int from, int to, Vec2 centre, float radius, Vec2 fromDir,
                float sweep, Color color) {
  const int steps = ArcSteps(radius, sweep);
  int previous = from;
  for (int i = 1; i < steps; ++i) {
    const Vec2 dir = Rotate(fromDir, sweep * static_cast<float>(i) / static_cast<float>(steps));
    const int next = Add(mesh, centre + dir * radius, color);
    AddTriangle(mesh, hub, previous, next);
    previous = next;
  }
  AddTriangle(mesh, hub, previous, to);
}

// The join at `knot` between a segment arriving along `in` and one leaving
// along `out` (unit directions): an arc around the outside of the turn, and
// on the inside the mitre point both segments end at.
void AddJoin(Mesh& mesh, const StrokeWriter::Knot& knot, Vec2 in, Vec2 out, float lengthIn, float lengthOut,
             StrokeWriter::Sides& before, StrokeWriter::Sides& after) {
  const Vec2 inNormal = LeftNormal(in), outNormal = LeftNormal(out);
  const float cross = Cross(in, out), dot = Dot(in, out);
  const float turn = std::atan2(cross, dot);      // + turns left
  const float inside = turn >= 0 ? 1.0f : -1.0f;  // the side the turn closes on
  const float h = knot.half;

  const int outerIn = Add(mesh, knot.at - inNormal * (inside * h), knot.color);
  const int outerOut = Add(mesh, knot.at - outNormal * (inside * h), knot.color);
  FanBetween(mesh, knot.centre, outerIn, outerOut, knot.at, h, inNormal * -inside, turn,
             knot.color);

  // How far back along each segment the insides meet: h * tan(turn / 2),
  // in a form that cannot come out hugely negative, as tan does when a
  // reversal rounds to just past pi. Near a full reversal there is no mitre.
  const bool reverses = 1 + dot < kReversal;
  const float mitreBack = reverses ? 0 : h * std::abs(cross) / (1 + dot);
  int innerIn, innerOut;
  if (!reverses && mitreBack <= 0.5f * std::min(lengthIn, lengthOut)) {
    innerIn = innerOut = Add(mesh, knot.at + inNormal * (inside * h) - in * mitreBack, knot.color);
  } else {
    innerIn = Add(mesh, knot.at + inNormal * (inside * h), knot.color);
    innerOut = Add(mesh, knot.at + outNormal * (inside * h), knot.color);
  }
  if (inside > 0) {
    before.endLeft = innerIn, before.endRight = outerIn;
    after.startLeft = innerOut, after.startRight = outerOut;
  } else {
    before.endLeft = outerIn, before.endRight = innerIn;
    after.startLeft = outerOut, after.startRight = innerOut;
  }
}

}  // namespace

Rgba8 ToRgba8(Color c) {
  auto byte = [](float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
  };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

PackedMesh Pack(const Mesh& mesh) {
  PackedMesh packed;
  PackOnto(mesh, 0, 0, packed);
  return packed;
}

void PackOnto(const Mesh& mesh, size_t firstVertex, size_t firstIndex, PackedMesh& out) {
  for (size_t i = firstVertex; i < mesh.vertices.size(); ++i) {
    out.positions.push_back(mesh.vertices[i].position);
    out.colors.push_back(ToRgba8(mesh.vertices[i].color));
  }
  out.indices.insert(out.indices.end(), mesh.indices.begin() + static_cast<std::ptrdiff_t>(firstIndex),
                     mesh.indices.end());
}

Color Lerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

int CircleSegments(float radiusPixels) {
  if (!(radiusPixels > kMaxChordError)) return kMinCircleSegments;
  const float step = 2 * std::acos(1 - kMaxChordError / radiusPixels);
  const int n = static_cast<int>(std::ceil(2 * kPi / step));
  return std::clamp(n, kMinCircleSegments, kMaxCircleSegments);
}

void AppendDisc(Mesh& mesh, Vec2 centre, float radius, Color color) {
  if (radius <= 0) return;
  const int hub = Add(mesh, centre, color);
  const int first = Add(mesh, centre + Vec2{radius, 0}, color);
  FanBetween(mesh, hub, first, first, centre, radius, {1, 0}, 2 * kPi, color);
}

void AppendRing(Mesh& mesh, Vec2 centre, float radius, float width, Color color) {
  const float inner = std::max(0.0f, radius - width / 2), outer = radius + width / 2;
  if (outer <= 0) return;
  const int n = CircleSegments(outer);
  const int first = static_cast<int>(mesh.vertices.size());
  for (int i = 0; i < n; ++i) {
    const Vec2 dir = Rotate({1, 0}, 2 * kPi * static_cast<float>(i) / static_cast<float>(n));
    Add(mesh, centre + dir * inner, color);
    Add(mesh, centre + dir * outer, color);
  }
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    AddQuad(mesh, first + 2 * i, first + 2 * i + 1, first + 2 * j + 1, first + 2 * j);
  }
}

// The stroke is one mesh whose pieces share vertices: each segment is two
// half-quads either side of the centre line, and the joins fit between them
// edge to edge, so nothing is drawn twice and translucent strokes stay even.
// Only where a turn is too sharp for its short segments to hold a mitre do
// the insides overlap instead. A segment's triangles depend on its own two
// points and their neighbours only, which is what lets a growing line keep
// all but its last segment and its end cap.
bool StrokeWriter::AddPoint(Mesh& mesh, Vec2 at, float half, Color color) {
  if (count_ == 0) {
    last_ = {at, half, color, -1};
    count_ = 1;
    return true;
  }
  const float length = Distance(at, last_.at);
  if (!(length > kSamePoint)) return false;
  // From the points themselves, not a running total of lengths, whose
  // rounding would leave the directions a little off unit length.
  const Vec2 dir = (at - last_.at) / length;
  Knot knot{at, half, color, -1};
  if (count_ == 1) {
    last_.centre = Add(mesh, last_.at, last_.color);
    knot.centre = Add(mesh, knot.at, knot.color);
    const Vec2 normal = LeftNormal(dir);
    open_.startLeft = Add(mesh, last_.at + normal * last_.half, last_.color);
    open_.startRight = Add(mesh, last_.at - normal * last_.half, last_.color);
    // Round cap: a half disc facing away from the line.
    FanBetween(mesh, last_.centre, open_.startLeft, open_.startRight, last_.at, last_.half, normal, kPi,
               last_.color);
  } else {
    knot.centre = Add(mesh, knot.at, knot.color);
    Sides next;
    AddJoin(mesh, last_, dir_, dir, length_, length, open_, next);
    AddSegment(mesh, open_, start_, last_.centre);
    open_ = next;
  }
  start_ = last_.centre;
  last_ = knot;
  dir_ = dir;
  length_ = length;
  ++count_;
  return true;
}

void StrokeWriter::AddSegment(Mesh& mesh, const Sides& s, int a, int b) {
  AddQuad(mesh, s.startLeft, a, b, s.endLeft);
  AddQuad(mesh, a, s.startRight, s.endRight, b);
}

void StrokeWriter::Close(Mesh& mesh) const {
  if (count_ == 0) return;
  if (count_ == 1) {
    AppendDisc(mesh, last_.at, last_.half, last_.color);
    return;
  }
  Sides s = open_;
  const Vec2 normal = LeftNormal(dir_);
  s.endLeft = Add(mesh, last_.at + normal * last_.half, last_.color);
  s.endRight = Add(mesh, last_.at - normal * last_.half, last_.color);
  AddSegment(mesh, s, start_, last_.centre);
  FanBetween(mesh, last_.centre, s.endRight, s.endLeft, last_.at, last_.half, normal * -1.0f, kPi, last_.color);
}

void AppendStroke(Mesh& mesh, std::span<const Vec2> points, float widthStart, float widthEnd,
                  Color colorStart, Color colorEnd) {
  if (points.empty()) return;
  // Width and colour follow the length along the line, so it is measured first.
  std::vector<float> along{0};
  Vec2 knot = points[0];
  for (Vec2 p : points.subspan(1)) {
    const float step = Distance(p, knot);
    if (!(step > kSamePoint)) continue;
    along.push_back(along.back() + step);
    knot = p;
  }
  const float total = along.back();
  StrokeWriter writer;
  size_t k = 0;
  for (Vec2 p : points) {
    const float t = total > 0 ? along[std::min(k, along.size() - 1)] / total : 0;
    const float half = std::max(0.0f, widthStart + (widthEnd - widthStart) * t) / 2;
    if (writer.AddPoint(mesh, p, half, Lerp(colorStart, colorEnd, t))) ++k;
  }
  writer.Close(mesh);
}

}  // namespace ideora
