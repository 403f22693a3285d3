#include "platform/ui/line_breaks.h"

#include <string_view>

namespace ideora {
namespace {

constexpr char32_t kMalformed = 0xFFFD;

// Decodes the character at `at` and moves `at` past it.
char32_t Decode(std::string_view s, size_t& at) {
  const auto lead = static_cast<unsigned char>(s[at]);
  if (lead < 0x80) {
    ++at;
    return lead;
  }
  size_t extra = 0;
  char32_t value = 0;
  if (lead >= 0xC2 && lead < 0xE0) {
    extra = 1;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead < 0xF0) {
    extra = 2;
    value = lead & 0x0F;
  } else if (lead >= 0xF0 && lead < 0xF5) {
    extra = 3;
    value = lead & 0x07;
  } else {
    ++at;
    return kMalformed;
  }
  for (size_t i = 1; i <= extra; ++i) {
    const auto next = at + i < s.size() ? static_cast<unsigned char>(s[at + i]) : 0;
    if ((next & 0xC0) != 0x80) {
      ++at;
      return kMalformed;
    }
    value = (value << 6) | (next & 0x3F);
  }
  at += extra + 1;
  return value;
}

// Scripts written without spaces between words: a line may break between
// any two of their characters.
bool BreaksAnywhere(char32_t c) {
  return (c >= 0x2E80 && c <= 0x2FFF) ||  // radicals, ideographic description
         (c >= 0x3000 && c <= 0x312F) ||  // CJK punctuation, kana, bopomofo
         (c >= 0x31F0 && c <= 0x4DBF) ||  // kana extensions, enclosed, extension A
         (c >= 0x4E00 && c <= 0x9FFF) ||  // unified ideographs
         (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
         (c >= 0xFE30 && c <= 0xFE4F) ||  // compatibility forms
         (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width forms
         (c >= 0x20000 && c <= 0x3FFFF);  // supplementary ideographs
}

// The line-start and line-end rules Japanese and Chinese typesetting share:
// closing brackets, stops and commas, iteration and prolonged-sound marks
// and small kana never start a line; opening brackets never end one.
constexpr std::u32string_view kNoBreakBefore =
    U")]}.,!?:;%»’”、。，．！？：；）」』】〕〉》〗〙｝］｠〟ー・…‥々〻ゝゞヽヾ゛゜゠"
    U"‼⁇⁈⁉°′″℃％"
    U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
    U"｡｣､･ｧｨｩｪｫｬｭｮｯｰ"  // half-width forms
    U"﹐﹑﹒﹔﹕﹖﹗﹚﹜﹞";  // small forms
constexpr std::u32string_view kNoBreakAfter = U"([{«‘“（「『【〔〈《〖〘｛［｟〝｢﹙﹛﹝";

bool NoBreakBefore(char32_t c) { return kNoBreakBefore.find(c) != std::u32string_view::npos; }
bool NoBreakAfter(char32_t c) { return kNoBreakAfter.find(c) != std::u32string_view::npos; }

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// True when `piece` is a single character of a script that breaks anywhere,
// with nothing after it but marks that may not start a line ("す", "す。").
bool IsLoneCharacter(std::string_view piece) {
  size_t at = 0;
  if (!BreaksAnywhere(Decode(piece, at))) return false;
  while (at < piece.size())
    if (!NoBreakBefore(Decode(piece, at))) return false;
  return true;
}

// A paragraph's last character alone on the last line reads as a stray
// (「…上げま」 then 「す」): it takes the character before it along.
void KeepTheLastCharacterCompany(std::string_view paragraph, std::vector<TextSpan>& pieces) {
  if (pieces.size() < 2) return;
  TextSpan& before = pieces[pieces.size() - 2];
  const TextSpan last = pieces.back();
  if (before.end != last.begin || !IsLoneCharacter(paragraph.substr(last.begin, last.end - last.begin))) return;
  before.end = last.end;
  pieces.pop_back();
}

}  // namespace

std::vector<TextSpan> BreakablePieces(std::string_view paragraph) {
  std::vector<TextSpan> pieces;
  size_t at = 0;
  // Leading spaces are kept: they belong to the first piece.
  while (at < paragraph.size()) {
    size_t next = at;
    if (!IsSpace(Decode(paragraph, next))) break;
    at = next;
  }
  size_t pieceBegin = 0;
  char32_t previous = 0;  // the last character before `at`, 0 at a piece's start
  while (at < paragraph.size()) {
    const size_t here = at;
    const char32_t c = Decode(paragraph, at);
    if (IsSpace(c)) {
      // A run of spaces: break after it unless what follows must not start a line.
      size_t runEnd = at;
      while (runEnd < paragraph.size()) {
        size_t probe = runEnd;
        if (!IsSpace(Decode(paragraph, probe))) break;
        runEnd = probe;
      }
      if (runEnd == paragraph.size()) {
        pieces.push_back({pieceBegin, here});
        return pieces;
      }
      size_t probe = runEnd;
      if (!NoBreakBefore(Decode(paragraph, probe))) {
        pieces.push_back({pieceBegin, here});
        pieceBegin = runEnd;
        previous = 0;
      } else {
        previous = c;
      }
      at = runEnd;
      continue;
    }
    if (previous != 0 && (BreaksAnywhere(previous) || BreaksAnywhere(c)) && !NoBreakBefore(c) &&
        !NoBreakAfter(previous)) {
      pieces.push_back({pieceBegin, here});
      pieceBegin = here;
    }
    previous = c;
  }
  if (pieceBegin < paragraph.size()) pieces.push_back({pieceBegin, paragraph.size()});
  KeepTheLastCharacterCompany(paragraph, pieces);
  return pieces;
}

std::vector<size_t> CharacterBoundaries(std::string_view text) {
  std::vector<size_t> out;
  size_t at = 0;
  while (at < text.size()) {
    out.push_back(at);
    Decode(text, at);
  }
  out.push_back(text.size());
  return out;
}

}  // namespace ideora
