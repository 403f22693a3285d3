/*
 * Builds the ad settings in layers: built-in defaults, then `ads.json` from the assets folder,
 * then the `IDEORA_ADS` mode, which therefore wins over the file. The file counts as a whole or
 * not at all: its values go into a copy that is returned only when every one has parsed and passed
 * the range checks. Failures do not leave as exceptions from the parsing step; they become a
 * message in `problem`, which may be null, and the defaults are used.
 */
#include "platform/ads/ad_config.h"

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "platform/core/quote_input.h"
#include "platform/files/file_ops.h"

namespace ideora {
namespace {

// The match is exact, so "Always" or "every-other" gives nullopt, which the caller turns into a
// rejected file.
std::optional<AdFill> ParseFill(std::string_view text) {
  if (text == "always") return AdFill::Always;
  if (text == "never") return AdFill::Never;
  if (text == "every other") return AdFill::EveryOther;
  return std::nullopt;
}

// A string is the text of every language; an object gives one per language tag.
LocalizedText TextOf(const nlohmann::json& j, const std::string& what) {
  if (j.is_string()) return LocalizedText(j.get<std::string>());
  // An empty object is refused too, since it would leave no text for any language.
  if (!j.is_object() || j.empty())
    throw std::invalid_argument(what + " is neither a text nor an object of a text per language");
  LocalizedText text;
  for (const auto& [language, words] : j.items()) {
    if (!words.is_string()) throw std::invalid_argument(what + " in '" + language + "' is not a text");
    text.Set(language, words.get<std::string>());
  }
  return text;
}

// The slow mode's loads: long enough to tap Next before one finishes.
constexpr double kSlowLoadSeconds = 6.0;

// What a file may set. A number that merely parses is not enough: a video
// of 1e300 seconds overflows its countdown, and a close button that comes
// after a day keeps the player behind the interstitial for good.
struct SecondsRange {
  const char* key;
  // A pointer to member lets one loop check every duration: `config.*member` reads the field this
  // row describes.
  double AdConfig::*member;
  double min, max;
};
// Both bounds are allowed values. A new duration setting needs a row here, or its value goes
// unchecked.
constexpr SecondsRange kSecondsRanges[] = {
    {"loadDelaySeconds", &AdConfig::loadDelaySeconds, 0, 30},
    {"closeButtonDelaySeconds", &AdConfig::closeButtonDelaySeconds, 0, 10},
    {"videoSeconds", &AdConfig::videoSeconds, 1, 60},
};
// Identifiers, sprite names and tips are short texts; a tip is drawn in one box.
constexpr std::size_t kMaxTextBytes = 200;
constexpr std::size_t kMaxHouseAds = 64;

// A stream prints 30 as "30" and 0.5 as "0.5", where std::to_string would pad both to six
// decimals.
std::string Seconds(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// Empty when every setting is within its range, else what is not.
std::string OutOfRange(const AdConfig& config) {
  for (const SecondsRange& range : kSecondsRanges) {
    const double value = config.*range.member;
    // Written as "not within" so that a NaN, which fails both comparisons, is refused as well. A
    // `videoSeconds` of 0.5 gives "videoSeconds 0.5 is outside 1 to 60 seconds".
    if (!(value >= range.min && value <= range.max))
      return std::string(range.key) + " " + Seconds(value) + " is outside " + Seconds(range.min) + " to " +
             Seconds(range.max) + " seconds";
  }
  const std::pair<const char*, const std::string*> ids[] = {{"bannerUnitId", &config.bannerUnitId},
                                                            {"interstitialUnitId", &config.interstitialUnitId},
                                                            {"rewardedPlacement", &config.rewardedPlacement}};
  // The ids are checked even when `enabled` is false, so an empty one rejects the file in that
  // case too.
  for (const auto& [key, id] : ids)
    if (id->empty() || id->size() > kMaxTextBytes)
      return std::string(key) + " must have 1 to " + std::to_string(kMaxTextBytes) + " bytes";
  if (config.houseAds.size() > kMaxHouseAds)
    return "houseAds holds " + std::to_string(config.houseAds.size()) + " ads, more than " +
           std::to_string(kMaxHouseAds);
  // The limit counts bytes, not characters: 70 Chinese characters take 210 bytes in UTF-8 and are
  // too long. An empty sprite or tip passes.
  for (const HouseAd& ad : config.houseAds)
    if (ad.sprite.size() > kMaxTextBytes || ad.tip.longestBytes() > kMaxTextBytes)
      return "a house ad's sprite or tip has more than " + std::to_string(kMaxTextBytes) + " bytes";
  for (const auto& [key, text] : {std::pair{"adTag", &config.adTag}, std::pair{"skipButton", &config.skipButton}})
    if (text->longestBytes() > kMaxTextBytes)
      return std::string(key) + " has more than " + std::to_string(kMaxTextBytes) + " bytes";
  return "";
}

}  // namespace

AdConfig ReadAdConfig(const std::string& path, std::string* problem) {
  AdConfig config;
  // 1 MiB, or 1,048,576 bytes, as the size limit for the read.
  constexpr std::size_t kLargestAdConfig = 1u << 20;
  std::string why;
  const auto text = ReadRegularTextFile(path, kLargestAdConfig, why);
  if (!text) {
    // No file: the defaults, silently; anything else in its place is said.
    if (problem && RealFileOps().Exists(path)) *problem = "ad config " + path + " cannot be read (" + why + "); default ads";
    return config;
  }
  // With exceptions switched off, malformed text yields a discarded value, which is not an object.
  // Broken JSON and a valid top-level array thus end in the same message below.
  const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  if (!j.is_object()) {
    if (problem) *problem = "ad config " + path + " is not a JSON object; default ads";
    return config;
  }
  // Work on a copy, so that a throw halfway through leaves `config` with its defaults for the
  // return in the catch block.
  AdConfig read = config;
  try {
    // `value` keeps the default when the key is absent, but throws when the key holds an
    // unsuitable type, such as a text for a number. The catch block then rejects the whole file.
    read.enabled = j.value("enabled", read.enabled);
    read.bannerUnitId = j.value("bannerUnitId", read.bannerUnitId);
    read.interstitialUnitId = j.value("interstitialUnitId", read.interstitialUnitId);
    read.rewardedPlacement = j.value("rewardedPlacement", read.rewardedPlacement);
    read.loadDelaySeconds = j.value("loadDelaySeconds", read.loadDelaySeconds);
    read.closeButtonDelaySeconds = j.value("closeButtonDelaySeconds", read.closeButtonDelaySeconds);
    read.videoSeconds = j.value("videoSeconds", read.videoSeconds);
    if (j.contains("houseAds")) {
      // A list in the file replaces the default ads instead of adding to them, so an empty list
      // leaves none.
      read.houseAds.clear();
      for (const auto& ad : j.at("houseAds")) {
        // Numbered from 1 for the message: with one ad already stored, the next is "tip of house
        // ad 2".
        const std::string what = "tip of house ad " + std::to_string(read.houseAds.size() + 1);
        read.houseAds.push_back({ad.value("sprite", std::string()),
                                 ad.contains("tip") ? TextOf(ad.at("tip"), what) : LocalizedText()});
      }
    }
    if (j.contains("adTag")) read.adTag = TextOf(j.at("adTag"), "adTag");
    if (j.contains("skipButton")) read.skipButton = TextOf(j.at("skipButton"), "skipButton");
    // A file without "fill" gets "always", whatever the default config holds.
    const std::string fill = j.value("fill", std::string("always"));
    const std::optional<AdFill> parsed = ParseFill(fill);
    if (!parsed) throw std::invalid_argument("fill " + QuoteInput(fill) + " is none of always, never, every other");
    read.fill = *parsed;
    // Runs last, once every field is in place, and turns a range message into the same failure
    // path as a parse error.
    if (const std::string why = OutOfRange(read); !why.empty()) throw std::invalid_argument(why);
  } catch (const std::exception& e) {
    if (problem) *problem = "ad config " + path + ": " + e.what() + "; default ads";
    return config;
  }
  return read;
}

// Changes only what the mode is about: "off" leaves the delay and fill alone, and "fail" keeps the
// configured load delay before the ad is refused. An unknown mode returns false with `config`
// untouched.
bool ApplyAdMode(AdConfig& config, std::string_view mode) {
  if (mode == "off") {
    config.enabled = false;
  } else if (mode == "instant") {
    config.enabled = true;
    config.loadDelaySeconds = 0;
    config.fill = AdFill::Always;
  } else if (mode == "slow") {
    config.enabled = true;
    // Set after the file's range checks have run; 6 seconds lies within the 0 to 30 allowed there.
    config.loadDelaySeconds = kSlowLoadSeconds;
    config.fill = AdFill::Always;
  } else if (mode == "fail") {
    config.enabled = true;
    config.fill = AdFill::Never;
  } else {
    return false;
  }
  return true;
}

AdConfig LoadAdConfig(const std::string& assetsDir, std::string* problem) {
  AdConfig config = ReadAdConfig(assetsDir + "/ads.json", problem);
  // An empty variable counts as unset. The mode also applies when the file was missing or
  // rejected, on top of the defaults.
  if (const char* mode = std::getenv("IDEORA_ADS"); mode && *mode) {
    if (!ApplyAdMode(config, mode) && problem)
      *problem = "IDEORA_ADS=" + QuoteInput(mode) + " is none of off, instant, slow, fail; ignored";
  }
  return config;
}

}  // namespace ideora
