// Where lines may break: spaces, between Chinese and Japanese characters,
// never before closing or after opening punctuation.
#include "platform/ui/line_breaks.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace ideora {
namespace {

std::vector<std::string> Pieces(std::string_view text) {
  std::vector<std::string> out;
  for (TextSpan s : BreakablePieces(text)) out.emplace_back(text.substr(s.begin, s.end - s.begin));
  return out;
}

TEST(BreakablePieces, SplitsAtSpacesAndBetweenIdeographs) {
  struct Case {
    const char* text;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"Sieh dir ein Video an", {"Sieh", "dir", "ein", "Video", "an"}},
      {"a   b ", {"a", "b"}},
      {"  indented", {"  indented"}},
      {"", {}},
      {"Позвольте одному", {"Позвольте", "одному"}},
      // The last character never stands alone on a line: it keeps the one before.
      {"日本語", {"日", "本語"}},
      {"ABC日本", {"ABC", "日本"}},
      {"ABC日", {"ABC日"}},
      {"日本 語", {"日", "本", "語"}},  // the space is the break: nothing to keep together
      {"1個のヒント", {"1", "個", "の", "ヒ", "ント"}},
      {"持ち上げます", {"持", "ち", "上", "げ", "ます"}},
      // Closing marks stay with what they close, opening marks with what they open.
      {"「日本」です。", {"「日", "本」", "です。"}},
      {"（提示）と", {"（提", "示）と"}},
      {"ちょっとだけ", {"ちょっ", "と", "だけ"}},
      {"ボールを「カップ」に", {"ボー", "ル", "を", "「カッ", "プ」に"}},
      {"さあ、行こう！", {"さ", "あ、", "行", "こう！"}},
      {"コップの中へ。」", {"コッ", "プ", "の", "中へ。」"}},
      {"Quoi ? Oui", {"Quoi ?", "Oui"}},
      // Korean is written with spaces and breaks at them.
      {"한국어 텍스트", {"한국어", "텍스트"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Pieces(c.text), c.expected) << c.text;
}

TEST(CharacterBoundaries, StepOverWholeCharactersAndMalformedBytesOneByOne) {
  EXPECT_THAT(CharacterBoundaries("aé日😀"), ::testing::ElementsAre(0, 1, 3, 6, 10));
  EXPECT_THAT(CharacterBoundaries("a\xff\xe6\x97"), ::testing::ElementsAre(0, 1, 2, 3, 4));
  EXPECT_THAT(CharacterBoundaries(""), ::testing::ElementsAre(0));
}

}  // namespace
}  // namespace ideora
