#pragma once
// One line of text centred in a box, without a Text component: for pictures
// and overlays drawn outside the interface (ads, build-time hint pictures).
#include <string>

#include "platform/core/math.h"
#include "platform/render/rect.h"

namespace ideora {

class Painter;
class TextTextures;

// Sized to 70 % of the box's height, shrunk to its width; nothing until the
// shared font is ready.
void DrawPlainLabel(TextTextures& cache, Painter& painter, const std::string& text, Rect box, Color color);
// The pixels the label would be wide in a box `boxHeight` high, before any
// shrinking; 0 until the font is ready. Rendered and kept for the drawing.
float PlainLabelWidth(TextTextures& cache, Painter& painter, const std::string& text, float boxHeight, Color color);

}  // namespace ideora
