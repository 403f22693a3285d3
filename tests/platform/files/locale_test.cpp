/*
 * Checks how locale names are split into parts and which locales the environment yields. The
 * Describe helpers turn a result into text such as "zh|TW|Hant", so a table row can hold the
 * expected value as a plain string and a failure prints all the fields. PreferredLocales depends
 * on environment variables, so its test sets them anew for each row before calling it.
 */
#include "platform/files/locale.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/platform/files/scoped_env.h"

namespace ideora {
namespace {

using files_test::ScopedEnv;

// An empty part keeps its bar: a language and a script without a country give "zh||Hans", which
// cannot be mistaken for a country. No locale at all gives "none".
std::string Describe(const std::optional<Locale>& l) {
  if (!l) return "none";
  return l->language + "|" + l->country + "|" + l->script;
}

std::string Describe(const std::vector<Locale>& list) {
  std::string out;
  for (const Locale& l : list) out += (out.empty() ? "" : " ") + Describe(l);
  return out;
}

TEST(LocaleTest, ParsesPosixAndTagStyleNames) {
  const struct {
    const char* text;
    const char* expected;  // language|country|script
  } cases[] = {
      {"zh_TW.UTF-8", "zh|TW|"},
      {"pt_BR@euro", "pt|BR|"},
      {"de_DE.UTF-8@euro", "de|DE|"},
      {"zh-Hans", "zh||Hans"},
      {"zh_Hant_TW", "zh|TW|Hant"},
      {"zh-hant-tw", "zh|TW|Hant"},
      {"EN_us", "en|US|"},
      {"es-419", "es|419|"},
      {"ja", "ja||"},
      {"fil_PH", "fil|PH|"},
      {"ca_ES_valencia", "ca|ES|"},
      {"C", "none"},
      {"C.UTF-8", "none"},
      {"POSIX", "none"},
      {"", "none"},
      {"_US", "none"},
      {"12_AB", "none"},
  };
  for (const auto& c : cases) EXPECT_EQ(Describe(ParseLocale(c.text)), c.expected) << "'" << c.text << "'";
}

TEST(LocaleTest, PreferredLocalesListSdlThenTheLocaleVariables) {
  using S = std::optional<std::string>;
  const struct {
    const char* name;
    S hint, language, lcAll, lcMessages, lang;
    const char* expected;
  } cases[] = {
      {"the hint first, then LC_ALL, LC_MESSAGES and LANG", "zh_TW,ko", std::nullopt, "fr_FR.UTF-8",
       "pt_BR.UTF-8", "C.UTF-8", "zh|TW| ko|| fr|FR| pt|BR|"},
      {"LANG=C.UTF-8 alone lists nothing", std::nullopt, std::nullopt, std::nullopt, std::nullopt, "C.UTF-8", ""},
      {"what SDL and LANG both name is listed once", std::nullopt, std::nullopt, std::nullopt, std::nullopt,
       "de_DE.UTF-8", "de|DE|"},
      {"LANGUAGE reaches the list through SDL", std::nullopt, "ja:en", std::nullopt, std::nullopt, "ko_KR.UTF-8",
       "ko|KR| ja|| en||"},
  };
  // All five variables are set for each row, nullopt included, so none is left to the machine
  // running the test. In the first row LANG=C.UTF-8 adds nothing, which leaves four locales from
  // the other three settings.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedEnv env;
    env.Set("SDL_PREFERRED_LOCALES", c.hint);
    env.Set("LANGUAGE", c.language);
    env.Set("LC_ALL", c.lcAll);
    env.Set("LC_MESSAGES", c.lcMessages);
    env.Set("LANG", c.lang);
    EXPECT_EQ(Describe(PreferredLocales()), c.expected);
  }
}

}  // namespace
}  // namespace ideora
