/*
 * Builds the list of preferred locales from SDL and then from environment variables, turning each
 * text into a Locale with ParseLocale. AddOnce drops texts that did not parse and repeats, so the
 * first mention fixes a locale's rank. The letter helpers give every field one casing, which lets
 * plain equality find the duplicates.
 */
#include "platform/files/locale.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace ideora {
namespace {

// ASCII only, unlike std::isalpha, whose answer depends on the C locale and which must not be
// given a negative char.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// True for an empty text, so callers check the size as well.
bool All(std::string_view s, bool (*test)(char)) { return std::all_of(s.begin(), s.end(), test); }

std::string Cased(std::string_view s, char (*first)(char), char (*rest)(char)) {
  std::string out(s);
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = i == 0 ? first(out[i]) : rest(out[i]);
  return out;
}

// Parts between '_' or '-'; always at least one, perhaps empty.
std::vector<std::string_view> Split(std::string_view text) {
  std::vector<std::string_view> parts;
  for (;;) {
    const std::size_t cut = text.find_first_of("_-");
    // Without a separator `cut` is npos and substr takes all that is left. "zh__TW" gives "zh", ""
    // and "TW".
    parts.push_back(text.substr(0, cut));
    if (cut == std::string_view::npos) return parts;
    text.remove_prefix(cut + 1);
  }
}

void AddOnce(std::vector<Locale>& list, std::optional<Locale> locale) {
  // All three fields count: "zh_TW" and "zh_Hant_TW" are different entries, while "pt-br" and
  // "pt_BR" are the same.
  if (locale && std::find(list.begin(), list.end(), *locale) == list.end()) list.push_back(std::move(*locale));
}

}  // namespace

std::optional<Locale> ParseLocale(std::string_view text) {
  text = text.substr(0, text.find_first_of(".@"));
  const std::vector<std::string_view> parts = Split(text);
  const std::string_view language = parts.front();
  // "C" and "POSIX" fail here: one letter, five letters.
  if (language.size() < 2 || language.size() > 3 || !All(language, IsLetter)) return std::nullopt;
  Locale locale{Cased(language, Lower, Lower), "", ""};
  // Parts are told apart by shape, not position, and the first of each kind wins. In "zh_Hant_TW",
  // four letters make "Hant" the script and two make "TW" the country; in "es-419" the three
  // digits are the country.
  for (std::size_t i = 1; i < parts.size(); ++i) {
    const std::string_view part = parts[i];
    const bool isScript = part.size() == 4 && All(part, IsLetter);
    const bool isCountry = (part.size() == 2 && All(part, IsLetter)) || (part.size() == 3 && All(part, IsDigit));
    // Variants and extensions change nothing.
    if (isScript && locale.script.empty()) {
      locale.script = Cased(part, Upper, Lower);
    } else if (isCountry && locale.country.empty()) {
      locale.country = Cased(part, Upper, Upper);
    }
  }
  return locale;
}

std::vector<Locale> PreferredLocales() {
  std::vector<Locale> list;
  if (SDL_Locale* sdl = SDL_GetPreferredLocales()) {
    // An entry with a null language ends the array. The texts are copied before the single
    // SDL_free releases it.
    for (const SDL_Locale* l = sdl; l->language; ++l) {
      std::string text = l->language;
      if (l->country) text += std::string("_") + l->country;
      AddOnce(list, ParseLocale(text));
    }
    SDL_free(sdl);
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    // An unset variable is skipped here; an empty one or "C" yields nullopt, which AddOnce
    // ignores.
    if (const char* value = std::getenv(name)) AddOnce(list, ParseLocale(value));
  }
  return list;
}

}  // namespace ideora
