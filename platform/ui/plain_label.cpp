/*
 * Fits one centred line into a box through the shared texture cache: the height picks the font
 * size, then a drawn size too wide for the box is scaled down.
 */
#include "platform/ui/plain_label.h"

#include <algorithm>
#include <cmath>

#include "platform/render/painter.h"
#include "platform/ui/font_library.h"
#include "platform/ui/text_textures.h"

namespace ideora {

void DrawPlainLabel(TextTextures& cache, Painter& painter, const std::string& text, Rect box, Color color) {
  FontLibrary& fonts = FontLibrary::Shared();
  if (text.empty() || fonts.state() != FontLibrary::State::Ready) return;
  const int size = std::max(8, static_cast<int>(box.height * 0.7f));
  const RenderedText r = cache.Get(text, size, color, 0, LineAlign::Center, fonts, painter.renderer());
  if (!r.texture) return;
  float w = static_cast<float>(r.width), h = static_cast<float>(r.height);
  // Both sides shrink by the same factor, so the glyphs keep their proportions: 200 by 30 in a box
  // 100 wide is drawn 100 by 15.
  if (w > box.width) {
    h *= box.width / w;
    w = box.width;
  }
  painter.DrawTexture(r.texture, {std::round(box.x + (box.width - w) / 2), std::round(box.y + (box.height - h) / 2), w, h},
                      Color::White());
}

}  // namespace ideora
