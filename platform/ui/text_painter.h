#pragma once
// Draws Text labels: lays them out with the font library, renders them
// through the texture cache and places them by their alignment, on whole
// pixels so glyphs stay sharp.
#include "platform/render/rect.h"
#include "platform/ui/text_textures.h"

namespace ideora {

class FontLibrary;
class Painter;
class Text;

class TextPainter {
 public:
  explicit TextPainter(FontLibrary& fonts) : fonts_(fonts) {}

  // Nothing until the font is ready.
  void Draw(Text& text, Rect box, float scale, Painter& painter);
  TextTextures& textures() { return textures_; }

 private:
  FontLibrary& fonts_;
  TextTextures textures_;
};

}  // namespace ideora
