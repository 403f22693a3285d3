/*
 * Draws a growing mesh either straight through the painter or from a texture holding its settled
 * triangles. Draw chooses the path on each call, has Empty wipe the texture when its contents no
 * longer match, then adds newly kept triangles in batches. Those go into the texture at once,
 * while the texture copy and the remaining triangles are queued in the painter's frame.
 */
#include "platform/render/mesh_layer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/render/painter.h"

namespace ideora {
namespace {

bool SamePose(const Pose2& a, const Pose2& b) {
  return a.origin == b.origin && a.cos == b.cos && a.sin == b.sin;
}

// The whole pixels of a width x height texture that `a` or `b` reach, with a
// pixel to spare round `b`, whose triangles may colour the pixels their
// vertices lie in.
FlippedRect Cover(FlippedRect a, FlippedRect b, int width, int height) {
  // For example, x 10.5 and width 4 give left 9 and right 16, before clamping to the texture.
  float left = std::max(0.0f, std::floor(b.x) - 1), top = std::max(0.0f, std::floor(b.y) - 1);
  float right = std::min(static_cast<float>(width), std::ceil(b.x + b.width) + 1);
  float bottom = std::min(static_cast<float>(height), std::ceil(b.y + b.height) + 1);
  // An empty `a` is left out, or its corner would stretch the union.
  if (a.width > 0 && a.height > 0) {
    left = std::min(left, a.x), top = std::min(top, a.y);
    right = std::max(right, a.x + a.width), bottom = std::max(bottom, a.y + a.height);
  }
  if (!(right > left) || !(bottom > top)) return {};
  return {left, top, right - left, bottom - top};
}

}  // namespace

MeshLayer::~MeshLayer() {
  if (texture_) SDL_DestroyTexture(texture_);
}

bool MeshLayer::Empty(Painter& painter) {
  SDL_Renderer* renderer = painter.renderer();
  if (!texture_ || width_ != painter.width() || height_ != painter.height()) {
    if (texture_) SDL_DestroyTexture(texture_);
    width_ = painter.width(), height_ = painter.height();
    texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
    if (!texture_) {
      unsupported_ = true;
      return false;
    }
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
  }
  // The target and draw colour are put back afterwards, so the painter's own drawing is
  // undisturbed.
  SDL_Texture* const before = SDL_GetRenderTarget(renderer);
  Uint8 r, g, b, a;
  SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
  if (SDL_SetRenderTarget(renderer, texture_) != 0) {
    unsupported_ = true;
    return false;
  }
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
  SDL_RenderClear(renderer);
  SDL_SetRenderTarget(renderer, before);
  SDL_SetRenderDrawColor(renderer, r, g, b, a);
  baked_ = 0;
  box_ = {};
  return true;
}

void MeshLayer::Draw(Painter& painter, std::uint64_t generation, const PackedMesh& mesh, size_t keptIndices,
                     Pose2 pose) {
  // Holds only from the second draw in a row at one pose, so a moving mesh never refills the
  // texture.
  const bool held = SamePose(pose, lastPose_);
  lastPose_ = pose;
  if (unsupported_ || !held || keptIndices < kMinIndices) {
    painter.DrawMesh(mesh, pose);
    return;
  }
  // Baked triangles cannot be taken out singly, so fewer kept indices force a refill; this also
  // keeps the unsigned subtraction below from wrapping.
  const bool stale = generation != generation_ || !SamePose(pose, pose_) || baked_ > keptIndices ||
                     width_ != painter.width() || height_ != painter.height();
  if (stale) {
    if (!Empty(painter)) {
      painter.DrawMesh(mesh, pose);
      return;
    }
    generation_ = generation;
    pose_ = pose;
    // The texture's pixels changed under the same name: a frame that names
    // it is not the frame on the screen, whatever else it holds.
    painter.Invalidate();
  }
  // A first fill with 4500 kept indices bakes them all; the next batch waits until 7500.
  if (keptIndices - baked_ >= kBatchIndices) {
    box_ = Cover(box_, painter.DrawMeshPartInto(texture_, mesh, pose, baked_, keptIndices), width_, height_);
    baked_ = keptIndices;
    painter.Invalidate();
  }
  // The copy comes first so that later triangles land on top, in mesh order.
  painter.DrawTexturePart(texture_, box_);
  painter.DrawMeshPart(mesh, pose, baked_, mesh.indices.size());
}

}  // namespace ideora
