/*
 * Turns a locale into one of the game's languages and back into a tag. SystemLanguage takes the
 * environment override or the first preferred locale, and both end in LanguageOfLocale, which
 * handles Chinese apart and matches other languages by code.
 */
#include "game/text/language.h"

#include <array>
#include <cstdlib>

namespace ideora {
namespace {

struct NamedLanguage {
  std::string_view code;
  Language language;
};

// The Chinese tags carry their script, so no bare language code ever matches
// them: Chinese is decided apart, by script or region.
constexpr std::array<NamedLanguage, kLanguageCount> kCodes = {{
    {"en", Language::English},
    {"zh-Hans", Language::SimplifiedChinese},
    {"zh-Hant", Language::TraditionalChinese},
    {"fr", Language::French},
    {"de", Language::German},
    {"it", Language::Italian},
    {"ja", Language::Japanese},
    {"ko", Language::Korean},
    {"pt", Language::Portuguese},
    {"ru", Language::Russian},
    {"es", Language::Spanish},
}};

// Script is tested before region, so zh with Hant and CN is traditional.
Language ChineseOf(const Locale& locale) {
  if (locale.script == "Hant") return Language::TraditionalChinese;
  if (locale.script == "Hans") return Language::SimplifiedChinese;
  const std::string& region = locale.country;
  if (region == "TW" || region == "HK" || region == "MO") return Language::TraditionalChinese;
  return Language::SimplifiedChinese;
}

}  // namespace

Language LanguageOfLocale(const Locale& locale) {
  if (locale.language == "zh") return ChineseOf(locale);
  for (const NamedLanguage& named : kCodes) {
    if (locale.language == named.code) return named.language;
  }
  return Language::English;
}

Language ChooseLanguage(const std::vector<Locale>& preferred) {
  // Later entries are not tried: Dutch followed by French gives English.
  return preferred.empty() ? Language::English : LanguageOfLocale(preferred.front());
}

Language SystemLanguage() {
  if (const char* forced = std::getenv("IDEORA_LANG")) {
    // A value that fails to parse falls through to the system; one that parses but has no table
    // gives English at once.
    if (std::optional<Locale> locale = ParseLocale(forced)) return LanguageOfLocale(*locale);
  }
  return ChooseLanguage(PreferredLocales());
}

std::string_view LanguageCode(Language language) {
  for (const NamedLanguage& named : kCodes) {
    if (named.language == language) return named.code;
  }
  return "en";
}

}  // namespace ideora
