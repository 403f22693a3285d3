/*
 * Keeps the texts in a small list searched from the front by tag, and answers a lookup by trying
 * ever shorter forms of the requested tag before any fallback.
 */
#include "platform/ui/localized_text.h"

#include <algorithm>
#include <cctype>

namespace ideora {
namespace {

char Folded(char c) { return c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Comparing sizes first keeps std::equal from reading past the end of `b`.
bool SameTag(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Folded(x) == Folded(y); });
}

}  // namespace

void LocalizedText::Set(std::string language, std::string text) {
  for (auto& [tag, existing] : texts_) {
    if (SameTag(tag, language)) {
      existing = std::move(text);
      return;
    }
  }
  texts_.emplace_back(std::move(language), std::move(text));
}

const std::string* LocalizedText::Exactly(std::string_view language) const {
  for (const auto& [tag, text] : texts_)
    if (SameTag(tag, language)) return &text;
  return nullptr;
}

const std::string& LocalizedText::In(std::string_view language) const {
  // Static, so the returned reference outlives the call.
  static const std::string kNone;
  if (texts_.empty()) return kNone;
  for (std::string_view tag = language; !tag.empty();) {
    if (const std::string* text = Exactly(tag)) return *text;
    // For "zh-Hant-TW" the cut falls at 7, then at 2; "zh" has no separator, so the tag becomes
    // empty and the loop ends.
    const std::size_t cut = tag.find_last_of("-_");
    tag = cut == std::string_view::npos ? std::string_view() : tag.substr(0, cut);
  }
  if (const std::string* english = Exactly("en")) return *english;
  return texts_.front().second;
}

}  // namespace ideora
