#pragma once
// Where a line of UTF-8 text may break: at spaces, and between any two
// characters of Chinese and Japanese, which put no spaces between words.
// Closing punctuation never starts a line and opening punctuation never ends
// one. Korean breaks at its spaces, like Latin and Cyrillic text.
#include <string_view>
#include <vector>

namespace ideora {

// Bytes [begin, end) of a text.
struct TextSpan {
  size_t begin = 0, end = 0;
  friend bool operator==(TextSpan, TextSpan) = default;
};

// The pieces of one paragraph (no line feeds) between its break
// opportunities, in order. The spaces between two pieces belong to neither:
// a line that breaks there drops them. Spaces at the paragraph's start stay
// in the first piece; an empty paragraph has no pieces.
std::vector<TextSpan> BreakablePieces(std::string_view paragraph);

// Byte offsets where the characters of `text` start, then text.size(): the
// places a word too wide for any line is cut. Malformed bytes count as one
// character each.
std::vector<size_t> CharacterBoundaries(std::string_view text);

}  // namespace ideora
