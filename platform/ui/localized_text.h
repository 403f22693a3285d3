#pragma once
// A text the engine shows in the player's language (the ad overlay's labels
// and tips): one text per language tag ("en", "zh-Hans", "pt-BR"), picked by
// the language the game gave SetTextLanguage. The tables themselves are
// content, never the engine's.
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ideora {

class LocalizedText {
 public:
  LocalizedText() = default;
  // The same text in every language.
  explicit LocalizedText(std::string text) { Set("en", std::move(text)); }

  // The text for `language`, replacing one given for that tag before.
  void Set(std::string language, std::string text);
  // The text of `language` itself, else of the tag with its last subtag
  // dropped, and so on ("zh-Hant-TW", "zh-Hant", "zh"); else English; else the
  // first text given; else an empty text. Tags match whatever their case and
  // whether they join subtags with '-' or '_'.
  const std::string& In(std::string_view language) const;
  bool empty() const { return texts_.empty(); }
  // The bytes of its longest text, in whichever language.
  std::size_t longestBytes() const {
    std::size_t longest = 0;
    for (const auto& [tag, text] : texts_) longest = std::max(longest, text.size());
    return longest;
  }

 private:
  const std::string* Exactly(std::string_view language) const;

  std::vector<std::pair<std::string, std::string>> texts_;  // tag, text; a handful
};

}  // namespace ideora
