#pragma once
// A polyline with a width and colour that run from its start to its end.
// Points are in world space, or in the object's local space so the line
// moves and turns with its object.
#include <vector>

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

  bool enabled = true;  // drawn only while set
  bool useWorldSpace = true;
  float startWidth = 0.1f, endWidth = 0.1f;  // world units
  Color startColor = Color::White(), endColor = Color::White();
  ResourceRef material;  // how the line is shaded; every material draws flat and unlit
  std::int32_t sortingOrder = 0;

 private:
  std::vector<Vec3> positions_;
};

}  // namespace ideora
