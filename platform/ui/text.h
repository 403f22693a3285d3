#pragma once
// A text label in an interface rectangle. The font size is in reference
// pixels and scales with the canvas; best fit shrinks it (down to minSize)
// until the text fits, and wrapping breaks lines at spaces, or between any
// two characters of Chinese and Japanese.
#include <string>

#include "platform/render/rect.h"
#include "platform/scene/component.h"
#include "platform/ui/text_layout.h"

namespace ideora {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text final : public ComponentOf<Text> {
 public:
  static constexpr const char* kTypeName = "Text";

  void Fields(FieldVisitor& v) override;

  // What decides how the label looks is private and set through SetLook,
  // so a kept drawing of the interface knows when it is out of date; a look
  // the game changes at run time gets a setter here.
  const std::string& text() const { return text_; }
  void SetText(std::string text) { SetLook(text_, std::move(text)); }
  std::int32_t fontSize() const { return fontSize_; }
  void SetFontSize(std::int32_t referencePixels) { SetLook(fontSize_, referencePixels); }
  Color color() const { return color_; }
  void SetColor(Color color) { SetLook(color_, color); }
  TextAnchor alignment() const { return alignment_; }

  // The lines for a box (screen pixels) at a canvas scale, measured with
  // `metrics` in font face `face`. Kept while none of that, nor the label's
  // fields, changes, so an unchanged label is laid out once.
  const TextLayout& LayoutFor(Rect box, float scale, int face, TextMetrics& metrics);
  // The laid-out lines joined by line feeds.
  const std::string& layoutText() const { return layoutText_; }

  bool raycastTarget = true;  // blocks touches to what lies below, like an image

 private:
  // Everything besides the text that the layout depends on.
  struct LayoutInputs {
    int boxWidth = -1, boxHeight = -1;
    TextFit fit;
    int face = -1;
    bool operator==(const LayoutInputs& o) const {
      return boxWidth == o.boxWidth && boxHeight == o.boxHeight && fit.pixelSize == o.fit.pixelSize &&
             fit.minPixelSize == o.fit.minPixelSize && fit.bestFit == o.fit.bestFit && fit.wrap == o.fit.wrap &&
             face == o.face;
    }
  };

  std::string text_;
  std::int32_t fontSize_ = 14;  // reference pixels per em
  Color color_{0.196f, 0.196f, 0.196f, 1};
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool bestFit_ = false;
  std::int32_t minSize_ = 10;  // reference pixels; best fit's smallest size
  bool wrap_ = true;

  std::string laidOutText_;
  LayoutInputs laidOutFor_;
  TextLayout layout_;
  std::string layoutText_;
};

}  // namespace ideora
