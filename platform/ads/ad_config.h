#pragma once
// How the local ad network behaves: read from one file under assets/, then
// the IDEORA_ADS environment variable may override it for tests and players.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/localized_text.h"

namespace ideora {

enum class AdFill { Always, Never, EveryOther };

// One piece of house content: a sprite shown by name (may be missing) and a
// tip in the player's language.
struct HouseAd {
  std::string sprite;
  LocalizedText tip;
};

struct AdConfig {
  bool enabled = true;  // off: nothing ever loads, is ready or is drawn
  std::string bannerUnitId = "house-banner";
  std::string interstitialUnitId = "house-interstitial";
  std::string rewardedPlacement = "rewardedVideo";
  double loadDelaySeconds = 1.0;
  AdFill fill = AdFill::Always;
  double closeButtonDelaySeconds = 2.0;  // interstitial
  double videoSeconds = 5.0;             // rewarded countdown
  std::vector<HouseAd> houseAds;         // what the ads show, in turn
  // The overlay's own words; the file gives them in every language.
  LocalizedText adTag{"AD"};               // marks the banner and the interstitial as ads
  LocalizedText skipButton{"Skip >>"};     // ends the rewarded video early
};

// Reads `path` (missing keys keep their defaults). A missing file gives the
// defaults; a broken one, or one with a setting outside its range (delays of
// 0 to 30 s for a load and 0 to 10 s for the close button, a video of 1 to
// 60 s, texts of at most 200 bytes, at most 64 house ads), gives them too and
// sets `problem` to one line saying so. A text (a tip, "adTag", "skipButton")
// is either one string for every language or an object of language tag to
// string: {"en": "AD", "fr": "PUB"}.
AdConfig ReadAdConfig(const std::string& path, std::string* problem);

// Applies one IDEORA_ADS value: off, instant, slow or fail. False for
// anything else (the config is left as it was).
bool ApplyAdMode(AdConfig& config, std::string_view mode);

// The assets' ads.json, then IDEORA_ADS if it is set. Problems go to `problem`.
AdConfig LoadAdConfig(const std::string& assetsDir, std::string* problem);

}  // namespace ideora
