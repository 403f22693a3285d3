#pragma once
// The languages the game's texts exist in, and which one the player gets.
// There is no language setting of the game's own: the system decides, and an
// unlisted language falls back to English.
#include <optional>
#include <string_view>
#include <vector>

#include "platform/files/locale.h"

namespace ideora {

// Also the column order of the text tables.
enum class Language {
  English,
  SimplifiedChinese,
  TraditionalChinese,
  French,
  German,
  Italian,
  Japanese,
  Korean,
  Portuguese,
  Russian,
  Spanish,
};
inline constexpr int kLanguageCount = 11;

// Chinese follows its script, else its region (Taiwan, Hong Kong and Macau
// write traditional characters; mainland China, Singapore and a bare "zh"
// simplified). Any language without a table of its own is English.
Language LanguageOfLocale(const Locale& locale);

// The most preferred locale decides; an empty list is English.
Language ChooseLanguage(const std::vector<Locale>& preferred);

// IDEORA_LANG ("fr", "zh-Hant", "ja_JP.UTF-8") when it names a language, then
// the system's preferred locales. Read afresh at every call, so a change of
// either shows at the next lookup.
Language SystemLanguage();

// A tag that names the language: "en", "zh-Hans", "zh-Hant", "fr", ... It
// parses back to the same language, and the text face choice understands it.
std::string_view LanguageCode(Language language);

}  // namespace ideora
