#pragma once
// The completed panel's stars, shown as a win deserves: as the panel opens,
// the earned stars appear one by one with a small bounce and a rising note
// each, then fly one after another to the game's star total, which counts up
// as each arrives. The panel's result picture (`Stars`, the sprite the
// scoring chose) stands hidden behind them while they play and is what
// remains once they end; from then on nothing moves, so the screen is idle.
//
// It reads what the scoring stored: the level's entry in the progress, and
// the stars of every drawing level for the total.
#include <array>
#include <cstdint>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace ideora {

class AudioSource;
class Image;
class RectTransform;
class Text;

class StarReveal final : public ComponentOf<StarReveal> {
 public:
  static constexpr const char* kTypeName = "StarReveal";

  void Fields(FieldVisitor& v) override;
  void Awake() override;
  // The panel opened: the reveal starts over.
  void OnEnable() override;
  void Update() override;

  // Seconds of game time from the panel's opening.
  float StarAt(int star) const { return firstStar + static_cast<float>(star) * starInterval; }
  float FlightAt(int star) const;
  float EndsAt() const;
  bool playing() const { return playing_; }
  int earned() const { return earned_; }

  Ref<Image> Stars;             // the result picture, as the scoring set it
  Ref<Image> EmptyStars;        // three empty stars, under the ones that pop
  Ref<RectTransform> Star1, Star2, Star3;  // the gold stars in the order they are earned
  Ref<RectTransform> Fly1, Fly2, Fly3;     // their copies that fly to the total
  Ref<RectTransform> TotalIcon;            // where they fly; it pulses as each lands
  Ref<Text> TotalLabel;                    // the game's star total
  Ref<AudioSource> Note1, Note2, Note3;    // one rising note per star
  float firstStar = 0.35f;     // seconds before the first star
  float starInterval = 0.4f;   // seconds between stars
  float popSeconds = 0.3f;     // a star's bounce
  float flyAfter = 0.45f;      // seconds from the last bounce to the first flight
  float flyInterval = 0.12f;   // seconds between flights
  float flySeconds = 0.5f;     // one flight
  float pulseSeconds = 0.2f;   // the total's pulse at a landing

 private:
  void Finish();
  void PlaceStars(float t);
  void PlaceFlights(float t);
  void StartFlights();

  std::array<RectTransform*, 3> stars() const;
  std::array<RectTransform*, 3> flyers() const;
  std::array<AudioSource*, 3> notes() const;

  bool playing_ = false;
  float time_ = 0;     // seconds since the panel opened
  int earned_ = 0;     // 0..3
  int landed_ = 0;     // flights that reached the total
  int notesPlayed_ = 0;
  bool flightsPlaced_ = false;
  std::int32_t totalBefore_ = 0;  // the total without this level's stars
  Color starsColor_{};            // the result picture's own tint
  std::array<Vec2, 3> starSize_{};   // authored sizes, reference pixels
  std::array<Vec2, 3> flySize_{};
  std::array<Vec2, 3> flyFrom_{};    // the flights' ends, reference pixels in the flyers' parent
  Vec2 flyTo_{};
  Vec2 iconSize_{};
};

}  // namespace ideora
