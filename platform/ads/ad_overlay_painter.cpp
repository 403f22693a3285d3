/*
 * Draws whatever the ad network reports as being on screen: Draw switches on its screen state,
 * looks up the house content and the words for the player's language, and lays them out in boxes
 * that are mostly fractions of the target. Banner, close and skip rectangles come from the
 * network, which also tests taps against them, so picture and touch area agree. A banner is
 * recorded once and replayed while its look stays equal; full-screen ads are drawn afresh. The
 * labels share one texture cache, which Draw ages at the end of each frame that is not a replay.
 */
#include "platform/ads/ad_overlay_painter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/ads/local_ad_network.h"
#include "platform/render/painter.h"
#include "platform/render/render_target.h"
#include "platform/resources/sprite_store.h"
#include "platform/ui/font_library.h"
#include "platform/ui/plain_label.h"
#include "platform/ui/text_language.h"
#include "platform/ui/text_textures.h"

namespace ideora {
namespace {

const Color kStrip{0.97f, 0.97f, 0.94f, 1};
const Color kInk{0.17f, 0.23f, 0.33f, 1};
const Color kCurtain{0.06f, 0.07f, 0.1f, 0.96f};
const Color kAccent{1.0f, 0.78f, 0.24f, 1};
const Color kWhite = Color::White();

Rect Inset(Rect r, float by) { return {r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by}; }

}  // namespace

AdOverlayPainter::AdOverlayPainter() : labels_(std::make_unique<TextTextures>()) {}
// TextTextures is incomplete in the header, so the destructor has to be defined here, where
// unique_ptr can delete it.
AdOverlayPainter::~AdOverlayPainter() = default;

void AdOverlayPainter::ForgetTextures() {
  labels_->Forget();
  // The kept drawing was made with the textures just dropped; without a look to match, the next
  // banner is drawn afresh.
  keptLook_.reset();
}

void AdOverlayPainter::Label(Painter& painter, const std::string& text, Rect box, Color color) {
  DrawPlainLabel(*labels_, painter, text, box, color);
}

// Draws the sprite and reports whether it could, so callers choose their layout from the result. A
// null store, an empty name or a sprite without a texture gives false and draws nothing.
bool AdOverlayPainter::Picture(Painter& painter, SpriteStore* sprites, const std::string& sprite, Rect area) {
  SDL_Texture* picture = sprites && !sprite.empty() ? sprites->Texture(sprite, painter.renderer()) : nullptr;
  const Sprite* info = picture ? sprites->Find(sprite) : nullptr;
  // The size check also keeps the divisions below away from zero.
  if (!info || info->width <= 0 || info->height <= 0) return false;
  // The picture keeps its shape, centred in the area.
  const float scale = std::min(area.width / static_cast<float>(info->width), area.height / static_cast<float>(info->height));
  // A 200 x 100 sprite in a 300 x 300 area gets the smaller scale, 1.5, and is drawn 300 x 150
  // with 75 free above and below.
  const float w = static_cast<float>(info->width) * scale, h = static_cast<float>(info->height) * scale;
  painter.DrawTexture(picture, {area.x + (area.width - w) / 2, area.y + (area.height - h) / 2, w, h}, kWhite);
  return true;
}

void AdOverlayPainter::HouseContent(Painter& painter, SpriteStore* sprites, const std::string& sprite,
                                    const std::string& tip, Rect box, Color text) {
  // With a picture, it takes the upper three quarters and the tip the bottom 12%. Without one, the
  // tip's box starts at 44% and is 12% high, which centres it in the whole box.
  const Rect upper{box.x, box.y + box.height * 0.25f, box.width, box.height * 0.75f};
  if (Picture(painter, sprites, sprite, upper)) Label(painter, tip, {box.x, box.y, box.width, box.height * 0.12f}, text);
  else Label(painter, tip, {box.x, box.y + box.height * 0.44f, box.width, box.height * 0.12f}, text);
}

void AdOverlayPainter::CloseButton(Painter& painter, Rect r) {
  const Vec2 c{r.x + r.width / 2, r.y + r.height / 2};
  painter.FillCircle(c, r.width / 2, kWhite);
  // Each arm of the cross reaches 0.22 of the width along both axes, about 0.31 along the
  // diagonal, so it stays inside the circle's radius of 0.5. The rectangle is expected to be
  // square.
  const float d = r.width * 0.22f;
  const std::array<Vec2, 2> a{Vec2{c.x - d, c.y - d}, Vec2{c.x + d, c.y + d}};
  const std::array<Vec2, 2> b{Vec2{c.x - d, c.y + d}, Vec2{c.x + d, c.y - d}};
  const float width = r.width * 0.1f;
  painter.StrokePolyline(a, width, width, kInk, kInk);
  painter.StrokePolyline(b, width, width, kInk, kInk);
}

void AdOverlayPainter::Banner(Painter& painter, SpriteStore* sprites, Rect strip, const std::string& sprite,
                              const std::string& tag, const std::string& tip) {
  painter.FillRect(strip, kStrip);
  // The origin is bottom-left, so this two-pixel line runs along the strip's top edge.
  painter.FillRect({strip.x, strip.y + strip.height - 2, strip.width, 2}, kAccent);
  // The tag widens to its word ("ANZEIGE", "РЕКЛАМА"), up to a limit past
  // which the word shrinks instead.
  const float mark = strip.height * 0.4f, pad = mark * 0.1f;
  // Measured at the height the label gets once the box is inset by the padding, so width and
  // drawing agree. In a strip 100 high, mark is 40, pad 4 and the text 32 high; the box may be 56
  // to 128 wide, so a word 30 wide, 38 with padding, is raised to 56.
  const float word = PlainLabelWidth(*labels_, painter, tag, mark - 2 * pad, kInk);
  const float markWidth = std::clamp(word + 2 * pad, mark * 1.4f, mark * 3.2f);
  const Rect markBox{strip.x + 6, strip.y + strip.height - mark - 6, markWidth, mark};
  painter.FillRect(markBox, kAccent);
  Label(painter, tag, Inset(markBox, pad), kInk);
  const float side = strip.height * 0.8f;
  const bool picture = Picture(painter, sprites, sprite,
                               {strip.x + strip.width - side - strip.height * 0.1f, strip.y + strip.height * 0.1f, side, side});
  const float left = 6 + markWidth + mark * 0.2f;
  // With a picture, the tip gives up the square plus a tenth of the strip's height on either side
  // of it; without one, a smaller margin of 0.64 of the height is enough.
  const float right = picture ? side + strip.height * 0.2f : mark * 1.6f;
  Label(painter, tip, Inset({strip.x + left, strip.y, strip.width - left - right, strip.height}, strip.height * 0.2f), kInk);
}

void AdOverlayPainter::Draw(const LocalAdNetwork& network, RenderTarget& target, SpriteStore* sprites) {
  Painter& painter = target.painter();
  const int w = target.width(), h = target.height();
  const auto fw = static_cast<float>(w), fh = static_cast<float>(h);
  const AdConfig& config = network.config();
  // The overlay's words follow the player's language, as the interface's do.
  const std::string language = TextLanguage();
  // Only the banner is kept; the labels it keeps age only in frames that
  // draw afresh, and a full-screen ad ages them, so it drops the banner.
  if (network.screen() != AdScreen::None) keptLook_.reset();
  switch (network.screen()) {
    case AdScreen::None: {
      const Rect strip = network.bannerRect(w, h);
      // No visible banner comes back as an empty rectangle. Leaving by break still reaches
      // EndFrame, so unused labels can age.
      if (strip.height <= 0) break;
      // The content index is enough to stand for sprite and tip, as both come from the network's
      // configuration. Font state and renderer are included because the same words drawn under
      // another of either would need new textures.
      BannerLook look{strip, network.shownContent(), static_cast<int>(FontLibrary::Shared().state()), language,
                      painter.renderer()};
      // A replay returns before EndFrame on purpose: the labels inside the kept drawing are not
      // asked for again, and ageing them here could drop textures it still uses.
      if (keptLook_ == look) {
        painter.Draw(keptBanner_);
        return;
      }
      const HouseAd& content = network.HouseAdFor(look.content);
      const size_t mark = painter.Mark();
      Banner(painter, sprites, strip, content.sprite, config.adTag.In(language), content.tip.In(language));
      // Cleared before keptBanner_ is written, so an old look can't be paired with a new drawing.
      // If KeepSince fails the look stays empty and the next frame draws the banner again.
      keptLook_.reset();
      if (painter.KeepSince(mark, keptBanner_)) keptLook_ = std::move(look);
      break;
    }
    case AdScreen::FullScreenAd: {
      const HouseAd& content = network.HouseAdFor(network.shownContent());
      painter.FillRect({0, 0, fw, fh}, kCurtain);
      HouseContent(painter, sprites, content.sprite, content.tip.In(language),
                   {fw * 0.08f, fh * 0.18f, fw * 0.84f, fh * 0.62f}, kWhite);
      Label(painter, config.adTag.In(language), {fw * 0.04f, fh * 0.93f, fw * 0.2f, fh * 0.035f}, kAccent);
      // Empty until the ad's close delay has passed, so the button appears together with its touch
      // area.
      if (auto close = network.closeButtonRect(w, h)) CloseButton(painter, *close);
      break;
    }
    case AdScreen::Video:
    case AdScreen::VideoFinished: {
      const HouseAd& content = network.HouseAdFor(network.shownContent());
      painter.FillRect({0, 0, fw, fh}, kCurtain);
      HouseContent(painter, sprites, content.sprite, content.tip.In(language),
                   {fw * 0.08f, fh * 0.25f, fw * 0.84f, fh * 0.55f}, kWhite);
      // The progress bar fills as the video plays.
      const double shown = config.videoSeconds - network.videoSecondsLeftExact();
      // With a 5 s video and 3.5 s left, 1.5 / 5 fills 0.3 of the width. In the finished state
      // nothing is left and the bar is full.
      const float done = static_cast<float>(std::clamp(shown / config.videoSeconds, 0.0, 1.0));
      painter.FillRect({0, 0, fw, fh * 0.012f}, {1, 1, 1, 0.25f});
      painter.FillRect({0, 0, fw * done, fh * 0.012f}, kAccent);
      if (network.screen() == AdScreen::Video) {
        const Vec2 c{fw * 0.12f, fh * 0.9f};
        const float r = std::min(fw, fh) * 0.06f;
        painter.StrokeCircle(c, r, r * 0.15f, kAccent);
        // The number is rounded up, so it reads 1 right up to the end of the video.
        Label(painter, std::to_string(network.videoSecondsLeft()), {c.x - r, c.y - r * 0.7f, 2 * r, 1.4f * r}, kWhite);
        if (auto skip = network.skipButtonRect(w, h)) {
          painter.FillRect(*skip, {1, 1, 1, 0.85f});
          Label(painter, config.skipButton.In(language), Inset(*skip, skip->height * 0.18f), kInk);
        }
      } else {
        // Finished: a check mark in a ring, and the close button.
        const Vec2 c{fw * 0.5f, fh * 0.14f};
        const float r = std::min(fw, fh) * 0.07f;
        painter.FillCircle(c, r, kAccent);
        // Y grows upwards: the stroke starts left of centre, dips to its lowest point and ends
        // high on the right.
        const std::array<Vec2, 3> tick{Vec2{c.x - r * 0.45f, c.y}, Vec2{c.x - r * 0.1f, c.y - r * 0.35f},
                                       Vec2{c.x + r * 0.5f, c.y + r * 0.4f}};
        painter.StrokePolyline(tick, r * 0.18f, r * 0.18f, kInk, kInk);
        if (auto close = network.closeButtonRect(w, h)) CloseButton(painter, *close);
      }
      break;
    }
  }
  labels_->EndFrame();
}

}  // namespace ideora
