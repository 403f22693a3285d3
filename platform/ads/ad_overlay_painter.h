#pragma once
// Draws what the local ad network has on screen: the banner strip, the
// full-screen house ad with its close button, and the rewarded video with its
// countdown, skip button and finished state.
#include <memory>
#include <optional>
#include <string>

#include "platform/core/math.h"
#include "platform/render/draw_list.h"
#include "platform/render/rect.h"

namespace ideora {

class LocalAdNetwork;
class RenderTarget;
class Painter;
class SpriteStore;
class TextTextures;

class AdOverlayPainter {
 public:
  AdOverlayPainter();
  ~AdOverlayPainter();
  void Draw(const LocalAdNetwork& network, RenderTarget& target, SpriteStore* sprites);
  void ForgetTextures();

 private:
  // What the banner's look depends on: its drawing is kept while this stays
  // the same, so a screen left alone under a banner stays cheap to run.
  struct BannerLook {
    Rect strip;
    int content;
    int fontState;
    std::string language;
    const void* renderer;
    friend bool operator==(const BannerLook&, const BannerLook&) = default;
  };
  void Banner(Painter& painter, SpriteStore* sprites, Rect strip, const std::string& sprite, const std::string& tag,
              const std::string& tip);
  void Label(Painter& painter, const std::string& text, Rect box, Color color);
  // False when the sprite does not exist.
  bool Picture(Painter& painter, SpriteStore* sprites, const std::string& sprite, Rect area);
  void HouseContent(Painter& painter, SpriteStore* sprites, const std::string& sprite, const std::string& tip,
                    Rect box, Color text);
  void CloseButton(Painter& painter, Rect r);
  std::unique_ptr<TextTextures> labels_;
  DrawList keptBanner_;
  std::optional<BannerLook> keptLook_;  // what keptBanner_ shows, when it is valid
};

}  // namespace ideora
