/*
 * Builds a printable quotation of raw bytes: it first picks how many bytes to show, then escapes
 * control bytes among them and closes the quote.
 */
#include "platform/core/quote_input.h"

namespace ideora {
namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string QuoteInput(std::string_view text) {
  std::size_t shown = text.size();
  if (shown > kMaxQuotedBytes) {
    // text[64] is the first byte left out; if it continues a character, the cut moves back to that
    // character's first byte.
    shown = kMaxQuotedBytes;
    while (shown > 0 && IsContinuationByte(text[shown])) --shown;
  }
  std::string out = "'";
  for (const char c : text.substr(0, shown)) {
    // Where char is signed, UTF-8 bytes would be negative, count as below 0x20 and index kHex out
    // of range.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      static const char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    } else {
      out += c;
    }
  }
  if (shown == text.size()) return out + "'";
  return out + "\u2026' (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace ideora
