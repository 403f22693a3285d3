// Which text a language gets: its own, a broader tag's, English, or the only
// one there is.
#include <gtest/gtest.h>

#include "platform/ui/localized_text.h"

namespace ideora {
namespace {

TEST(LocalizedText, PicksTheLanguageThenABroaderTagThenEnglishThenAnyText) {
  LocalizedText text;
  text.Set("en", "Skip");
  text.Set("fr", "Passer");
  text.Set("zh-Hant", "跳過");
  text.Set("pt", "Pular");
  text.Set("pt-PT", "Saltar");
  struct Case {
    const char* language;
    const char* expected;
  };
  for (const Case c : {
           Case{"fr", "Passer"},
           {"FR", "Passer"},             // tags match whatever their case
           {"fr-CA", "Passer"},          // a region without a text of its own: the language's
           {"fr_CA.UTF-8", "Passer"},
           {"pt-PT", "Saltar"},          // a region with its own text
           {"pt-BR", "Pular"},
           {"zh-Hant", "跳過"},
           {"zh_hant", "跳過"},
           {"zh-Hans", "Skip"},          // never the other script: English
           {"zh", "Skip"},
           {"de", "Skip"},               // a language the file lacks: English
           {"", "Skip"},
       }) {
    EXPECT_EQ(text.In(c.language), c.expected) << c.language;
  }

  text.Set("FR", "Suivant");
  EXPECT_EQ(text.In("fr"), "Suivant") << "a text given again for a tag replaces the first";

  LocalizedText noEnglish;
  noEnglish.Set("ja", "広告");
  noEnglish.Set("ko", "광고");
  EXPECT_EQ(noEnglish.In("ko"), "광고");
  EXPECT_EQ(noEnglish.In("de"), "広告") << "without English, the first text given";
  EXPECT_EQ(LocalizedText("AD").In("ru"), "AD") << "one text for every language";
  EXPECT_EQ(LocalizedText().In("en"), "");
  EXPECT_TRUE(LocalizedText().empty());
}

}  // namespace
}  // namespace ideora
