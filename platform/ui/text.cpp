/*
 * Converts a label's reference pixels to whole screen pixels, has the text laid out and keeps the
 * result with the inputs it was made from. The next call compares those inputs first.
 */
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>

namespace ideora {

void Text::Fields(FieldVisitor& v) {
  v.Field("text", text_);
  v.Field("fontSize", fontSize_);
  v.Field("color", color_);
  v.Field("alignment", alignment_,
          {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight", "LowerLeft",
           "LowerCenter", "LowerRight"});
  v.Field("bestFit", bestFit_);
  v.Field("minSize", minSize_);
  v.Field("wrap", wrap_);
  v.Field("raycastTarget", raycastTarget);
}

const TextLayout& Text::LayoutFor(Rect box, float scale, int face, TextMetrics& metrics) {
  const auto pixels = [scale](std::int32_t referencePixels) {
    // Never below one pixel, however small the scale; 14 at scale 1.5 gives 21.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(referencePixels) * scale)));
  };
  LayoutInputs inputs;
  inputs.boxWidth = static_cast<int>(std::floor(box.width));
  inputs.boxHeight = static_cast<int>(std::floor(box.height));
  inputs.fit = {pixels(fontSize_), pixels(minSize_), bestFit_, wrap_};
  inputs.face = face;
  // Colour and alignment are not compared, since they don't move line breaks. The returned
  // reference is to a member, which the next call with other inputs overwrites.
  if (inputs == laidOutFor_ && laidOutText_ == text_) return layout_;
  layout_ = LayOutText(text_, inputs.boxWidth, inputs.boxHeight, inputs.fit, metrics);
  layoutText_.clear();
  for (size_t i = 0; i < layout_.lines.size(); ++i) layoutText_ += (i ? "\n" : "") + layout_.lines[i];
  laidOutFor_ = inputs;
  laidOutText_ = text_;
  return layout_;
}

}  // namespace ideora
