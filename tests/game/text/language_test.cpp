// Which language's texts the player gets: the Chinese variants, the nine
// other languages by code, English for the rest, and IDEORA_LANG first.
#include "game/text/language.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/text_language.h"
#include "tests/platform/files/scoped_env.h"

namespace ideora {
namespace {

using files_test::ScopedEnv;

// A function that returns a value cannot use ASSERT_TRUE, so a text that does not parse is
// reported and a default Locale is returned; the caller's check then runs on that default.
Locale Parsed(const char* text) {
  const std::optional<Locale> locale = ParseLocale(text);
  EXPECT_TRUE(locale) << text;
  return locale.value_or(Locale{});
}

TEST(LanguageTest, LocalesPickTheirTable) {
  // For Chinese the script decides when it is given, as in zh_Hant_CN. Without one, TW, HK and MO
  // mean Traditional, and another region or none, as in zh_US or zh, means Simplified. For the
  // other languages the region, the encoding and a modifier such as @euro make no difference.
  const struct {
    const char* locale;
    Language expected;
  } cases[] = {
      {"zh", Language::SimplifiedChinese},
      {"zh_CN.UTF-8", Language::SimplifiedChinese},
      {"zh_SG", Language::SimplifiedChinese},
      {"zh-Hans", Language::SimplifiedChinese},
      {"zh_US", Language::SimplifiedChinese},
      {"zh_Hans_HK", Language::SimplifiedChinese},  // the script outranks the region
      {"zh_TW.UTF-8", Language::TraditionalChinese},
      {"zh_HK", Language::TraditionalChinese},
      {"zh_MO", Language::TraditionalChinese},
      {"zh-Hant", Language::TraditionalChinese},
      {"zh_Hant_CN", Language::TraditionalChinese},
      {"fr_CA", Language::French},
      {"de_AT.UTF-8@euro", Language::German},
      {"it", Language::Italian},
      {"ja_JP", Language::Japanese},
      {"ko_KR", Language::Korean},
      {"pt_BR", Language::Portuguese},
      {"ru_RU", Language::Russian},
      {"es-419", Language::Spanish},
      {"en_GB", Language::English},
      {"nl_NL", Language::English},
      {"fil_PH", Language::English},
      {"ar", Language::English},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LanguageOfLocale(Parsed(c.locale)), c.expected) << c.locale;
  }
}

TEST(LanguageTest, TheMostPreferredLocaleDecidesEvenWhenItHasNoTable) {
  EXPECT_EQ(ChooseLanguage({}), Language::English);
  EXPECT_EQ(ChooseLanguage({Parsed("ja"), Parsed("fr")}), Language::Japanese);
  // French has a table, but Dutch stands first and has none, so the answer is English; the list is
  // not searched for the first language with a table.
  EXPECT_EQ(ChooseLanguage({Parsed("nl"), Parsed("fr")}), Language::English);
}

// The sources are tried in the order IDEORA_LANG, SDL_PREFERRED_LOCALES, LC_ALL. A source that
// names no language hands over to the next: with IDEORA_LANG at "C" and the SDL list at "ko",
// Korean is chosen.
TEST(LanguageTest, SystemLanguageTriesIdeoraLangThenTheSystem) {
  using S = std::optional<std::string>;
  const struct {
    const char* name;
    // nullopt stands for a variable that is not set, which is not the same as one set to "C".
    S ideoraLang, sdlHint, lcAll, lang;
    Language expected;
  } cases[] = {
      {"IDEORA_LANG outranks everything", "zh-Hant", "ko", "fr_FR.UTF-8", "de_DE.UTF-8",
       Language::TraditionalChinese},
      {"an IDEORA_LANG naming no language is passed over", "C", "ko", std::nullopt, "C.UTF-8", Language::Korean},
      {"SDL's preferred locales before LC_ALL", std::nullopt, "ru", "fr_FR.UTF-8", "C.UTF-8", Language::Russian},
      {"LC_ALL when SDL lists nothing", std::nullopt, std::nullopt, "pt_BR.UTF-8", "C.UTF-8",
       Language::Portuguese},
      {"nothing named at all is English", std::nullopt, std::nullopt, std::nullopt, "C.UTF-8", Language::English},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedEnv env;
    env.Set("IDEORA_LANG", c.ideoraLang);
    env.Set("SDL_PREFERRED_LOCALES", c.sdlHint);
    // LANGUAGE and LC_MESSAGES have no column in the table. They are cleared in each case so that
    // a value from the host cannot slip in between the sources under test.
    env.Set("LANGUAGE", std::nullopt);
    env.Set("LC_ALL", c.lcAll);
    env.Set("LC_MESSAGES", std::nullopt);
    // LANG has a value in each case; "C.UTF-8" is the one that names no language, so the last case
    // ends at English.
    env.Set("LANG", c.lang);
    EXPECT_EQ(SystemLanguage(), c.expected);
  }
}

TEST(LanguageTest, CodesNameTheirLanguageAndItsTextFace) {
  for (int i = 0; i < kLanguageCount; ++i) {
    const auto language = static_cast<Language>(i);
    // ParseLocale is given a C string, so the code is copied into a std::string, whose c_str() is
    // sure to end in a zero.
    const std::string code(LanguageCode(language));
    // A round trip: the code, read as a locale, must lead back to the language it came from. "zh"
    // alone could not do this for Traditional Chinese, since it reads as Simplified.
    EXPECT_EQ(LanguageOfLocale(Parsed(code.c_str())), language) << code;
  }
  // Faces of the CJK collection: Japanese, Korean, Simplified, Traditional.
  EXPECT_EQ(FontFaceForLanguage(LanguageCode(Language::Japanese)), 0);
  // The faces share code points for many characters whose shapes differ by region, so a wrong
  // index would still draw readable text, only in another region's forms.
  EXPECT_EQ(FontFaceForLanguage(LanguageCode(Language::Korean)), 1);
  EXPECT_EQ(FontFaceForLanguage(LanguageCode(Language::SimplifiedChinese)), 2);
  EXPECT_EQ(FontFaceForLanguage(LanguageCode(Language::TraditionalChinese)), 3);
}

}  // namespace
}  // namespace ideora
