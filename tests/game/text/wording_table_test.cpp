// The interface wording: spot rows of every language as translated, the rows
// that keep their quirks, and rows outside the table refused.
#include "game/text/wording_table.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string_view>

#include "tests/platform/files/scoped_env.h"

namespace ideora {
namespace {

using files_test::ScopedEnv;

TEST(WordingTableTest, SpotRowsReadAsTranslated) {
  // The texts are compared exactly, down to case and trailing spaces: French row 11 ends in a
  // space, and Italian row 12 starts with a small letter. Tidying a row in the table fails here.
  const struct {
    Language language;
    int row;
    std::string_view expected;
  } cases[] = {
      {Language::English, 6, "Select Level"},
      {Language::English, 10, "Watch a video to earn 1 hint?"},
      {Language::English, 12, "English"},
      {Language::English, 30, "Hint"},
      {Language::SimplifiedChinese, 9, "闯关成功"},
      {Language::SimplifiedChinese, 10, "观看视频来赚取一个提示?"},
      {Language::SimplifiedChinese, 19, "开始游戏"},
      {Language::TraditionalChinese, 6, "選擇關卡"},
      {Language::TraditionalChinese, 10, "觀看視频來賺取一個提示?"},
      {Language::TraditionalChinese, 11, "你赚取了"},
      {Language::French, 7, "achevé"},
      {Language::French, 11, "Vous avez gagné "},
      {Language::French, 30, "Allusion"},
      {Language::German, 6, "Wählen Stufe"},
      {Language::German, 12, "Deutsche"},
      {Language::German, 19, "Anfang"},
      {Language::Italian, 6, "Seleziona Livello"},
      {Language::Italian, 7, "Completed"},
      {Language::Italian, 8, "Level"},
      {Language::Italian, 9, "Level completed"},
      {Language::Italian, 10, "Guarda un video per guadagnare 1 suggerimento?"},
      {Language::Italian, 11, "You earned"},
      {Language::Italian, 12, "italiano"},
      {Language::Italian, 19, "Inizio"},
      {Language::Italian, 30, "Accenno"},
      {Language::Japanese, 9, "レベル完成した"},
      {Language::Japanese, 10, "ヒントを得るためにビデオを見る？"},
      {Language::Japanese, 12, "日本語"},
      {Language::Korean, 6, "택하다 무대"},
      {Language::Korean, 11, "너 벌다"},
      {Language::Korean, 19, "스타트"},
      {Language::Portuguese, 8, "nível"},
      {Language::Portuguese, 10, "Assista a um vídeo para ganhar 1 dica?"},
      {Language::Portuguese, 12, "Português"},
      {Language::Russian, 9, "уровень пройден"},
      {Language::Russian, 10, "Посмотрите видео, чтобы заработать 1 Подсказка?"},
      {Language::Russian, 30, "Подсказка"},
      {Language::Spanish, 6, "Selecto Nivel"},
      {Language::Spanish, 12, "Español"},
      {Language::Spanish, 19, "comienzo"},
  };
  for (const auto& c : cases) {
    // A row that is missing compares unequal to any text, so it is reported like a wrong
    // translation, with its language number and row.
    EXPECT_EQ(WordingRow(c.language, c.row), c.expected) << "language " << static_cast<int>(c.language) << " row "
                                                         << c.row;
  }
}

TEST(WordingTableTest, QuirksOfTheTranslationsSurvive) {
  // A number follows the French reward line on screen.
  EXPECT_EQ(WordingRow(Language::French, 11), "Vous avez gagn\u00e9 ");
  // Only the Japanese hint question ends in a full-width question mark.
  for (int i = 0; i < kLanguageCount; ++i) {
    const auto language = static_cast<Language>(i);
    // A missing row turns into an empty string, which ends in neither mark, so it fails below
    // instead of slipping through.
    const std::string_view question = WordingRow(language, 10).value_or("");
    // The two endings exclude each other. The full-width mark is three bytes in UTF-8, none of
    // them the ASCII "?", so a Japanese row with the plain mark fails, and so does another
    // language's row with the wide one.
    const std::string_view ending = language == Language::Japanese ? "\uff1f" : "?";
    EXPECT_TRUE(question.ends_with(ending)) << "language " << i << ": " << question;
  }
}

TEST(WordingTableTest, EveryLanguageHasTitleRowsAndRefusesRowsOutside) {
  for (int i = 0; i < kLanguageCount; ++i) {
    const auto language = static_cast<Language>(i);
    SCOPED_TRACE(i);
    // Rows 0 and 30 only have to exist and may be empty; row 29 must also hold text. Row 30 is the
    // last one, which makes 31 in the list below the first row outside.
    EXPECT_TRUE(WordingRow(language, 0));
    EXPECT_FALSE(WordingRow(language, 29).value_or("").empty());
    EXPECT_TRUE(WordingRow(language, 30));
    // The extremes are there for the bounds check: INT_MIN must not pass as a small index, nor
    // INT_MAX run past the end.
    for (int row : {-1, 31, INT_MIN, INT_MAX}) EXPECT_EQ(WordingRow(language, row), std::nullopt) << row;
  }
}

// One ScopedEnv serves the whole test, and the variables change between calls, so an answer kept
// from an earlier language would show at the next step.
TEST(WordingTableTest, TheSystemLanguageIsReadAtEveryCall) {
  ScopedEnv env;
  env.Set("IDEORA_LANG", "it_IT.UTF-8");
  // The region and encoding in "it_IT.UTF-8" do not matter. Row 6 is the one that tells Italian
  // from English, as row 9 is in English in the Italian column.
  EXPECT_EQ(text::Wording(6), "Seleziona Livello");
  EXPECT_EQ(text::Wording(9), "Level completed");
  env.Set("IDEORA_LANG", "zh");
  EXPECT_EQ(text::Wording(6), "\u9009\u62e9\u5173\u5361");  // 选择关卡
  env.Set("IDEORA_LANG", std::nullopt);
  // With IDEORA_LANG cleared, SDL's list is next, and Dutch has no table, so English is expected.
  // LC_ALL and LANG can stay as the host has them, because this list is tried before them.
  env.Set("SDL_PREFERRED_LOCALES", "nl_NL");
  env.Set("LANGUAGE", std::nullopt);
  // Row 12 holds the language's own name, so this one row shows which column was read.
  EXPECT_EQ(text::Wording(12), "English");
  // Rows outside the table give nullopt here too, on both sides, just as WordingRow does; the
  // caller has to handle a missing text.
  EXPECT_EQ(text::Wording(31), std::nullopt);
  EXPECT_EQ(text::Wording(-1), std::nullopt);
}

}  // namespace
}  // namespace ideora
