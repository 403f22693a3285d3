#include "game/text/wording_table.h"

#include <array>

namespace ideora {
namespace {

using Rows = std::array<std::string_view, kWordingRows>;

// Rows 0 to 5, 13 to 18 and 20 to 28 belong to other titles that share the
// table; nothing here shows them, but they keep the row numbers in place.
constexpr std::string_view kUnshown = "";

// The texts are kept exactly as translated, quirks included: the French row
// 11 ends with a space (a number follows it on screen), the Japanese row 10
// ends in a full-width question mark, Italian rows 7, 8, 9 and 11 were never
// translated, both Chinese tables share row 11 in simplified script, and the
// traditional row 10 has one simplified character.
// English.
constexpr Rows kEnglish = {
    kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown,  // 0 to 5
    "Select Level",  // 6
    "Completed",  // 7
    "Level",  // 8
    "Level completed",  // 9
    "Watch a video to earn 1 hint?",  // 10
    "You earned",  // 11
    "English",  // 12
    kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown,  // 13 to 18
    "Start",  // 19
    kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown,  // 20 to 28
    "Ideora",  // 29
    "Hint",  // 30
};

// Simplified Chinese.
constexpr Rows kSimplifiedChinese = {
    kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown,  // 0 to 5
    "选择关卡",  // 6
    "已完成",  // 7
    "关卡",  // 8
    "闯关成功",  // 9
    "观看视频来赚取一个提示?",  // 10
    "你赚取了",  // 11
    "中文",  // 12
    kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown,  // 13 to 18
    "开始游戏",  // 19
    kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown,  // 20 to 28
    "伊迪奥拉",  // 29
    "提示",  // 30
};

// Traditional Chinese.
constexpr Rows kTraditionalChinese = {
    kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown,  // 0 to 5
    "選擇關卡",  // 6
    "已完成",  // 7
    "關卡",  // 8
    "闖關成功",  // 9
    "觀看視频來賺取一個提示?",  // 10
    "你赚取了",  // 11
    "中文",  // 12
    kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown,  // 13 to 18
    "開始遊戲",  // 19
    kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown,  // 20 to 28
    "伊迪奧拉",  // 29
    "提示",  // 30
};

// French.
constexpr Rows kFrench = {
    kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown,  // 0 to 5
    "Choisir le niveau",  // 6
    "achevé",  // 7
    "niveau",  // 8
    "Niveau achevé",  // 9
    "Regarder une vidéo pour gagner 1 allusion?",  // 10
    "Vous avez gagné ",  // 11
    "français",  // 12
    kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown,  // 13 to 18
    "Début",  // 19
    kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown,  // 20 to 28
    "Ideora",  // 29
    "Allusion",  // 30
};

// German.
constexpr Rows kGerman = {
    kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown,  // 0 to 5
    "Wählen Stufe",  // 6
    "abgeschlossen",  // 7
    "Stufe",  // 8
    "Stufe abgeschlossen",  // 9
    "Sieh dir ein Video an, um 1 Hinweis zu verdienen?",  // 10
    "Sie haben",  // 11
    "Deutsche",  // 12
    kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown,  // 13 to 18
    "Anfang",  // 19
    kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown,  // 20 to 28
    "Ideora",  // 29
    "Hinweis",  // 30
};

// Italian.
constexpr Rows kItalian = {
    kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown,  // 0 to 5
    "Seleziona Livello",  // 6
    "Completed",  // 7
    "Level",  // 8
    "Level completed",  // 9
    "Guarda un video per guadagnare 1 suggerimento?",  // 10
    "You earned",  // 11
    "italiano",  // 12
    kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown,  // 13 to 18
    "Inizio",  // 19
    kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown,  // 20 to 28
    "Ideora",  // 29
    "Accenno",  // 30
};

// Japanese.
constexpr Rows kJapanese = {
    kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown,  // 0 to 5
    "レベルを選ぶ",  // 6
    "完成した",  // 7
    "レベル",  // 8
    "レベル完成した",  // 9
    "ヒントを得るためにビデオを見る？",  // 10
    "あなた得る",  // 11
    "日本語",  // 12
    kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown,  // 13 to 18
    "開始",  // 19
    kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown,  // 20 to 28
    "イデオラ",  // 29
    "ヒント",  // 30
};

// Korean.
constexpr Rows kKorean = {
    kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown,  // 0 to 5
    "택하다 무대",  // 6
    "완료된",  // 7
    "무대",  // 8
    "무대 완료된",  // 9
    "힌트를 얻기 위해 비디오를 시청하나요?",  // 10
    "너 벌다",  // 11
    "한국어",  // 12
    kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown,  // 13 to 18
    "스타트",  // 19
    kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown,  // 20 to 28
    "이데오라",  // 29
    "힌트",  // 30
};

// Portuguese.
constexpr Rows kPortuguese = {
    kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown,  // 0 to 5
    "Selecionar Nível",  // 6
    "Concluído",  // 7
    "nível",  // 8
    "Nível concluído",  // 9
    "Assista a um vídeo para ganhar 1 dica?",  // 10
    "Você ganhou",  // 11
    "Português",  // 12
    kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown,  // 13 to 18
    "Começar",  // 19
    kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown,  // 20 to 28
    "Ideora",  // 29
    "Dica",  // 30
};

// Russian.
constexpr Rows kRussian = {
    kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown,  // 0 to 5
    "Выберите уровень",  // 6
    "завершено",  // 7
    "уровень",  // 8
    "уровень пройден",  // 9
    "Посмотрите видео, чтобы заработать 1 Подсказка?",  // 10
    "Вы заработали",  // 11
    "русский",  // 12
    kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown,  // 13 to 18
    "Начало",  // 19
    kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown,  // 20 to 28
    "Идеора",  // 29
    "Подсказка",  // 30
};

// Spanish.
constexpr Rows kSpanish = {
    kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown,  // 0 to 5
    "Selecto Nivel",  // 6
    "completado",  // 7
    "nivel",  // 8
    "nivel completado",  // 9
    "Ver un video para ganar 1 insinuación?",  // 10
    "Has ganado",  // 11
    "Español",  // 12
    kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown,  // 13 to 18
    "comienzo",  // 19
    kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown, kUnshown,  // 20 to 28
    "Ideora",  // 29
    "insinuación",  // 30
};
// In the order of `Language`.
constexpr std::array<const Rows*, kLanguageCount> kTables = {
    &kEnglish,  &kSimplifiedChinese, &kTraditionalChinese, &kFrench, &kGerman, &kItalian,
    &kJapanese, &kKorean,            &kPortuguese,         &kRussian, &kSpanish,
};

}  // namespace

std::optional<std::string_view> WordingRow(Language language, int row) {
  if (row < 0 || row >= kWordingRows) return std::nullopt;
  return (*kTables[static_cast<std::size_t>(language)])[static_cast<std::size_t>(row)];
}

std::optional<std::string_view> text::Wording(int row) { return WordingRow(SystemLanguage(), row); }

}  // namespace ideora
