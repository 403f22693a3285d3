#include "platform/engine/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/physics2d/collider2d.h"
#include "platform/render/camera_component.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/render_target.h"
#include "platform/render/shape_renderer.h"
#include "platform/resources/sprite_renderer.h"
#include "platform/scene/engine.h"

namespace ideora {
namespace {

using Item = SceneRenderer::Item;

std::vector<Vec2> ToScreen(const OrthoCamera& cam, const std::vector<Vec2>& world) {
  std::vector<Vec2> out;
  out.reserve(world.size());
  for (Vec2 p : world) out.push_back(cam.WorldToScreenPoint(Vec3(p.x, p.y, 0)).xy());
  return out;
}

void DrawShape(Painter& painter, const OrthoCamera& cam, const ShapeRenderer& shape) {
  const float ppu = cam.PixelsPerUnit();
  for (const Collider2D* c : shape.gameObject().GetComponents<Collider2D>()) {
    if (!c->awoken()) continue;
    for (const auto& piece : c->WorldPieces()) painter.FillConvexPolygon(ToScreen(cam, piece), shape.color);
    if (shape.outlineColor.a <= 0 || shape.outlineWidth <= 0) continue;
    for (auto outline : c->WorldOutlines()) {
      if (outline.empty()) continue;
      outline.push_back(outline.front());  // closed
      const float w = shape.outlineWidth * ppu;
      painter.StrokePolyline(ToScreen(cam, outline), w, w, shape.outlineColor, shape.outlineColor);
    }
  }
}

// Where the line's own space lands on the screen, if it gets there by a
// turn, one scale and a shift only (no mirror, no squash): then its mesh
// can be made once in that space and placed each frame.
std::optional<Pose2> ScreenPose(const OrthoCamera& cam, const LineRenderer& line) {
  auto toScreen = [&](Vec3 p) {
    return cam.WorldToScreenPoint(line.useWorldSpace ? p : line.transform().TransformPoint(p)).xy();
  };
  const Vec2 origin = toScreen({0, 0, 0});
  const Vec2 ax = toScreen({1, 0, 0}) - origin, ay = toScreen({0, 1, 0}) - origin;
  const float lx = Length(ax), ly = Length(ay);
  constexpr float kTolerance = 1e-4f;
  if (!(lx > 0) || std::abs(lx - ly) > kTolerance * lx || std::abs(Dot(ax, ay)) > kTolerance * lx * ly ||
      Cross(ax, ay) <= 0)
    return std::nullopt;
  return Pose2{origin, ax.x / lx, ax.y / lx};
}

void DrawLine(Painter& painter, const OrthoCamera& cam, const LineRenderer& line) {
  if (!line.enabled || line.positionCount() == 0) return;
  const float ppu = cam.PixelsPerUnit();
  if (const std::optional<Pose2> pose = ScreenPose(cam, line)) {
    // The scale from the transform itself, not from the measured axes,
    // whose rounding changes as the body moves and would remake the mesh.
    const float scale = line.useWorldSpace ? ppu : ppu * line.transform().lossyScale().x;
    const PackedMesh& mesh = line.MeshInPixels(scale, ppu);
    // An opaque line keeps what it has drawn in a layer while it grows, so
    // a long line costs a frame no more than a short one.
    if (ToRgba8(line.startColor).a == 255 && ToRgba8(line.endColor).a == 255)
      painter.DrawGrowingMesh(line.weak_from_this(), static_cast<std::uint64_t>(line.meshesMade()), mesh,
                              line.keptIndices(), *pose);
    else
      painter.DrawMesh(mesh, *pose);
    return;
  }
  painter.StrokePolyline(ToScreen(cam, line.WorldPoints()), line.startWidth * ppu, line.endWidth * ppu,
                         line.startColor, line.endColor);
}

}  // namespace

void SceneRenderer::FindItems() {
  const std::uint64_t revision = engine_.scene().revision();
  if (revision == itemsRevision_) return;
  items_.clear();
  size_t sequence = 0;
  for (const auto& o : engine_.scene().objects()) {
    if (o->isTemplate() || !o->activeInHierarchy()) continue;
    for (const auto& c : o->components()) {
      if (!c->awoken()) continue;
      Item item{0, sequence, nullptr, nullptr, nullptr, nullptr};
      if (auto* s = dynamic_cast<const ShapeRenderer*>(c.get())) item.shape = s;
      else if (auto* l = dynamic_cast<const LineRenderer*>(c.get())) item.line = l;
      else if (auto* p = dynamic_cast<const SpriteRenderer*>(c.get())) item.sprite = p;
      else if (auto* e = dynamic_cast<const ParticleEmitter*>(c.get())) item.particles = e;
      else continue;
      items_.push_back(item);
      ++sequence;
    }
  }
  itemsRevision_ = revision;
}

void SceneRenderer::Draw(RenderTarget& target) {
  Painter& painter = target.painter();
  Camera* camera = Camera::Main(engine_);
  if (!camera) {
    painter.Clear({0, 0, 0, 1});
    return;
  }
  const OrthoCamera cam = camera->Ortho();
  painter.Clear(camera->backgroundColor);

  FindItems();
  // Sorting orders are fields anyone may set: read them every frame.
  for (Item& item : items_) {
    item.order = item.shape    ? item.shape->sortingOrder
                 : item.line   ? item.line->sortingOrder
                 : item.sprite ? item.sprite->sortingOrder
                               : item.particles->sortingOrder;
  }
  std::sort(items_.begin(), items_.end(),
            [](const Item& a, const Item& b) { return a.order != b.order ? a.order < b.order : a.sequence < b.sequence; });
  for (const Item& item : items_) {
    if (item.shape) DrawShape(painter, cam, *item.shape);
    else if (item.line) DrawLine(painter, cam, *item.line);
    else if (item.sprite) item.sprite->Draw(painter, cam);
    else if (!item.particles->overInterface) item.particles->Draw(painter, cam);
  }
}

void SceneRenderer::DrawOverInterface(RenderTarget& target) {
  Camera* camera = Camera::Main(engine_);
  if (!camera) return;
  FindItems();
  const OrthoCamera cam = camera->Ortho();
  // Already in sorting order: Draw sorted them this frame.
  for (const Item& item : items_)
    if (item.particles && item.particles->overInterface) item.particles->Draw(target.painter(), cam);
}

}  // namespace ideora
