#include "game/screens/level_not_opened.h"

#include <array>

namespace ideora {
namespace {

// One sentence per language, in the tables' column order; {} is the number.
constexpr std::array<std::string_view, kLanguageCount> kSentences = {
    "Level {} could not be opened",         // English
    "无法打开第{}关",                       // Simplified Chinese
    "無法打開第{}關",                       // Traditional Chinese
    "Le niveau {} n'a pas pu être ouvert",  // French
    "Level {} konnte nicht geöffnet werden",  // German
    "Impossibile aprire il livello {}",     // Italian
    "レベル{}を開けませんでした",           // Japanese
    "레벨 {}: 열 수 없습니다",              // Korean
    "Não foi possível abrir o nível {}",    // Portuguese
    "Не удалось открыть уровень {}",        // Russian
    "No se pudo abrir el nivel {}",         // Spanish
};

}  // namespace

std::string LevelNotOpenedText(Language language, std::string_view number) {
  std::string text(kSentences.at(static_cast<size_t>(language)));
  const size_t at = text.find("{}");
  return text.replace(at, 2, number);
}

}  // namespace ideora
