/*
 * Lifts an interface element by the height of the banner on screen. Awake stores the authored
 * height, and Place works from that value instead of the current position, so running it each
 * frame does not add up.
 */
#include "platform/ads/banner_inset.h"

#include "platform/ads/ad_network.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace ideora {

void BannerInset::Fields(FieldVisitor&) {}

void BannerInset::Awake() {
  if (const auto* rect = gameObject().GetComponent<RectTransform>()) authoredY_ = rect->anchoredPosition().y;
}

void BannerInset::Place() {
  auto* rect = gameObject().GetComponent<RectTransform>();
  if (!rect) return;
  Engine& e = engine();
  const float bannerPixels = e.ads().bannerRect(e.screenWidth(), e.screenHeight()).height;
  // Screen pixels per reference pixel, read off the element itself.
  const float size = rect->sizeDelta().y;
  const float pixels = rect->ScreenRect().height;
  // An element 100 units high covering 250 pixels gives 2.5, so a 150 pixel banner lifts it 60
  // units. Without a usable size, pixels count as units.
  const float scale = size > 0 && pixels > 0 ? pixels / size : 1.0f;
  const Vec2 at = rect->anchoredPosition();
  rect->SetAnchoredPosition({at.x, authoredY_ + bannerPixels / scale});
}

}  // namespace ideora
