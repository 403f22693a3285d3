#pragma once
// Colliders attach to the Rigidbody2D on their object or its nearest parent;
// without one they get a static body of their own. Shapes are given in the
// collider object's local space (scaled by its transform).
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/physics2d/convex_decomposition.h"
#include "platform/physics2d/physics2d.h"
#include "platform/physics2d/ribbon_pieces.h"
#include "platform/scene/component.h"

namespace ideora {

class Rigidbody2D;

// One shape in the collider object's local space: a circle, or an outline
// of any shape that the physics layer decomposes into convex pieces.
struct LocalShape {
  enum class Kind { Circle, Polygon } kind = Kind::Polygon;
  Vec2 center{};  // circle
  float radius = 0;
  std::vector<Vec2> points;  // polygon outline, any orientation
};

class Collider2D : public Component {
 public:
  static constexpr const char* kTypeName = "Collider2D";

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnLayerChanged() override;

  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);
  const ResourceRef& sharedMaterial() const { return material_; }
  void SetSharedMaterial(const ResourceRef& material);

  // The body this collider's shapes live on (its own static one if no Rigidbody2D).
  Rigidbody2D* attachedRigidbody() const;
  bool ContainsPoint(Vec2 world) const;
  // World-space outline of every convex piece handed to Box2D (for drawing fills).
  std::vector<std::vector<Vec2>> WorldPieces() const;
  // World-space outlines of the shapes as authored (for drawing edges).
  std::vector<std::vector<Vec2>> WorldOutlines() const;

  // Physics internals.
  void AttachTo(b2Body* body, bool ownsBody);
  void Detach();
  void Rebuild();
  b2Body* body() const { return body_; }
  bool ownsBody() const { return ownsBody_; }
  Vec3 builtScale() const { return builtScale_; }
  const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }
  unsigned long long seenVersion = 0;

 protected:
  // Shapes in local space, before the transform's scale.
  virtual std::vector<LocalShape> Shapes() const = 0;
  // The outline when the shapes are that one polygon and nothing else, else
  // null; `scratch` may hold it. Lets a rebuild read a long outline in place.
  virtual const std::vector<Vec2>* SingleOutline(std::vector<Vec2>& scratch) const;
  // Shapes changed: rebuild now if attached.
  void ShapesChanged();
  // The single outline changed but for its first `keptRungs` rungs (rung j:
  // point m - 1 - j with point m + j of an outline of 2m points), as its
  // writer knows: a rebuild then need not compare the outline to find them.
  void OutlineChanged(std::size_t keptRungs);

 private:
  // A shape as handed to Box2D, in body space.
  struct BodyShape {
    bool circle = false;
    float radius = 0;
    std::vector<Vec2> points;  // the circle's centre, or the convex piece
    friend bool operator==(const BodyShape&, const BodyShape&) = default;
  };
  struct BodyShapeHash {
    size_t operator()(const BodyShape& s) const;
  };
  // The shapes in body space: circles ready, outlines still to decompose.
  struct BodySpaceShapes {
    std::vector<BodyShape> circles;
    Paths outlines;
  };
  // Collider-local to body-local, an affine map.
  struct LocalToBody {
    Vec2 origin, ux, uy;
    bool identity = false;
    Vec2 operator()(Vec2 local) const {
      if (identity) return local;
      return {origin.x + ux.x * local.x + uy.x * local.y, origin.y + ux.y * local.x + uy.y * local.y};
    }
  };
  Rigidbody2D* GetRigidbodyInParents() const;
  // The map for the transforms as they are now; records the scale built for.
  LocalToBody LocalToBodyNow();
  BodySpaceShapes ToBodySpace();
  std::vector<BodyShape> BodyShapes();
  // Rebuilds a single outline's fixtures through ribbon_; whether anything
  // changed, or nothing when the shapes are not one outline of a ribbon.
  std::optional<bool> RebuildAsRibbon();
  b2Fixture* CreateFixture(const BodyShape& shape);
  // Makes the fixtures match `shapes`; false when nothing changed.
  bool SyncFixtures(const std::vector<BodyShape>& shapes);
  void CreateFixtures();
  void DestroyFixtures();

  bool isTrigger_ = false;
  Vec2 offset_{};
  ResourceRef material_;
  b2Body* body_ = nullptr;
  bool ownsBody_ = false;
  Vec3 builtScale_{1, 1, 1};
  std::vector<b2Fixture*> fixtures_;
  std::vector<BodyShape> fixtureKeys_;  // what each fixture was made from
  RibbonDecomposition ribbon_;          // the pieces of a single outline, kept between rebuilds
  std::vector<Vec2> ribbonRing_;        // that outline in body space, when it is not already
  LocalToBody ribbonMap_;               // the map ribbon_ last read the outline through
  // Leading rungs of the outline known to be as ribbon_ last read them;
  // nothing known (ribbon_ compares) after any change not vouched for.
  std::optional<std::size_t> ribbonSame_;
  bool inRibbonOrder_ = false;          // fixtures_ are ribbon_'s pieces, in its order
};

class CircleCollider2D final : public Collider2D {
 public:
  static constexpr const char* kTypeName = "CircleCollider2D";
  const char* TypeName() const override { return kTypeName; }
  void Fields(FieldVisitor& v) override;
  float radius() const { return radius_; }
  void SetRadius(float r) { radius_ = r; ShapesChanged(); }

 protected:
  std::vector<LocalShape> Shapes() const override;

 private:
  float radius_ = 0.5f;
};

class BoxCollider2D final : public Collider2D {
 public:
  static constexpr const char* kTypeName = "BoxCollider2D";
  const char* TypeName() const override { return kTypeName; }
  void Fields(FieldVisitor& v) override;
  Vec2 size() const { return size_; }
  void SetSize(Vec2 s) { size_ = s; ShapesChanged(); }

 protected:
  std::vector<LocalShape> Shapes() const override;

 private:
  Vec2 size_{1, 1};
};

// Several closed paths of any shape (concave, self-crossing); they read back
// exactly as set, while Box2D gets cleaned convex pieces.
class PolygonCollider2D final : public Collider2D {
 public:
  static constexpr const char* kTypeName = "PolygonCollider2D";
  const char* TypeName() const override { return kTypeName; }
  void Fields(FieldVisitor& v) override;

  int pathCount() const { return static_cast<int>(paths_.size()); }
  const std::vector<Vec2>& GetPath(int index) const { return paths_.at(index); }
  void SetPath(int index, std::vector<Vec2> points);
  // Path 0; setting replaces all paths with this one.
  const std::vector<Vec2>& points() const;
  void SetPoints(const std::vector<Vec2>& points);
  void SetPoints(std::vector<Vec2>&& points);
  // For a writer that knows `points` keeps the first `keptRungs` rungs of
  // path 0 as it is (see OutlineChanged), such as a growing stroke's.
  void SetPoints(const std::vector<Vec2>& points, std::size_t keptRungs);
  // Changes with every change of the paths, so a writer can tell whether
  // path 0 is still what it set.
  std::uint64_t pathsRevision() const { return revision_; }
  const Paths& paths() const { return paths_; }
  // Replaces every path at once: one rebuild, however many paths.
  void SetPaths(Paths paths);

 protected:
  std::vector<LocalShape> Shapes() const override;
  const std::vector<Vec2>* SingleOutline(std::vector<Vec2>& scratch) const override;

 private:
  Paths paths_;
  std::uint64_t revision_ = 0;
};

}  // namespace ideora
