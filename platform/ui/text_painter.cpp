/*
 * Takes a label from its fields to the screen: layout first, then a texture of the laid-out lines,
 * then a position in the box. The layout decides the pixel size, so the font and texture are
 * requested only after it.
 */
#include "platform/ui/text_painter.h"

#include <cmath>

#include "platform/render/painter.h"
#include "platform/ui/font_library.h"
#include "platform/ui/text.h"
#include "platform/ui/text_language.h"

namespace ideora {

void TextPainter::Draw(Text& text, Rect box, float scale, Painter& painter) {
  if (text.text().empty() || fonts_.state() != FontLibrary::State::Ready) return;
  const int face = TextFontFace();
  FontMetrics metrics(fonts_, face);
  const TextLayout& layout = text.LayoutFor(box, scale, face, metrics);
  // Nothing to draw when every line is empty or has no width.
  if (layout.width <= 0) return;
  TTF_Font* font = fonts_.Font(face, layout.pixelSize);
  if (!font || !fonts_.Covers(font, text.layoutText())) return;
  const int anchor = static_cast<int>(text.alignment());
  // Relies on TextAnchor listing rows of three in the order of LineAlign: LowerCenter is 7, giving
  // column 1 (Center) and row 2 (lower).
  const auto column = static_cast<LineAlign>(anchor % 3);
  const int row = anchor / 3;  // 0 upper, 1 middle, 2 lower
  const RenderedText rendered =
      textures_.Get(text.layoutText(), layout.pixelSize, text.color(), face, column, fonts_, painter.renderer());
  if (!rendered.texture) return;
  const auto w = static_cast<float>(rendered.width), h = static_cast<float>(rendered.height);
  const float x = column == LineAlign::Left     ? box.x
                  : column == LineAlign::Center ? box.x + (box.width - w) / 2
                                                : box.x + box.width - w;
  // The y axis points up, so an upper label sits at the box's top edge less its own height.
  const float y = row == 0 ? box.y + box.height - h : row == 1 ? box.y + (box.height - h) / 2 : box.y;
  painter.DrawTexture(rendered.texture, {std::round(x), std::round(y), w, h}, Color::White());
}

}  // namespace ideora
