/*
 * Supplies the line levels' words from a constant table with one entry per language and four texts
 * in each. A label's Start calls Lookup with its row number; Lookup asks for the system language
 * at that moment and fetches the text through LineWordRow, and an unknown row comes back as
 * nullopt for the label to report.
 */
#include "game/text/line_level_words.h"

#include <array>

namespace ideora {
namespace {

using Rows = std::array<std::string_view, kLineWordRows>;

// In the tables' column order; the protagonist is "the ball" on screen (a
// grey ball), the goal body "the cheese" (the yellow wedge).
constexpr std::array<Rows, kLanguageCount> kRows = {{
    {"Line levels", "Draw lines, then tap the ball to roll it to the cheese", "Tap the ball to let it roll",
     "Level failed"},
    {"画线关卡", "先画线，再点击小球，让它滚到奶酪那里", "点击小球，让它出发", "闯关失败"},
    {"畫線關卡", "先畫線，再點擊小球，讓它滾到乳酪那裡", "點擊小球，讓它出發", "闖關失敗"},
    {"Niveaux de lignes", "Tracez des lignes, puis touchez la balle pour la faire rouler jusqu'au fromage",
     "Touchez la balle pour la lancer", "Niveau échoué"},
    {"Linien-Level", "Zeichne Linien und tippe dann auf die Kugel, damit sie zum Käse rollt",
     "Tippe auf die Kugel, um sie loszulassen", "Level nicht geschafft"},
    {"Livelli di linee", "Disegna delle linee, poi tocca la palla per farla rotolare fino al formaggio",
     "Tocca la palla per lanciarla", "Livello fallito"},
    {"ラインステージ", "線を引いてからボールをタップして、チーズまで転がそう", "ボールをタップしてスタート",
     "ステージ失敗"},
    {"선 그리기 레벨", "선을 그린 다음 공을 눌러 치즈까지 굴려 보세요", "공을 눌러 출발시키세요", "레벨 실패"},
    {"Níveis de linhas", "Desenhe linhas e depois toque na bola para ela rolar até o queijo",
     "Toque na bola para soltá-la", "Nível não concluído"},
    {"Уровни с линиями", "Нарисуйте линии, затем коснитесь шара, чтобы он докатился до сыра",
     "Коснитесь шара, чтобы отпустить его", "Уровень не пройден"},
    {"Niveles de líneas", "Dibuja líneas y luego toca la bola para que ruede hasta el queso",
     "Toca la bola para soltarla", "Nivel fallido"},
}};

}  // namespace

// The order of `kRows` has to match `Language`, and the order inside an entry has to match
// `LineWords`. French is column 3, so French with row 3 (LevelFailed) gives "Niveau échoué"; row 4
// or -1 gives nullopt. The views point at string literals, so they stay valid for the whole run.
std::optional<std::string_view> LineWordRow(Language language, int row) {
  if (row < 0 || row >= kLineWordRows) return std::nullopt;
  // The row needs no further check after the test above, while `at` throws for a language value
  // outside the table.
  return kRows.at(static_cast<size_t>(language))[static_cast<size_t>(row)];
}

std::optional<std::string> LineLevelWording::Lookup(int row) const {
  const std::optional<std::string_view> text = LineWordRow(SystemLanguage(), row);
  if (!text) return std::nullopt;
  return std::string(*text);
}

}  // namespace ideora
