// The line levels' words: every row exists in every language and is its own
// translation, and a row outside the table is refused.
#include <gmock/gmock.h>

#include <set>

#include "game/text/line_level_words.h"

namespace ideora::testing {
namespace {

TEST(LineLevelWordsTest, EveryRowIsTranslatedIntoEveryLanguage) {
  for (int row = 0; row < kLineWordRows; ++row) {
    std::set<std::string_view> texts;
    for (int l = 0; l < kLanguageCount; ++l) {
      const auto text = LineWordRow(static_cast<Language>(l), row);
      ASSERT_TRUE(text) << "row " << row << " language " << l;
      EXPECT_FALSE(text->empty()) << "row " << row << " language " << l;
      texts.insert(*text);
    }
    // The two Chinese scripts may share a word; no other language copies another.
    EXPECT_GE(texts.size(), static_cast<size_t>(kLanguageCount - 1)) << "row " << row;
  }
  EXPECT_EQ(LineWordRow(Language::German, static_cast<int>(LineWords::LevelFailed)), "Level nicht geschafft");
  EXPECT_FALSE(LineWordRow(Language::English, -1));
  EXPECT_FALSE(LineWordRow(Language::English, kLineWordRows));
}

}  // namespace
}  // namespace ideora::testing
