// The goal sentences: spot rows of every language as translated (the two
// Chinese rows in the other script among them), rows outside refused.
#include "game/text/goal_messages.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <utility>
#include <string_view>

#include "tests/platform/files/scoped_env.h"

namespace ideora {
namespace {

using files_test::ScopedEnv;

TEST(GoalMessagesTest, SpotRowsReadAsTranslated) {
  // The expected texts are views of string literals, which live as long as the program, so holding
  // them without a copy is fine.
  const struct {
    Language language;
    int row;
    std::string_view expected;
  } cases[] = {
      {Language::English, 0, "Make the ball into the cup"},
      {Language::English, 10, "Make the ball touch the ceiling"},
      {Language::SimplifiedChinese, 0, "让球进入杯中"},
      {Language::SimplifiedChinese, 4, "将两个球放入杯中"},
      {Language::SimplifiedChinese, 6, "让球碰到右墙"},
      {Language::TraditionalChinese, 2, "讓一個物體進入杯子裡"},
      {Language::TraditionalChinese, 4, "將兩個球放入杯中"},
      {Language::TraditionalChinese, 6, "讓球碰到右牆"},
      {Language::French, 2, "Placer un objet à l'intérieur de la coupe"},
      {Language::French, 8, "Soulever l'objet hors du sol"},
      {Language::German, 1, "Machen Sie den Ball berühren die linke Wand"},
      {Language::German, 9, "Machen Sie ein Objekt berühren den roten Bereich"},
      {Language::Italian, 0, "Fai la palla all'interno della tazza"},
      {Language::Italian, 9, "Lasciate che un oggetto colpisca l'area rossa"},
      {Language::Japanese, 2, "1つのオブジェクトをカップの中に置きます"},
      {Language::Japanese, 10, "ボールが天井に触れるようにする"},
      {Language::Korean, 3, "컵을 땅의 기울기 십시오"},
      {Language::Korean, 5, "공이 땅에 닿도록하십시오"},
      {Language::Portuguese, 3, "Incline o copo para tocar o chão"},
      {Language::Portuguese, 9, "Tornar um objeto tocar na área vermelha"},
      {Language::Russian, 0, "Пусть мяч в чашку"},
      {Language::Russian, 9, "Позвольте одному объекту коснуться красной области"},
      {Language::Spanish, 4, "Hacer dos bolas en la taza"},
      {Language::Spanish, 10, "Haga que la pelota toque el techo"},
  };
  for (const auto& c : cases) {
    // The result is compared as an optional, so a missing row fails the check instead of being
    // dereferenced. The language is printed as its number.
    EXPECT_EQ(GoalMessageRow(c.language, c.row), c.expected) << "language " << static_cast<int>(c.language)
                                                             << " row " << c.row;
  }
}

// Each column must be free of the other script's forms. A character that is missing from the pairs
// goes unnoticed, so a new sentence may need new pairs.
TEST(GoalMessagesTest, EachChineseColumnIsInItsOwnScript) {
  // Characters of these sentences that the two scripts write differently.
  const std::pair<std::string_view, std::string_view> forms[] = {
      {"让", "讓"}, {"墙", "牆"}, {"将", "將"}, {"两", "兩"}, {"个", "個"}, {"体", "體"},
      {"进", "進"}, {"里", "裡"}, {"触", "觸"}, {"离", "離"}, {"红", "紅"}, {"区", "區"},
  };
  for (int row = 0; row < kGoalMessageRows; ++row) {
    // A missing row becomes an empty string and passes here, since nothing is found in it; the
    // next test is the one that insists on text in each row.
    const std::string_view simplified = GoalMessageRow(Language::SimplifiedChinese, row).value_or("");
    const std::string_view traditional = GoalMessageRow(Language::TraditionalChinese, row).value_or("");
    for (const auto& [simplifiedForm, traditionalForm] : forms) {
      // find compares bytes, which is enough for whole characters: in UTF-8 one character's bytes
      // never match in the middle of another's.
      EXPECT_EQ(simplified.find(traditionalForm), std::string_view::npos) << "row " << row << ": " << simplified;
      EXPECT_EQ(traditional.find(simplifiedForm), std::string_view::npos) << "row " << row << ": " << traditional;
    }
  }
}

TEST(GoalMessagesTest, EveryLanguageHasElevenSentencesAndRefusesRowsOutside) {
  // Counting up and casting reaches each language only while the enumerators run from 0 to
  // kLanguageCount - 1 without gaps.
  for (int i = 0; i < kLanguageCount; ++i) {
    const auto language = static_cast<Language>(i);
    SCOPED_TRACE(i);
    for (int row = 0; row < kGoalMessageRows; ++row) {
      // value_or folds a missing row and an empty one into the same failure.
      EXPECT_FALSE(GoalMessageRow(language, row).value_or("").empty()) << row;
    }
    // 11 is written out rather than taken from kGoalMessageRows, so the two loops together pin the
    // table's size. With a twelfth row, the loop above would want text at 11 while this one wants
    // nothing. INT_MIN and INT_MAX catch a bound tested on one side only.
    for (int row : {-1, 11, INT_MIN, INT_MAX}) EXPECT_EQ(GoalMessageRow(language, row), std::nullopt) << row;
  }
}

TEST(GoalMessagesTest, TheSystemLanguageIsReadAtEveryCall) {
  ScopedEnv env;
  // The variables that outrank LANG are cleared first, so the language of the machine running the
  // test cannot decide the result. "C.UTF-8" names no language, which leaves English.
  env.Set("IDEORA_LANG", std::nullopt);
  env.Set("SDL_PREFERRED_LOCALES", std::nullopt);
  env.Set("LANGUAGE", std::nullopt);
  env.Set("LC_ALL", std::nullopt);
  env.Set("LC_MESSAGES", std::nullopt);
  env.Set("LANG", "C.UTF-8");
  EXPECT_EQ(text::Message(0), "Make the ball into the cup");
  // Only LANG changes between the two calls. A language remembered from the first call would still
  // give the English sentence here.
  env.Set("LANG", "zh_CN.UTF-8");
  EXPECT_EQ(text::Message(0), "\u8ba9\u7403\u8fdb\u5165\u676f\u4e2d");  // 让球进入杯中
  // LANG still says Chinese, so the German sentence shows that IDEORA_LANG is asked first.
  env.Set("IDEORA_LANG", "de");
  EXPECT_EQ(text::Message(0), "Setzen Sie den Ball in die Tasse");
  EXPECT_EQ(text::Message(11), std::nullopt);
}

}  // namespace
}  // namespace ideora
