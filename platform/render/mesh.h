#pragma once
// Coloured triangle meshes for the painter, built in screen pixels (y up).
// Kept free of SDL so the shapes' geometry can be checked on its own.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/math.h"

namespace ideora {

struct MeshVertex {
  Vec2 position;  // screen pixels, y up
  Color color;
};

struct Mesh {
  std::vector<MeshVertex> vertices;
  std::vector<int> indices;  // three per triangle
  void Clear() { vertices.clear(); indices.clear(); }
};

// A colour as the bytes the screen gets.
struct Rgba8 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(Rgba8, Rgba8) = default;
};
Rgba8 ToRgba8(Color c);

// A mesh made once and drawn many times: positions in its own pixels, its
// colours already bytes.
struct PackedMesh {
  std::vector<Vec2> positions;
  std::vector<Rgba8> colors;
  std::vector<int> indices;
};
PackedMesh Pack(const Mesh& mesh);
// Packs the vertices of `mesh` from `firstVertex` and its indices from
// `firstIndex` onto the end of `out`.
void PackOnto(const Mesh& mesh, size_t firstVertex, size_t firstIndex, PackedMesh& out);

// A turn and a shift, in screen pixels: where a packed mesh lands.
struct Pose2 {
  Vec2 origin;
  float cos = 1, sin = 0;
  Vec2 Apply(Vec2 p) const { return {origin.x + cos * p.x - sin * p.y, origin.y + sin * p.x + cos * p.y}; }
};

// How many segments a full circle of this radius (pixels) needs so that no
// chord strays more than a fraction of a pixel from the true edge.
int CircleSegments(float radiusPixels);

// A filled disc.
void AppendDisc(Mesh& mesh, Vec2 centre, float radius, Color color);
// A ring whose centre line has `radius`; `width` pixels across.
void AppendRing(Mesh& mesh, Vec2 centre, float radius, float width, Color color);
// A thick line through `points` with width and colour blended by length
// along it, round joins and round caps. One point, or points all in one
// place, give a dot of the starting width.
void AppendStroke(Mesh& mesh, std::span<const Vec2> points, float widthStart, float widthEnd,
                  Color colorStart, Color colorEnd);

// Writes a stroke (as AppendStroke draws it) into a mesh one point at a
// time. Everything a point adds stays as it is when later points come; only
// what Close() writes, the last segment and the end cap, depends on which
// point is last. A line that only grows can therefore cut the mesh back to
// where it stood before Close() and go on adding.
class StrokeWriter {
 public:
  struct Knot {
    Vec2 at;
    float half;  // half the width here, pixels
    Color color;
    int centre;  // vertex index, once a segment needs it
  };
  // Vertex indices at the ends of one segment's two sides.
  struct Sides {
    int startLeft = -1, startRight = -1, endLeft = -1, endRight = -1;
  };

  // False (and nothing written) for a point too close to the last one for
  // a direction between them to mean anything.
  bool AddPoint(Mesh& mesh, Vec2 at, float half, Color color);
  // The end of the line after the points so far: a round cap, or for a
  // single point a dot.
  void Close(Mesh& mesh) const;

 private:
  static void AddSegment(Mesh& mesh, const Sides& sides, int startCentre, int endCentre);

  int count_ = 0;   // points kept
  Knot last_{};     // the last point kept
  int start_ = -1;  // centre vertex where the open segment starts
  Sides open_;      // the open segment's sides, its end still to come
  Vec2 dir_{};      // unit direction of the open segment
  float length_ = 0;
};

Color Lerp(Color a, Color b, float t);

}  // namespace ideora
