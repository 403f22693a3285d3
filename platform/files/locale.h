#pragma once
// The languages the player's system prefers, most preferred first.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ideora {

struct Locale {
  std::string language;  // lower case: "zh"
  std::string country;   // upper case, may be empty: "TW" (or a region number: "419")
  std::string script;    // title case, may be empty: "Hant"
  friend bool operator==(const Locale&, const Locale&) = default;
};

// SDL's preferred locales (from LANGUAGE and LANG, or the hint
// SDL_PREFERRED_LOCALES), then LC_ALL, LC_MESSAGES and LANG read here, since
// SDL lists nothing for LANG=C.UTF-8. Without duplicates; possibly empty.
std::vector<Locale> PreferredLocales();

// "zh_TW.UTF-8", "pt_BR@euro", "zh-Hans", "zh_Hant_TW", "en". The codeset and
// the modifier are dropped; "C", "POSIX" and anything without a language are
// nullopt.
std::optional<Locale> ParseLocale(std::string_view text);

}  // namespace ideora
