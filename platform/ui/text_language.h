#pragma once
// The player's language as the engine's own texts see it, and which face of
// the CJK font collection labels use. Every face holds every glyph the game
// needs (CJK, Latin with our accents, Cyrillic); the face only picks the
// regional shapes of the Han characters, so it follows the player's
// language. One setting for the whole process.
#include <string>
#include <string_view>

namespace ideora {

// "ja", "ko", "zh-Hans", "zh-Hant" (also "zh_TW", "zh-HK", "ko-KR", ...);
// any other language gets the Simplified Chinese face.
void SetTextLanguage(std::string_view code);
// The face index for a language code, as SetTextLanguage would choose it.
int FontFaceForLanguage(std::string_view code);
// The face chosen by the last SetTextLanguage.
int TextFontFace();
// The code the last SetTextLanguage was given ("en" before any): the
// language a LocalizedText is shown in.
std::string TextLanguage();

}  // namespace ideora
