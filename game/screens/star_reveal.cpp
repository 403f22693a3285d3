/*
 * Plays a level's result as a timeline on one clock. OnEnable reads the stars earned and resets
 * the run; Update advances time_ and hands it to PlaceStars, which pops the stars in turn, and
 * then to PlaceFlights, which sends the flyers to the total. notesPlayed_ and landed_ keep
 * one-time events from repeating, and Finish sets the resting state. The level's score must be in
 * Settings before this object is enabled, since it is read just there.
 */
#include "game/screens/star_reveal.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/state/settings.h"
#include "platform/audio/audio_source.h"
#include "platform/core/easing.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace ideora {
namespace {

Vec2 Centre(Rect r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

// A screen point in reference pixels from the centre of `child`'s parent,
// what an anchoredPosition means for a child anchored and pivoted at its centre.
Vec2 InParentOf(const RectTransform& child, Vec2 screen, float scale) {
  const Transform* parent = child.transform().parent();
  const RectTransform* space = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
  const Vec2 origin = space ? Centre(space->ScreenRect()) : Vec2{0, 0};
  // Dividing by the scale turns screen pixels into reference pixels: 300 pixels from the centre at
  // scale 2 are 150.
  return (screen - origin) * (1 / scale);
}

}  // namespace

void StarReveal::Fields(FieldVisitor& v) {
  v.Field("Stars", Stars);
  v.Field("EmptyStars", EmptyStars);
  v.Field("Star1", Star1);
  v.Field("Star2", Star2);
  v.Field("Star3", Star3);
  v.Field("Fly1", Fly1);
  v.Field("Fly2", Fly2);
  v.Field("Fly3", Fly3);
  v.Field("TotalIcon", TotalIcon);
  v.Field("TotalLabel", TotalLabel);
  v.Field("Note1", Note1);
  v.Field("Note2", Note2);
  v.Field("Note3", Note3);
  v.Field("firstStar", firstStar);
  v.Field("starInterval", starInterval);
  v.Field("popSeconds", popSeconds);
  v.Field("flyAfter", flyAfter);
  v.Field("flyInterval", flyInterval);
  v.Field("flySeconds", flySeconds);
  v.Field("pulseSeconds", pulseSeconds);
}

std::array<RectTransform*, 3> StarReveal::stars() const { return {Star1.get(), Star2.get(), Star3.get()}; }
std::array<RectTransform*, 3> StarReveal::flyers() const { return {Fly1.get(), Fly2.get(), Fly3.get()}; }
std::array<AudioSource*, 3> StarReveal::notes() const { return {Note1.get(), Note2.get(), Note3.get()}; }

// Flights are timed from the last earned star, not from their own: with three stars, the first
// leaves once the third has popped and flyAfter has passed, the others flyInterval apart. The max
// keeps the index at 0 when nothing was earned.
float StarReveal::FlightAt(int star) const {
  return StarAt(std::max(earned_ - 1, 0)) + popSeconds + flyAfter + static_cast<float>(star) * flyInterval;
}

// The last flyer's landing plus the time the total needs to settle.
float StarReveal::EndsAt() const {
  if (earned_ == 0) return 0;
  return FlightAt(earned_ - 1) + flySeconds + pulseSeconds;
}

// The authored sizes are the animations' full sizes; everything that plays
// starts hidden, at size 0.
void StarReveal::Awake() {
  // Colour and sizes are taken before anything is hidden; read after the loops below, the sizes
  // would be 0 and the stars could not grow back.
  if (Stars) starsColor_ = Stars->color();
  for (int i = 0; i < 3; ++i) {
    if (RectTransform* s = stars()[i]) starSize_[i] = s->sizeDelta();
    if (RectTransform* f = flyers()[i]) flySize_[i] = f->sizeDelta();
  }
  if (TotalIcon) iconSize_ = TotalIcon->sizeDelta();
  for (RectTransform* r : stars())
    if (r) r->SetSizeDelta({0, 0});
  for (RectTransform* r : flyers())
    if (r) r->SetSizeDelta({0, 0});
}

void StarReveal::OnEnable() {
  const Settings& settings = *Settings::control;
  const std::int32_t level = settings.SelectedLevel;
  // Stays 0 for a level outside the progress array; the clamp also turns the negative entries of
  // unsolved levels into 0.
  earned_ = 0;
  if (level >= 1 && level <= Settings::kLevelCount && static_cast<std::size_t>(level) <= settings.leveldata.size())
    earned_ = std::clamp(settings.leveldata[level - 1], 0, 3);
  std::int32_t total = 0;
  const std::size_t levels = std::min<std::size_t>(Settings::kLevelCount, settings.leveldata.size());
  for (std::size_t i = 0; i < levels; ++i) total += std::clamp(settings.leveldata[i], 0, 3);
  // The stored total already includes this level, so its stars are taken off to be counted back in
  // as they land: entries 3, -1 and 2 make 5, and with 2 earned here the label starts at 3.
  totalBefore_ = total - earned_;
  time_ = 0;
  landed_ = 0;
  notesPlayed_ = 0;
  flightsPlaced_ = false;
  playing_ = true;
  if (Stars) Stars->SetColor(starsColor_.WithAlpha(0));
  if (EmptyStars) EmptyStars->SetColor(EmptyStars->color().WithAlpha(1));
  for (RectTransform* r : stars())
    if (r) r->SetSizeDelta({0, 0});
  for (RectTransform* r : flyers())
    if (r) r->SetSizeDelta({0, 0});
  if (TotalLabel) TotalLabel->SetText(std::to_string(totalBefore_));
  if (TotalIcon) TotalIcon->SetSizeDelta(iconSize_);
  // Without stars there is nothing to play, so the resting state is set at once and Update returns
  // early.
  if (earned_ == 0) Finish();
}

void StarReveal::Update() {
  if (!playing_) return;
  time_ += engine().time().deltaTime;
  PlaceStars(time_);
  PlaceFlights(time_);
  // Checked after placing, so a long frame that passes the end still plays its due notes before
  // Finish.
  if (time_ >= EndsAt()) Finish();
}

void StarReveal::PlaceStars(float t) {
  for (int i = 0; i < earned_; ++i) {
    const float local = t - StarAt(i);
    if (local < 0) continue;
    // The easing overshoots, so a star grows a little past its full size before it settles.
    if (RectTransform* r = stars()[i]) r->SetSizeDelta(starSize_[i] * EaseOutBack(local / popSeconds));
    // Lets a star's note start once, in order. The count moves on with sound disabled too, so
    // enabling it midway does not replay earlier notes.
    if (notesPlayed_ == i) {
      ++notesPlayed_;
      if (Settings::control->IsSoundEnable)
        if (AudioSource* note = notes()[i]) note->Play();
    }
  }
}

// Where the flights go is read from the laid-out panel when they start, so
// any screen shape sends them to the total.
void StarReveal::StartFlights() {
  // Set before the early returns, so the measuring is tried once per run even when it cannot be
  // done.
  flightsPlaced_ = true;
  if (TotalIcon) {
    const RectTransform* first = flyers()[0];
    const RectTransform* slot = stars()[0];
    if (!first || !slot || starSize_[0].x <= 0) return;
    // Screen pixels per reference pixel, from the first star: 180 wide on screen at an authored 90
    // gives 2. Flights start after that star has popped, as it is hidden at size 0 before.
    const float scale = slot->ScreenRect().width / starSize_[0].x;
    // Written as a negation so that NaN is refused along with zero and below.
    if (!(scale > 0)) return;
    // Start and end points are both measured in the first flyer's parent, so the flyers need to
    // share that parent for their paths to fit.
    flyTo_ = InParentOf(*first, Centre(TotalIcon->ScreenRect()), scale);
    for (int i = 0; i < 3; ++i)
      if (const RectTransform* s = stars()[i]) flyFrom_[i] = InParentOf(*first, Centre(s->ScreenRect()), scale);
  }
}

void StarReveal::PlaceFlights(float t) {
  if (t < FlightAt(0)) return;
  if (!flightsPlaced_) StartFlights();
  for (int i = 0; i < earned_; ++i) {
    RectTransform* fly = flyers()[i];
    // Share of this star's flight that has passed: below 0 it has not left, from 1 on it has
    // landed.
    const float u = (t - FlightAt(i)) / flySeconds;
    if (u < 0) continue;
    if (u >= 1) {
      if (fly) fly->SetSizeDelta({0, 0});
      // Raises the total once per star, in order: from 3 with two earned, the label goes to 4 and
      // then 5.
      if (landed_ == i) {
        ++landed_;
        if (TotalLabel) TotalLabel->SetText(std::to_string(totalBefore_ + landed_));
      }
      continue;
    }
    // Tested after the landing above, so a star without a flyer still adds to the total.
    if (!fly) continue;
    const float along = EaseInOutCubic(u);
    // A little arc upwards on the way, and the star shrinks to the icon's size.
    const Vec2 straight = flyFrom_[i] + (flyTo_ - flyFrom_[i]) * along;
    // The sine is 0 at both ends and 1 halfway, so the arc peaks 60 above the straight line at u =
    // 0.5.
    fly->SetAnchoredPosition({straight.x, straight.y + 60 * std::sin(3.14159265f * u)});
    // For a flyer 90 wide and an icon 45 wide this is 0.5, so at along = 0.5 the flyer is drawn at
    // 0.75 of its size. A width of 0 on either side leaves the size unchanged.
    const float shrink = flySize_[i].x > 0 && iconSize_.x > 0 ? iconSize_.x / flySize_[i].x : 1;
    fly->SetSizeDelta(flySize_[i] * (1 + (shrink - 1) * along));
  }
  // The total swells as a star lands and settles back.
  if (TotalIcon && landed_ > 0) {
    // Counted from the latest landing, so another star restarts the swell: 1.35 times the size at
    // touchdown, back to 1 after pulseSeconds.
    const float since = t - (FlightAt(landed_ - 1) + flySeconds);
    const float swell = since < pulseSeconds ? 0.35f * (1 - since / pulseSeconds) : 0;
    TotalIcon->SetSizeDelta(iconSize_ * (1 + swell));
  }
}

// Everything at rest: the result picture as the scoring set it, the total
// with this level's stars, nothing that moves.
void StarReveal::Finish() {
  // Update does nothing from here until OnEnable starts a new run.
  playing_ = false;
  if (Stars) Stars->SetColor(starsColor_);
  if (EmptyStars) EmptyStars->SetColor(EmptyStars->color().WithAlpha(0));
  for (RectTransform* r : stars())
    if (r) r->SetSizeDelta({0, 0});
  for (RectTransform* r : flyers())
    if (r) r->SetSizeDelta({0, 0});
  if (TotalIcon) TotalIcon->SetSizeDelta(iconSize_);
  // Set outright, so the label is right even when flights were cut short or never ran.
  landed_ = earned_;
  if (TotalLabel) TotalLabel->SetText(std::to_string(totalBefore_ + earned_));
}

}  // namespace ideora
