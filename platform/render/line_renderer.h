#pragma once
// A polyline with a width and colour that run from its start to its end.
// Points are in world space, or in the object's local space so the line
// moves and turns with its object.
#include <cstdint>
#include <vector>

#include "platform/render/growing_stroke.h"
#include "platform/render/mesh.h"
#include "platform/scene/component.h"

namespace ideora {

class LineRenderer final : public ComponentOf<LineRenderer> {
 public:
  static constexpr const char* kTypeName = "LineRenderer";

  void Fields(FieldVisitor& v) override;

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // New points start at the origin; existing ones keep their place.
  void SetPositionCount(int count);
  void SetPosition(int index, Vec3 point);
  Vec3 GetPosition(int index) const { return positions_.at(index); }
  std::vector<Vec2> WorldPoints() const;

  // The line's mesh in the space of its points, scaled to `pixelsPerUnit`
  // screen pixels per unit of that space, widths at `pixelsPerWorldUnit`.
  // Made again only when the points, widths, colours or scales change, so
  // a finished stroke is built once however it moves; a line of one width
  // and colour that only gains points at its end is extended instead.
  const PackedMesh& MeshInPixels(float pixelsPerUnit, float pixelsPerWorldUnit) const;
  // How many times that mesh has been made from the first point.
  int meshesMade() const { return meshesMade_; }
  // How many of MeshInPixels' leading indices the next added point leaves
  // as they are; none for a line of changing width or colour.
  size_t keptIndices() const;

  bool enabled = true;  // drawn only while set
  bool useWorldSpace = true;
  float startWidth = 0.1f, endWidth = 0.1f;  // world units
  Color startColor = Color::White(), endColor = Color::White();
  ResourceRef material;  // how the line is shaded; every material draws flat and unlit
  std::int32_t sortingOrder = 0;

 private:
  // What the mesh looks like, but for its points.
  struct Look {
    float pixelsPerUnit = 0, startWidth = 0, endWidth = 0;
    Color startColor, endColor;
    bool even() const { return startWidth == endWidth && startColor == endColor; }
    friend bool operator==(const Look&, const Look&) = default;
  };
  struct MeshInputs {
    std::uint64_t pointsVersion = ~std::uint64_t{0};
    Look look;
    friend bool operator==(const MeshInputs&, const MeshInputs&) = default;
  };
  // Points from `index` on may differ from the ones last meshed.
  void PointsChangedFrom(size_t index);

  std::vector<Vec3> positions_;
  std::uint64_t pointsVersion_ = 0;  // counts changes of positions_
  mutable size_t unchangedPoints_ = 0;  // leading points as they were when last meshed
  mutable MeshInputs meshInputs_;
  mutable PackedMesh mesh_;       // a line of changing width or colour
  mutable GrowingStroke stroke_;  // a line of one width and colour
  mutable int meshesMade_ = 0;
};

}  // namespace ideora
