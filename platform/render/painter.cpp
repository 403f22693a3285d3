#include "platform/render/painter.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace ideora {
namespace {

SDL_Color ToSdl(Rgba8 c) { return {c.r, c.g, c.b, c.a}; }
SDL_Color ToSdl(Color c) { return ToSdl(ToRgba8(c)); }

std::optional<FlippedRect> Flipped(std::optional<PixelBox> box) {
  if (!box) return std::nullopt;
  return FlippedRect{static_cast<float>(box->x), static_cast<float>(box->y), static_cast<float>(box->width),
                     static_cast<float>(box->height)};
}

// A frame too big to hold is drawn as it goes instead (and then always shown).
constexpr size_t kMaxHeldVertices = size_t{1} << 21;

bool OnBoxCorners(std::initializer_list<SDL_FPoint> points) {
  float left = points.begin()->x, right = left, bottom = points.begin()->y, top = bottom;
  for (SDL_FPoint p : points) {
    left = std::min(left, p.x), right = std::max(right, p.x);
    bottom = std::min(bottom, p.y), top = std::max(top, p.y);
  }
  return std::all_of(points.begin(), points.end(), [&](SDL_FPoint p) {
    return (p.x == left || p.x == right) && (p.y == bottom || p.y == top);
  });
}

// SDL's software renderer draws two consecutive triangles that share two
// indices and make an upright rectangle as one rectangle fill. That fill
// rounds its edges differently from triangles and opens one-pixel seams
// against its neighbours, so the second triangle gets its own copy of a
// shared corner, which hides the pair from SDL and changes nothing drawn.
void SeparateUprightRectangles(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
  for (size_t t = 3; t + 3 <= indices.size(); t += 3) {
    const int* previous = &indices[t - 3];
    int* current = &indices[t];
    int shared = 0, sharedSlot = 0, ownSlot = 0;
    for (int i = 0; i < 3; ++i) {
      if (current[i] == previous[0] || current[i] == previous[1] || current[i] == previous[2]) {
        ++shared;
        sharedSlot = i;
      } else {
        ownSlot = i;
      }
    }
    if (shared != 2) continue;
    const SDL_FPoint fourth = vertices[current[ownSlot]].position;
    if (!OnBoxCorners({vertices[previous[0]].position, vertices[previous[1]].position,
                       vertices[previous[2]].position, fourth}))
      continue;
    vertices.push_back(vertices[current[sharedSlot]]);
    current[sharedSlot] = static_cast<int>(vertices.size()) - 1;
  }
}

// SDL's software renderer floors every vertex to a whole pixel, which pulls
// shapes up to a pixel left and up. Half a pixel first makes that rounding,
// so edges land within half a pixel of where they are, as GPUs draw them.
float SnapBias(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0) return 0;
  return (info.flags & SDL_RENDERER_SOFTWARE) ? 0.5f : 0.0f;
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer) : renderer_(renderer), snapBias_(SnapBias(renderer)) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

Painter::~Painter() = default;

// The viewport, which is the whole output unless a target keeps a frame
// shape inside it.
int Painter::width() const {
  if (viewport_) return viewport_->width;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int Painter::height() const {
  if (viewport_) return viewport_->height;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

void Painter::SetViewport(std::optional<PixelBox> box) {
  viewport_ = box;
  pending_.AddViewport(Flipped(box));
}

// Whatever was held and not yet drawn would be painted over: it goes, and
// the frame starts here, in the viewport it is drawn in.
void Painter::StartOver() {
  pending_.Reset();
  played_ = 0;
  markValid_ = false;
  whole_ = true;
  pending_.AddViewport(Flipped(viewport_));
}

void Painter::ClearOutput(Color color) {
  StartOver();
  pending_.AddClearOutput(ToRgba8(color));
}

void Painter::Clear(Color color) {
  if (!viewport_) StartOver();
  pending_.AddClear(ToRgba8(color));
}

void Painter::FillRect(Rect rect, Color color) {
  const std::array<Vec2, 4> corners{Vec2{rect.x, rect.y}, Vec2{rect.x + rect.width, rect.y},
                                    Vec2{rect.x + rect.width, rect.y + rect.height},
                                    Vec2{rect.x, rect.y + rect.height}};
  FillConvexPolygon(corners, color);
}

void Painter::FillConvexPolygon(std::span<const Vec2> points, Color color) {
  if (points.size() < 3) return;
  mesh_.Clear();
  for (Vec2 p : points) mesh_.vertices.push_back({p, color});
  for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i)
    mesh_.indices.insert(mesh_.indices.end(), {0, i, i + 1});
  Submit();
}

void Painter::FillPolygon(std::span<const Vec2> points, Color color) {
  triangles_.clear();
  TriangulatePolygon(points, triangles_);
  if (triangles_.empty()) return;
  mesh_.Clear();
  for (Vec2 p : points) mesh_.vertices.push_back({p, color});
  for (const Triangle& t : triangles_) mesh_.indices.insert(mesh_.indices.end(), t.begin(), t.end());
  Submit();
}

void Painter::FillCircle(Vec2 centre, float radius, Color color) {
  mesh_.Clear();
  AppendDisc(mesh_, centre, radius, color);
  Submit();
}

void Painter::StrokeCircle(Vec2 centre, float radius, float width, Color color) {
  mesh_.Clear();
  AppendRing(mesh_, centre, radius, width, color);
  Submit();
}

void Painter::StrokePolyline(std::span<const Vec2> points, float widthStart, float widthEnd,
                             Color start, Color end) {
  mesh_.Clear();
  AppendStroke(mesh_, points, widthStart, widthEnd, start, end);
  Submit();
}

void Painter::DrawTexture(SDL_Texture* texture, Rect dest, Color tint) {
  if (!texture) return;
  float left = dest.x, right = dest.x + dest.width;
  float top = static_cast<float>(height()) - dest.y - dest.height, bottom = top + dest.height;
  if (snapBias_ > 0) {
    // The software renderer truncates the corner and the size separately;
    // whole-pixel edges keep the picture where triangles would put it.
    left = std::round(left), right = std::round(right);
    top = std::round(top), bottom = std::round(bottom);
  }
  pending_.AddCopy(texture, {left, top, right - left, bottom - top}, ToRgba8(tint));
}

void Painter::DrawTextureQuad(SDL_Texture* texture, const std::array<Vec2, 4>& corners,
                              Color tint) {
  // Four triangles around the centre rather than two: SDL's software
  // renderer copies any two-triangle upright rectangle as a plain blit and
  // loses a quarter turn of the texture on the way.
  static constexpr SDL_FPoint kUv[5] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}, {0.5f, 0.5f}};
  static constexpr int kIndices[12] = {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0};
  const float flip = static_cast<float>(height()) + snapBias_;
  if (!texture) return;
  const SDL_Color c = ToSdl(tint);
  const Vec2 centre = (corners[0] + corners[1] + corners[2] + corners[3]) / 4;
  sdlVertices_.resize(5);
  for (int i = 0; i < 5; ++i) {
    const Vec2 p = i < 4 ? corners[i] : centre;
    // Texture rows run top-down, so the quad's bottom-left takes v = 1.
    sdlVertices_[i] = {{p.x + snapBias_, flip - p.y}, c, kUv[i]};
  }
  sdlIndices_.assign(std::begin(kIndices), std::end(kIndices));
  SubmitVertices(texture);
}

void Painter::DrawMesh(const PackedMesh& mesh, Pose2 pose) { DrawMeshPart(mesh, pose, 0, mesh.indices.size()); }

void Painter::PlaceMeshPart(const PackedMesh& mesh, Pose2 pose, size_t firstIndex, size_t endIndex) {
  const auto first = mesh.indices.begin() + static_cast<std::ptrdiff_t>(firstIndex);
  const auto end = mesh.indices.begin() + static_cast<std::ptrdiff_t>(endIndex);
  int low = 0, high = static_cast<int>(mesh.positions.size()) - 1;
  if (firstIndex > 0 || endIndex < mesh.indices.size()) {
    const auto [lowest, highest] = std::minmax_element(first, end);
    low = *lowest, high = *highest;
  }
  const float flip = static_cast<float>(height()) + snapBias_;
  sdlVertices_.resize(static_cast<size_t>(high - low + 1));
  for (int i = low; i <= high; ++i) {
    const Vec2 p = pose.Apply(mesh.positions[i]);
    sdlVertices_[i - low] = {{p.x + snapBias_, flip - p.y}, ToSdl(mesh.colors[i]), {0, 0}};
  }
  sdlIndices_.assign(first, end);
  if (low > 0)
    for (int& index : sdlIndices_) index -= low;
  SeparateUprightRectangles(sdlVertices_, sdlIndices_);
}

void Painter::DrawMeshPart(const PackedMesh& mesh, Pose2 pose, size_t firstIndex, size_t endIndex) {
  if (firstIndex >= endIndex) return;
  PlaceMeshPart(mesh, pose, firstIndex, endIndex);
  SubmitVertices(nullptr);
}

FlippedRect Painter::DrawMeshPartInto(SDL_Texture* texture, const PackedMesh& mesh, Pose2 pose, size_t firstIndex,
                                      size_t endIndex) {
  if (firstIndex >= endIndex) return {};
  PlaceMeshPart(mesh, pose, firstIndex, endIndex);
  SDL_FPoint low = sdlVertices_.front().position, high = low;
  for (const SDL_Vertex& v : sdlVertices_) {
    low = {std::min(low.x, v.position.x), std::min(low.y, v.position.y)};
    high = {std::max(high.x, v.position.x), std::max(high.y, v.position.y)};
  }
  SDL_Texture* const before = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, texture);
  SDL_RenderGeometry(renderer_, nullptr, sdlVertices_.data(), static_cast<int>(sdlVertices_.size()),
                     sdlIndices_.data(), static_cast<int>(sdlIndices_.size()));
  SDL_SetRenderTarget(renderer_, before);
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

void Painter::DrawTexturePart(SDL_Texture* texture, FlippedRect part) {
  if (!texture || !(part.width > 0) || !(part.height > 0)) return;
  pending_.AddCopy(texture, part, ToRgba8(Color::White()), part);
}

void Painter::DrawGrowingMesh(const std::weak_ptr<const void>& owner, std::uint64_t generation,
                              const PackedMesh& mesh, size_t keptIndices, Pose2 pose) {
  const auto same = [&](const OwnedLayer& l) { return !l.owner.owner_before(owner) && !owner.owner_before(l.owner); };
  auto it = std::find_if(layers_.begin(), layers_.end(), same);
  if (it == layers_.end()) {
    std::erase_if(layers_, [](const OwnedLayer& l) { return l.owner.expired(); });
    if (owner.expired() || layers_.size() >= kMaxLayers || keptIndices < MeshLayer::kMinIndices) {
      DrawMesh(mesh, pose);
      return;
    }
    it = layers_.insert(layers_.end(), {owner, std::make_unique<MeshLayer>()});
  }
  it->layer->Draw(*this, generation, mesh, keptIndices, pose);
}

void Painter::RefillLayers() {
  for (OwnedLayer& l : layers_) l.layer->Refill();
}

void Painter::Submit() {
  if (mesh_.indices.empty()) return;
  const float flip = static_cast<float>(height()) + snapBias_;
  sdlVertices_.resize(mesh_.vertices.size());
  for (size_t i = 0; i < mesh_.vertices.size(); ++i) {
    const MeshVertex& v = mesh_.vertices[i];
    sdlVertices_[i] = {{v.position.x + snapBias_, flip - v.position.y}, ToSdl(v.color), {0, 0}};
  }
  sdlIndices_.assign(mesh_.indices.begin(), mesh_.indices.end());
  SeparateUprightRectangles(sdlVertices_, sdlIndices_);
  SubmitVertices(nullptr);
}

void Painter::SubmitVertices(SDL_Texture* texture) {
  pending_.AddGeometry(texture, sdlVertices_, sdlIndices_);
  if (pending_.vertexCount() <= kMaxHeldVertices) return;
  Flush();
  pending_.Reset();
  played_ = 0;
  markValid_ = false;
  whole_ = false;
}

size_t Painter::Mark() {
  pending_.Seal();
  marked_ = pending_.size();
  markValid_ = true;
  return marked_;
}

bool Painter::KeepSince(size_t mark, DrawList& out) {
  // Only a frame that was never shown still refers to `out` here.
  if (pending_.Keeps(out, played_)) Flush();
  out.Reset();
  if (!markValid_ || mark != marked_ || mark > pending_.size()) return false;
  out.AppendFrom(pending_, mark);
  // What was played already stays as it is: a reference would play it twice.
  if (played_ <= mark) {
    pending_.Truncate(mark);
    pending_.AddKept(out);
  }
  return true;
}

void Painter::Draw(const DrawList& list) { pending_.AddKept(list); }

void Painter::Flush() {
  if (played_ == pending_.size()) return;
  pending_.Play(renderer_, played_);
  pending_.Seal();
  played_ = pending_.size();
  touched_ = true;
}

bool Painter::FinishFrame() {
  // Only a frame that paints all it draws in can stand for the one shown:
  // one drawn over the last would look different on top of itself.
  const bool unchanged = !touched_ && shownValid_ && whole_ && pending_.startsAfresh() && pending_ == shown_;
  if (!unchanged) {
    Flush();
    shown_.swap(pending_);
    shownValid_ = whole_;
  }
  // SDL maps each touch into the renderer's viewport as the event arrives,
  // between frames; the input expects it across the whole output, bars
  // included, as the mouse is.
  SDL_RenderSetViewport(renderer_, nullptr);
  pending_.Reset();
  played_ = 0;
  markValid_ = false;
  touched_ = false;
  whole_ = true;
  std::erase_if(layers_, [](const OwnedLayer& l) { return l.owner.expired(); });
  return !unchanged;
}

}  // namespace ideora
