#include "platform/render/mesh_layer.h"

#include <SDL2/SDL.h>

#include "platform/render/painter.h"

namespace ideora {
namespace {

bool SamePose(const Pose2& a, const Pose2& b) {
  return a.origin == b.origin && a.cos == b.cos && a.sin == b.sin;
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
  return true;
}

void MeshLayer::Draw(Painter& painter, std::uint64_t generation, const PackedMesh& mesh, size_t keptIndices,
                     Pose2 pose) {
  const bool held = SamePose(pose, lastPose_);
  lastPose_ = pose;
  if (unsupported_ || !held || keptIndices < kMinIndices) {
    painter.DrawMesh(mesh, pose);
    return;
  }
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
  if (keptIndices - baked_ >= kBatchIndices) {
    painter.DrawMeshPartInto(texture_, mesh, pose, baked_, keptIndices);
    baked_ = keptIndices;
    painter.Invalidate();
  }
  if (baked_ > 0)
    painter.DrawTexture(texture_, {0, 0, static_cast<float>(width_), static_cast<float>(height_)}, Color::White());
  painter.DrawMeshPart(mesh, pose, baked_, mesh.indices.size());
}

}  // namespace ideora
