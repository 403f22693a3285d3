#include "platform/ui/plain_label.h"

#include <algorithm>
#include <cmath>

#include "platform/render/painter.h"
#include "platform/ui/font_library.h"
#include "platform/ui/text_language.h"
#include "platform/ui/text_textures.h"

namespace ideora {
namespace {

// The label rendered at its full size for a box `boxHeight` high; no texture
// while the font is loading.
RenderedText Rendered(TextTextures& cache, Painter& painter, const std::string& text, float boxHeight, Color color) {
  FontLibrary& fonts = FontLibrary::Shared();
  if (text.empty() || fonts.state() != FontLibrary::State::Ready) return {};
  const int size = std::max(8, static_cast<int>(boxHeight * 0.7f));
  // The face of the player's language, as every other label: Han characters take its regional shapes.
  return cache.Get(text, size, color, TextFontFace(), LineAlign::Center, fonts, painter.renderer());
}

}  // namespace

void DrawPlainLabel(TextTextures& cache, Painter& painter, const std::string& text, Rect box, Color color) {
  const RenderedText r = Rendered(cache, painter, text, box.height, color);
  if (!r.texture) return;
  float w = static_cast<float>(r.width), h = static_cast<float>(r.height);
  if (w > box.width) {
    h *= box.width / w;
    w = box.width;
  }
  painter.DrawTexture(r.texture, {std::round(box.x + (box.width - w) / 2), std::round(box.y + (box.height - h) / 2), w, h},
                      Color::White());
}

float PlainLabelWidth(TextTextures& cache, Painter& painter, const std::string& text, float boxHeight, Color color) {
  return static_cast<float>(Rendered(cache, painter, text, boxHeight, color).width);
}

}  // namespace ideora
