#pragma once
// A level as it opens, drawn by the game's own renderer into an offscreen
// frame: the ground for pictures made from levels (hint pictures, level
// thumbnails). The level runs headless for its first frame with ads off and
// a scratch data folder.
#include <memory>
#include <string>

#include "platform/render/camera.h"
#include "platform/render/offscreen_target.h"

namespace ideora {

struct LevelPictureOptions {
  int width = 720;
  int height = 1280;
  // The level's canvases (title, counters, buttons, goal sentence) too.
  bool withInterface = false;
};

struct LevelPicture {
  std::unique_ptr<OffscreenTarget> frame;  // null on failure
  OrthoCamera camera;                      // the level's camera on that frame
  std::string error;
};

LevelPicture PaintLevelAsItOpens(const std::string& scene, const LevelPictureOptions& options = {});

}  // namespace ideora
