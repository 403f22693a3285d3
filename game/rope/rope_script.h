#pragma once
// Hangs a rope between its own object and `target`: a chain of 3D sphere
// bodies "Joint_1"… (children of this object), each joined to the one before
// by a ball-and-socket joint with twist and swing limits, drawn by the line
// renderer on this object through the segments' positions. Built at creation;
// the "d" key takes it down, the "r" key builds it again.
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace ideora {

class LineRenderer;

class RopeScript final : public ComponentOf<RopeScript> {
 public:
  static constexpr const char* kTypeName = "RopeScript";

  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
  void LateUpdate() override;

  Ref<GameObject> target;      // the far end of the rope
  float resolution = 0.5f;     // points per world unit of distance between the ends
  float ropeDrag = 0.1f;       // linear drag of every segment body, per second
  float ropeMass = 0.1f;       // mass of every segment body
  float ropeColRadius = 0.5f;  // world units, of every segment's sphere
  Vec3 swingAxis{1, 1, 1};     // of every joint, in the segment's own space
  float lowTwistLimit = -100;  // degrees, of every joint
  float highTwistLimit = 100;  // degrees
  float swing1Limit = 20;      // degrees

  // What the rope is made of now, for tests and tools.
  bool built() const { return rope; }
  int pointCount() const { return segments; }
  const std::vector<Vec3>& startPositions() const { return segmentPos; }
  GameObject* segment(int i) const;

 private:
  void BuildRope();
  void AddSegment(int n);
  void TakeDown();

  std::vector<Vec3> segmentPos;         // the segments' starting positions
  std::vector<Ref<GameObject>> joints;  // the segment objects; slot 0 stays empty
  Ref<LineRenderer> line;
  int segments = 0;                     // rope points, ends included
  bool rope = false;
};

}  // namespace ideora
