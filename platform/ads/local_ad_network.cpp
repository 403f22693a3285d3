/*
 * Simulates an ad network on the clock passed to Deliver. Loads, callbacks and events wait in one
 * queue with a due time, and Deliver runs them, so answers come after the call that asked for them
 * has returned. What covers the game is derived by screen() from the open page and the video, with
 * the video first. ProcessInput passes new touches to ProcessTap, which closes, skips or opens
 * ads. Once initialized, the rewarded video keeps itself loaded, asking again after a showing or a
 * failed fill.
 */
#include "platform/ads/local_ad_network.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/ad_overlay_painter.h"
#include "platform/ads/local_ads.h"
#include "platform/input/input.h"

namespace ideora {
namespace {

constexpr const char* kNoFillMessage = "No fill: the house network has no ad for this request";
// A video that did not fill is asked for again after this long.
constexpr double kVideoRetrySeconds = 10.0;

// Left and bottom edges count as inside, right and top do not. An empty optional or a rectangle of
// no size holds no point, so an absent banner can't be hit.
bool Inside(const std::optional<Rect>& r, Vec2 p) {
  return r && p.x >= r->x && p.x < r->x + r->width && p.y >= r->y && p.y < r->y + r->height;
}

// Buttons are squares sized from the screen's shorter side.
float ButtonSide(int w, int h) { return std::round(0.11f * static_cast<float>(std::min(w, h))); }

}  // namespace

LocalAdNetwork::LocalAdNetwork(AdConfig config)
    : config_(std::move(config)), painter_(std::make_unique<AdOverlayPainter>()) {}

LocalAdNetwork::~LocalAdNetwork() = default;

void LocalAdNetwork::Queue(std::function<void()> call, double delaySeconds) {
  // The delay counts from the time of the last Deliver, not from a clock read here.
  pending_.push_back({now_ + delaySeconds, std::move(call)});
}

bool LocalAdNetwork::Filled() {
  switch (config_.fill) {
    case AdFill::Always: return true;
    case AdFill::Never: return false;
    // The first load fills, the second does not, the third does; banners, interstitials and video
    // share the count if they load through QueueLoad.
    case AdFill::EveryOther: return loadsServed_++ % 2 == 0;
  }
  return false;
}

void LocalAdNetwork::QueueLoad(std::function<void(bool, const std::string&)> done) {
  if (!config_.enabled) return;  // off: a load never answers
  // Filled is asked when the delay is over, not when the load is requested. The message is passed
  // along even on success, so `done` has to look at the flag first.
  Queue([this, done = std::move(done)] { done(Filled(), kNoFillMessage); }, config_.loadDelaySeconds);
}

void LocalAdNetwork::Initialize(std::function<void(const InitializationStatus&)> onStarted) {
  if (!onStarted) return;
  // With ads off the callback still comes, with `ready` false.
  const InitializationStatus status{config_.enabled};
  Queue([onStarted = std::move(onStarted), status] { onStarted(status); });
}

std::shared_ptr<BannerView> LocalAdNetwork::CreateBanner(const std::string&, AdSize, AdPosition position) {
  auto banner = std::make_shared<LocalBanner>(*this, position);
  // Held weakly, so the game's pointer decides how long a banner lives; once it is gone the entry
  // no longer locks and is skipped.
  banners_.push_back(banner);
  return banner;
}

std::shared_ptr<InterstitialAd> LocalAdNetwork::CreateInterstitial(const std::string&) {
  return std::make_shared<LocalInterstitial>(*this);
}

void LocalAdNetwork::OpenFullScreen(std::shared_ptr<const void> owner, const AdEvents& events, int content,
                                    double closeDelay) {
  if (coversScreen()) return;  // one full-screen ad at a time
  // `events` is a bare pointer, so it must belong to the object that `owner` keeps alive.
  fullScreen_ = FullScreen{std::move(owner), &events, content, now_, closeDelay};
  const FullScreen& shown = *fullScreen_;
  // The queued call holds the owner too: the ad may be closed and released before the event is
  // delivered.
  Queue([keep = shown.owner, ev = shown.events] { ev->OnAdOpening.Raise(keep.get(), {}); });
}

void LocalAdNetwork::CloseFullScreen() {
  // The copy keeps the owner alive between the reset and the queued event. A page must be open
  // here, which ProcessTap checks through screen().
  FullScreen closed = *fullScreen_;
  fullScreen_.reset();
  Queue([keep = closed.owner, ev = closed.events] { ev->OnAdClosed.Raise(keep.get(), {}); });
}

void LocalAdNetwork::Initialize(const std::string&) {
  if (videoInitialized_) return;
  videoInitialized_ = true;
  LoadVideo();
}

void LocalAdNetwork::LoadVideo() {
  // At most one load is under way, and none starts while a video is waiting to be shown. With ads
  // off the load gets no answer, so videoLoading_ stays set and no retry follows.
  if (videoLoading_ || videoLoaded_) return;
  videoLoading_ = true;
  QueueLoad([this](bool filled, const std::string&) {
    videoLoading_ = false;
    videoLoaded_ = filled;
    if (!filled) Queue([this] { LoadVideo(); }, kVideoRetrySeconds);
  });
}

bool LocalAdNetwork::IsReady(const std::string& placementId) const {
  // An interstitial on screen does not matter: the level under it sets up its hint button meanwhile.
  return config_.enabled && placementId == config_.rewardedPlacement && videoLoaded_ && !videoShowing_;
}

void LocalAdNetwork::Show(const std::string& placementId, ShowOptions options) {
  if (!IsReady(placementId)) {
    if (options.resultCallback) Queue([cb = std::move(options.resultCallback)] { cb(ShowResult::Failed); });
    return;
  }
  // Showing uses up the loaded video; EndVideo can then load the next, as LoadVideo refuses while
  // one is still marked loaded.
  videoLoaded_ = false;
  videoShowing_ = true;
  videoStartedAt_ = now_;
  videoOptions_ = std::move(options);
}

void LocalAdNetwork::EndVideo(ShowResult result) {
  videoShowing_ = false;
  // The callback is moved out before the options are cleared, and its result waits for Deliver
  // like other answers.
  if (auto cb = std::move(videoOptions_.resultCallback)) Queue([cb, result] { cb(result); });
  videoOptions_ = {};
  LoadVideo();
}

AdScreen LocalAdNetwork::screen() const {
  // The finished state is not stored: it follows from the clock and lasts until the player closes
  // it. A page under the video stays open and shows again afterwards.
  if (videoShowing_) return now_ - videoStartedAt_ < config_.videoSeconds ? AdScreen::Video : AdScreen::VideoFinished;
  if (fullScreen_) return AdScreen::FullScreenAd;
  return AdScreen::None;
}

int LocalAdNetwork::shownContent() const {
  if (fullScreen_) return fullScreen_->content;
  if (const LocalBanner* banner = visibleBanner()) return banner->content();
  // A video on its own has no content number, so it borrows the counter's value without advancing
  // it.
  return houseCounter_;
}

double LocalAdNetwork::videoSecondsLeftExact() const {
  if (!videoShowing_) return 0;
  return std::max(0.0, config_.videoSeconds - (now_ - videoStartedAt_));
}

int LocalAdNetwork::videoSecondsLeft() const {
  // The small subtraction keeps rounding noise from adding a second: 3.0000000001 left reads 3,
  // while 2.2 left reads 3 as well.
  return static_cast<int>(std::ceil(videoSecondsLeftExact() - 1e-9));
}

bool LocalAdNetwork::closeButtonShown() const {
  return fullScreen_ && now_ - fullScreen_->openedAt >= fullScreen_->closeDelay;
}

const LocalBanner* LocalAdNetwork::visibleBanner() const {
  if (!config_.enabled) return nullptr;
  for (const auto& weak : banners_)
    if (auto banner = weak.lock(); banner && banner->visible()) return banner.get();
  return nullptr;
}

int LocalAdNetwork::BannerHeight(int screenWidth, int screenHeight) {
  // Device-independent units: a phone's shorter side is about 360 of them.
  const float density = static_cast<float>(std::min(screenWidth, screenHeight)) / 360.0f;
  const float heightUnits = static_cast<float>(screenHeight) / density;
  // On 1080 x 1920 the density is 3 and the height 640 units, which gives 50 units or 150 pixels.
  // Turned to 1920 x 1080 the height is 360 units, giving 32 units or 96 pixels.
  const float bannerUnits = heightUnits <= 400 ? 32.0f : heightUnits <= 720 ? 50.0f : 90.0f;
  return static_cast<int>(std::round(bannerUnits * density));
}

Rect LocalAdNetwork::bannerRect(int w, int h) const {
  const LocalBanner* banner = visibleBanner();
  if (!banner || coversScreen()) return {};
  const float height = static_cast<float>(BannerHeight(w, h));
  const float y = banner->position() == AdPosition::Bottom ? 0.0f : static_cast<float>(h) - height;
  return {0, y, static_cast<float>(w), height};
}

std::optional<Rect> LocalAdNetwork::closeButtonRect(int w, int h) const {
  // closeButtonShown looks at the page alone, even while a video plays over it, so callers check
  // screen() before using this rectangle.
  const bool shown = closeButtonShown() || screen() == AdScreen::VideoFinished;
  if (!shown) return std::nullopt;
  const float side = ButtonSide(w, h);
  return Rect{static_cast<float>(w) - side * 1.3f, static_cast<float>(h) - side * 1.3f, side, side};
}

std::optional<Rect> LocalAdNetwork::skipButtonRect(int w, int h) const {
  if (screen() != AdScreen::Video) return std::nullopt;
  const float side = ButtonSide(w, h);
  // Wide enough for the longer words of other languages ("Überspringen >>").
  return Rect{static_cast<float>(w) - side * 4.4f, side * 0.8f, side * 3.6f, side};
}

bool LocalAdNetwork::ProcessTap(Vec2 p, int w, int h) {
  if (screen() == AdScreen::Video && Inside(skipButtonRect(w, h), p)) {
    EndVideo(ShowResult::Skipped);
  } else if (screen() == AdScreen::VideoFinished && Inside(closeButtonRect(w, h), p)) {
    EndVideo(ShowResult::Finished);
  } else if (screen() == AdScreen::FullScreenAd && Inside(closeButtonRect(w, h), p)) {
    CloseFullScreen();
  } else if (!coversScreen()) {
    // If several banners are visible, the first to open covers the screen and OpenFullScreen turns
    // the others away.
    const Rect strip = bannerRect(w, h);
    if (!Inside(strip, p)) return false;
    // A tap on the banner opens its full page, closable at once.
    for (const auto& weak : banners_)
      if (auto banner = weak.lock(); banner && banner->visible())
        OpenFullScreen(banner, banner->events, banner->content(), 0);
  }
  return true;  // a covering ad swallows every tap
}

void LocalAdNetwork::ProcessInput(Input& input, int w, int h) {
  const std::vector<Touch> touches = input.AllTouches();  // a copy: claiming changes the lists
  for (const Touch& t : touches) {
    if (input.IsClaimed(t.fingerId)) continue;
    // Asked again for each touch, since an earlier one in the same frame may have opened or closed
    // an ad. Touches that began before the ad are claimed as well, but only a new one counts as a
    // tap.
    if (coversScreen()) {
      input.ClaimTouch(t.fingerId);  // nothing under a full-screen ad is touched
      if (t.phase == TouchPhase::Began) ProcessTap(t.position, w, h);
    } else if (t.phase == TouchPhase::Began && ProcessTap(t.position, w, h)) {
      input.ClaimTouch(t.fingerId);
    }
  }
}

void LocalAdNetwork::Deliver(double now) {
  // The clock never runs backwards, so an earlier `now` can't undo a delay.
  now_ = std::max(now_, now);
  // Only what was queued before this call: a callback that queues more waits a frame.
  const std::size_t count = pending_.size();
  std::deque<Pending> later;
  std::vector<std::function<void()>> due;
  for (std::size_t i = 0; i < count; ++i) {
    Pending& p = pending_.front();
    // Calls due in the same frame keep their queue order, whatever their due times. The tolerance
    // lets one through that misses its time by rounding alone.
    if (p.due <= now_ + 1e-9) due.push_back(std::move(p.call));
    else later.push_back(std::move(p));
    pending_.pop_front();
  }
  for (Pending& p : pending_) later.push_back(std::move(p));
  pending_ = std::move(later);
  // Run last, when pending_ is whole again, because these calls may queue more.
  for (auto& call : due) call();
}

void LocalAdNetwork::Draw(RenderTarget& target) { painter_->Draw(*this, target, sprites_); }

void LocalAdNetwork::ForgetTextures() { painter_->ForgetTextures(); }

const HouseAd& LocalAdNetwork::HouseAdFor(int content) const {
  static const HouseAd kNothing;
  if (config_.houseAds.empty()) return kNothing;
  const int n = static_cast<int>(config_.houseAds.size());
  // The double modulo wraps negative numbers too: with three ads, 7 gives 1 and -1 gives 2.
  return config_.houseAds[static_cast<std::size_t>(((content % n) + n) % n)];
}

}  // namespace ideora
