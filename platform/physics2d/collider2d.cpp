#include "platform/physics2d/collider2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <unordered_map>

#include "platform/physics2d/rigidbody2d.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

namespace ideora {

void Collider2D::Fields(FieldVisitor& v) {
  ribbonSame_.reset();  // the visitor may write shapes without a word
  v.Field("isTrigger", isTrigger_);
  v.Field("offset", offset_);
  v.Field("sharedMaterial", material_);
}

void Collider2D::OnEnable() {
  engine().physics().Register(*this);
  Rigidbody2D* rb = GetRigidbodyInParents();
  if (!rb) {
    b2BodyDef def;
    def.type = b2_staticBody;
    const Vec3 p = transform().position();
    def.position = {p.x, p.y};
    def.angle = transform().rotation();
    AttachTo(engine().physics().world().CreateBody(&def), true);
    seenVersion = transform().version();
  } else if (rb->body()) {
    AttachTo(rb->body(), false);
    rb->ApplyMass();
  }
  // else: the body is created later in this same activation and attaches us.
}

// Physics drops the shapes along with every pair that names this collider.
void Collider2D::OnDisable() { engine().physics().Unregister(*this); }

void Collider2D::OnDestroy() { engine().physics().Unregister(*this); }

void Collider2D::OnLayerChanged() {
  for (b2Fixture* f : fixtures_) f->Refilter();
}

Rigidbody2D* Collider2D::GetRigidbodyInParents() const { return gameObject().GetComponentInParent<Rigidbody2D>(); }

Rigidbody2D* Collider2D::attachedRigidbody() const {
  if (!body_ || ownsBody_) return nullptr;
  return GetRigidbodyInParents();
}

void Collider2D::SetTrigger(bool trigger) {
  isTrigger_ = trigger;
  for (b2Fixture* f : fixtures_) f->SetSensor(trigger);  // allowed even inside callbacks
  if (body_) engine().physics().TriggerChanged(*this);
}

void Collider2D::SetOffset(Vec2 offset) {
  offset_ = offset;
  ShapesChanged();
}

void Collider2D::SetSharedMaterial(const ResourceRef& material) {
  // A stroke sets its material at every sample: nothing to do the same again.
  if (material == material_) return;
  material_ = material;
  const PhysicsMaterial2D m = material_.name.empty() ? PhysicsMaterial2D{}
                              : engine().physics().FindMaterial(material_.name)
                                  ? *engine().physics().FindMaterial(material_.name)
                                  : PhysicsMaterial2D{};
  for (b2Fixture* f : fixtures_) {
    f->SetFriction(m.friction);
    f->SetRestitution(m.bounciness);
  }
}

void Collider2D::AttachTo(b2Body* body, bool ownsBody) {
  if (body_ == body) return;
  Detach();
  body_ = body;
  ownsBody_ = ownsBody;
  CreateFixtures();
}

void Collider2D::Detach() {
  if (!body_) return;
  DestroyFixtures();
  if (ownsBody_) engine().physics().world().DestroyBody(body_);
  body_ = nullptr;
  ownsBody_ = false;
}

void Collider2D::ShapesChanged() {
  ribbonSame_.reset();
  if (body_) Rebuild();
}

void Collider2D::OutlineChanged(std::size_t keptRungs) {
  if (ribbonSame_) ribbonSame_ = std::min(*ribbonSame_, keptRungs);
  if (body_) Rebuild();
}

void Collider2D::Rebuild() {
  if (!body_) return;
  engine().physics().BeginRebuild(*this);
  const std::optional<bool> ribbon = RebuildAsRibbon();
  if (ribbon ? *ribbon : SyncFixtures(BodyShapes()))
    if (Rigidbody2D* rb = attachedRigidbody()) rb->ApplyMass();
}

void Collider2D::DestroyFixtures() {
  for (b2Fixture* f : fixtures_) body_->DestroyFixture(f);
  fixtures_.clear();
  fixtureKeys_.clear();
  inRibbonOrder_ = false;
  // Contacts ended by the destruction are told now, while both objects exist.
  if (!engine().physics().stepping()) engine().physics().DeliverEvents();
}

void Collider2D::CreateFixtures() {
  if (!RebuildAsRibbon()) SyncFixtures(BodyShapes());
}

Collider2D::LocalToBody Collider2D::LocalToBodyNow() {
  const Transform& t = transform();
  builtScale_ = t.lossyScale();
  // Shape points go collider-local → world → body-local. The body's pose is
  // the one its object has now: an object moved from code (a stroke is
  // made at the finger, then moved to the origin) reaches Box2D only at the
  // next step, and shapes made against Box2D's stale pose would be carried
  // off by the same offset when it does.
  const Transform& bodyObject = ownsBody_ ? t : GetRigidbodyInParents() ? GetRigidbodyInParents()->transform() : t;
  const b2Transform bodyPose({bodyObject.position().x, bodyObject.position().y}, b2Rot(bodyObject.rotation()));
  // Collider-local to body-local is affine: found once from three points,
  // then applied to each (a long outline would otherwise pay the transform
  // chain's rotations once per point).
  const auto exactlyToBody = [&](Vec2 local) {
    const Vec3 w = t.TransformPoint(Vec3(local.x + offset_.x, local.y + offset_.y, 0));
    const b2Vec2 b = b2MulT(bodyPose, b2Vec2(w.x, w.y));
    return Vec2{b.x, b.y};
  };
  LocalToBody map;
  map.origin = exactlyToBody({0, 0});
  map.ux = exactlyToBody({1, 0}) - map.origin;
  map.uy = exactlyToBody({0, 1}) - map.origin;
  map.identity = map.origin == Vec2{0, 0} && map.ux == Vec2{1, 0} && map.uy == Vec2{0, 1};
  return map;
}

Collider2D::BodySpaceShapes Collider2D::ToBodySpace() {
  const LocalToBody toBody = LocalToBodyNow();
  BodySpaceShapes out;
  // Outlines are decomposed once, in body space: scaling or a mirror there
  // could otherwise undo the cleaning that keeps slivers away from Box2D.
  for (LocalShape& shape : Shapes()) {
    if (shape.kind == LocalShape::Kind::Polygon) {
      if (!toBody.identity)
        for (Vec2& p : shape.points) p = toBody(p);
      out.outlines.push_back(std::move(shape.points));
      continue;
    }
    const float radius = shape.radius * std::max(std::fabs(builtScale_.x), std::fabs(builtScale_.y));
    if (radius > b2_linearSlop) out.circles.push_back({true, radius, {toBody(shape.center)}});
  }
  return out;
}

const std::vector<Vec2>* Collider2D::SingleOutline(std::vector<Vec2>& scratch) const {
  std::vector<LocalShape> shapes = Shapes();
  if (shapes.size() != 1 || shapes[0].kind != LocalShape::Kind::Polygon) return nullptr;
  scratch = std::move(shapes[0].points);
  return &scratch;
}

std::vector<Collider2D::BodyShape> Collider2D::BodyShapes() {
  BodySpaceShapes shapes = ToBodySpace();
  std::vector<BodyShape> out = std::move(shapes.circles);
  if (shapes.outlines.empty()) return out;
  for (ConvexPiece& piece : DecomposePaths(shapes.outlines)) {
    if (piece.points.size() < 3 || piece.points.size() > b2_maxPolygonVertices) continue;
    out.push_back({false, 0, std::move(piece.points)});
  }
  return out;
}

// A single outline is read as a ribbon (ribbon_pieces.h), whose pieces come
// in order with the unchanged ones first; the fixtures follow that order, so
// only those past the change are swapped.
std::optional<bool> Collider2D::RebuildAsRibbon() {
  // A stroke's outline is long and mostly as it was: it is read where it
  // is kept, or mapped into a buffer that keeps its capacity.
  const std::vector<Vec2>* outline = SingleOutline(ribbonRing_);
  if (!outline) return std::nullopt;
  const LocalToBody toBody = LocalToBodyNow();
  if (!toBody.identity) {
    ribbonRing_.resize(outline->size());
    std::transform(outline->begin(), outline->end(), ribbonRing_.begin(), toBody);
    outline = &ribbonRing_;
  }
  // What is known unchanged holds in body space only through the same map.
  const auto sameBits = [](Vec2 a, Vec2 b) { return std::memcmp(&a, &b, sizeof(Vec2)) == 0; };
  const bool sameMap = sameBits(toBody.origin, ribbonMap_.origin) && sameBits(toBody.ux, ribbonMap_.ux) &&
                       sameBits(toBody.uy, ribbonMap_.uy);
  const std::size_t unchanged = ribbon_.Decompose(*outline, sameMap ? ribbonSame_ : std::nullopt);
  ribbonSame_ = std::numeric_limits<std::size_t>::max();
  ribbonMap_ = toBody;
  if (unchanged == RibbonDecomposition::kNotARibbon) return std::nullopt;
  const std::vector<ConvexPiece>& pieces = ribbon_.pieces();
  const std::size_t keep = inRibbonOrder_ ? std::min(unchanged, fixtures_.size()) : 0;
  const bool changed = keep != fixtures_.size() || keep != pieces.size();
  for (std::size_t i = keep; i < fixtures_.size(); ++i) body_->DestroyFixture(fixtures_[i]);
  fixtures_.resize(keep);
  fixtureKeys_.resize(keep);
  for (std::size_t i = keep; i < pieces.size(); ++i) {
    BodyShape shape{false, 0, pieces[i].points};
    fixtures_.push_back(CreateFixture(shape));
    fixtureKeys_.push_back(std::move(shape));
  }
  inRibbonOrder_ = true;
  if (changed && !engine().physics().stepping()) engine().physics().DeliverEvents();
  return changed;
}

// A stroke's outline grows at its tip while the rest stays as it was, so only
// pieces that changed are swapped: Box2D's cost of replacing every fixture
// grows with the square of their number.
bool Collider2D::SyncFixtures(const std::vector<BodyShape>& shapes) {
  std::unordered_multimap<BodyShape, size_t, BodyShapeHash> old;
  for (size_t i = 0; i < fixtureKeys_.size(); ++i) old.emplace(fixtureKeys_[i], i);
  std::vector<bool> keep(fixtures_.size(), false);
  std::vector<const BodyShape*> missing;
  for (const BodyShape& shape : shapes) {
    auto it = old.find(shape);
    if (it == old.end()) {
      missing.push_back(&shape);
      continue;
    }
    keep[it->second] = true;
    old.erase(it);
  }
  if (missing.empty() && old.empty()) return false;

  std::vector<b2Fixture*> fixtures;
  std::vector<BodyShape> keys;
  for (size_t i = 0; i < fixtures_.size(); ++i) {
    if (keep[i]) {
      fixtures.push_back(fixtures_[i]);
      keys.push_back(std::move(fixtureKeys_[i]));
    } else {
      body_->DestroyFixture(fixtures_[i]);
    }
  }
  for (const BodyShape* shape : missing) {
    fixtures.push_back(CreateFixture(*shape));
    keys.push_back(*shape);
  }
  fixtures_ = std::move(fixtures);
  fixtureKeys_ = std::move(keys);
  inRibbonOrder_ = false;
  if (!engine().physics().stepping()) engine().physics().DeliverEvents();
  return true;
}

b2Fixture* Collider2D::CreateFixture(const BodyShape& shape) {
  PhysicsMaterial2D material;
  if (const PhysicsMaterial2D* m = engine().physics().FindMaterial(material_.name)) material = *m;
  b2FixtureDef def;
  def.density = 1;
  def.friction = material.friction;
  def.restitution = material.bounciness;
  def.isSensor = isTrigger_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  b2CircleShape circle;
  b2PolygonShape polygon;
  if (shape.circle) {
    circle.m_p = {shape.points[0].x, shape.points[0].y};
    circle.m_radius = shape.radius;
    def.shape = &circle;
  } else {
    b2Vec2 vs[b2_maxPolygonVertices];
    const int n = static_cast<int>(shape.points.size());
    for (int i = 0; i < n; ++i) vs[i] = {shape.points[i].x, shape.points[i].y};
    polygon.Set(vs, n);
    def.shape = &polygon;
  }
  return body_->CreateFixture(&def);
}

size_t Collider2D::BodyShapeHash::operator()(const BodyShape& s) const {
  size_t h = s.circle ? 0x9e3779b9u : 0;
  auto mix = [&h](float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    h ^= bits + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  };
  mix(s.radius);
  for (Vec2 p : s.points) {
    mix(p.x);
    mix(p.y);
  }
  return h;
}

bool Collider2D::ContainsPoint(Vec2 world) const {
  for (b2Fixture* f : fixtures_)
    if (f->TestPoint({world.x, world.y})) return true;
  return false;
}

std::vector<std::vector<Vec2>> Collider2D::WorldPieces() const {
  std::vector<std::vector<Vec2>> out;
  if (!body_) return out;
  const b2Transform pose = body_->GetTransform();
  for (b2Fixture* f : fixtures_) {
    std::vector<Vec2> piece;
    if (f->GetType() == b2Shape::e_circle) {
      const auto* c = static_cast<const b2CircleShape*>(f->GetShape());
      const b2Vec2 centre = b2Mul(pose, c->m_p);
      constexpr int kSegments = 32;
      for (int i = 0; i < kSegments; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / kSegments;
        piece.push_back({centre.x + c->m_radius * std::cos(a), centre.y + c->m_radius * std::sin(a)});
      }
    } else if (f->GetType() == b2Shape::e_polygon) {
      const auto* p = static_cast<const b2PolygonShape*>(f->GetShape());
      for (int i = 0; i < p->m_count; ++i) {
        const b2Vec2 w = b2Mul(pose, p->m_vertices[i]);
        piece.push_back({w.x, w.y});
      }
    }
    out.push_back(std::move(piece));
  }
  return out;
}

std::vector<std::vector<Vec2>> Collider2D::WorldOutlines() const {
  std::vector<std::vector<Vec2>> out;
  const Transform& t = transform();
  const Vec3 scale = t.lossyScale();
  for (const LocalShape& shape : Shapes()) {
    std::vector<Vec2> outline;
    if (shape.kind == LocalShape::Kind::Circle) {
      const Vec2 c = t.TransformPoint(Vec3(shape.center.x + offset_.x, shape.center.y + offset_.y, 0)).xy();
      const float r = shape.radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
      constexpr int kSegments = 48;
      for (int i = 0; i < kSegments; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / kSegments;
        outline.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
      }
    } else {
      for (Vec2 p : shape.points) outline.push_back(t.TransformPoint(Vec3(p.x + offset_.x, p.y + offset_.y, 0)).xy());
    }
    out.push_back(std::move(outline));
  }
  return out;
}

// ---- concrete colliders ------------------------------------------------------

void CircleCollider2D::Fields(FieldVisitor& v) {
  Collider2D::Fields(v);
  v.Field("radius", radius_);
}

std::vector<LocalShape> CircleCollider2D::Shapes() const {
  LocalShape s;
  s.kind = LocalShape::Kind::Circle;
  s.radius = radius_;
  return {s};
}

void BoxCollider2D::Fields(FieldVisitor& v) {
  Collider2D::Fields(v);
  v.Field("size", size_);
}

std::vector<LocalShape> BoxCollider2D::Shapes() const {
  const float hx = size_.x / 2, hy = size_.y / 2;
  LocalShape s;
  s.points = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
  return {s};
}

void PolygonCollider2D::Fields(FieldVisitor& v) {
  Collider2D::Fields(v);
  v.Field("paths", paths_);
  ++revision_;  // the visitor may have written them
}

void PolygonCollider2D::SetPath(int index, std::vector<Vec2> points) {
  if (index < 0) return;
  if (static_cast<size_t>(index) >= paths_.size()) paths_.resize(index + 1);
  paths_[index] = std::move(points);
  ++revision_;
  ShapesChanged();
}

const std::vector<Vec2>& PolygonCollider2D::points() const {
  static const std::vector<Vec2> kNone;
  return paths_.empty() ? kNone : paths_.front();
}

// Copied into the path's own storage: a stroke sets a slightly longer
// outline at every sample, and a fresh buffer each time costs more than
// the copy.
void PolygonCollider2D::SetPoints(const std::vector<Vec2>& points) {
  paths_.resize(1);
  paths_[0] = points;
  ++revision_;
  ShapesChanged();
}

void PolygonCollider2D::SetPoints(std::vector<Vec2>&& points) {
  paths_.resize(1);
  paths_[0] = std::move(points);
  ++revision_;
  ShapesChanged();
}

void PolygonCollider2D::SetPoints(const std::vector<Vec2>& points, std::size_t keptRungs) {
  if (paths_.size() != 1) return SetPoints(points);
  paths_[0] = points;
  ++revision_;
  OutlineChanged(keptRungs);
}

void PolygonCollider2D::SetPaths(Paths paths) {
  paths_ = std::move(paths);
  ++revision_;
  ShapesChanged();
}

const std::vector<Vec2>* PolygonCollider2D::SingleOutline(std::vector<Vec2>&) const {
  return paths_.size() == 1 ? &paths_[0] : nullptr;
}

std::vector<LocalShape> PolygonCollider2D::Shapes() const {
  std::vector<LocalShape> out;
  for (const auto& path : paths_) {
    LocalShape s;
    s.points = path;
    out.push_back(std::move(s));
  }
  return out;
}

}  // namespace ideora
