/*
 * Maps a language code to a font face index and holds the process's current choice.
 * SetTextLanguage stores the face in an atomic and the code under a mutex, so either can be read
 * from another thread while it is being set.
 */
#include "platform/ui/text_language.h"

#include <atomic>
#include <cctype>
#include <mutex>
#include <string>
#include <vector>

namespace ideora {
namespace {

// Faces of NotoSansCJK-Regular.ttc.
constexpr int kJapanese = 0;
constexpr int kKorean = 1;
constexpr int kSimplifiedChinese = 2;
constexpr int kTraditionalChinese = 3;

std::atomic<int> chosenFace{kSimplifiedChinese};
// Read where labels are drawn, set where the game starts; a lock costs nothing beside either.
std::mutex languageLock;
std::string chosenLanguage = "en";

// "zh_Hant-TW" → {"zh", "hant", "tw"}.
std::vector<std::string> Subtags(std::string_view code) {
  // Starting with one empty part means tags[0] exists even for an empty code.
  std::vector<std::string> parts(1);
  for (char c : code) {
    if (c == '-' || c == '_') {
      parts.emplace_back();
    } else {
      parts.back() += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  return parts;
}

}  // namespace

int FontFaceForLanguage(std::string_view code) {
  const std::vector<std::string> tags = Subtags(code);
  if (tags[0] == "ja") return kJapanese;
  if (tags[0] == "ko") return kKorean;
  if (tags[0] == "zh") {
    // The first subtag recognised decides, so "zh-Hans-HK" is Simplified although "hk" alone would
    // pick Traditional.
    for (size_t i = 1; i < tags.size(); ++i) {
      if (tags[i] == "hans") return kSimplifiedChinese;
      if (tags[i] == "hant" || tags[i] == "tw" || tags[i] == "hk" || tags[i] == "mo") return kTraditionalChinese;
    }
  }
  return kSimplifiedChinese;
}

void SetTextLanguage(std::string_view code) {
  chosenFace.store(FontFaceForLanguage(code));
  const std::lock_guard<std::mutex> hold(languageLock);
  chosenLanguage = code;
}

int TextFontFace() { return chosenFace.load(); }

// Returns a copy made under the lock, which a later SetTextLanguage cannot change.
std::string TextLanguage() {
  const std::lock_guard<std::mutex> hold(languageLock);
  return chosenLanguage;
}

}  // namespace ideora
