/*
 * Finds a level-goal sentence by language and row number. Each language has one constant array of
 * views onto string literals, and a table of pointers to those arrays is indexed by the numeric
 * value of Language. A request for the current language first asks SystemLanguage and then takes
 * the same path as a request for a named one. Nothing is allocated or changed during a lookup, and
 * the returned views stay valid for the whole run because literals have static storage.
 */
#include "game/text/goal_messages.h"

#include <array>

namespace ideora {
namespace {

using Rows = std::array<std::string_view, kGoalMessageRows>;

// English.
constexpr Rows kEnglish = {
    "Make the ball into the cup",  // 0
    "Make the ball touch the left wall",  // 1
    "Place an object inside the cup",  // 2
    "Tilt the cup to the ground",  // 3
    "Make two balls into the cup",  // 4
    "Make the ball touch the ground",  // 5
    "Make the ball touch the right wall",  // 6
    "Make all objects touch the ground",  // 7
    "Lift the object off the ground",  // 8
    "Make an object touch the red area",  // 9
    "Make the ball touch the ceiling",  // 10
};

// Simplified Chinese.
constexpr Rows kSimplifiedChinese = {
    "让球进入杯中",  // 0
    "让球碰到左墙",  // 1
    "让一个物体进入杯子里",  // 2
    "推倒杯子接触地面",  // 3
    "将两个球放入杯中",  // 4
    "让球碰到地面",  // 5
    "让球碰到右墙",  // 6
    "让所有物体接触地面",  // 7
    "让物体离开地面",  // 8
    "让一个物体接触红色区域",  // 9
    "让球碰到天花板",  // 10
};

// Traditional Chinese.
constexpr Rows kTraditionalChinese = {
    "讓球進入杯中",  // 0
    "讓球碰到左牆",  // 1
    "讓一個物體進入杯子裡",  // 2
    "推倒杯子接觸地面",  // 3
    "將兩個球放入杯中",  // 4
    "讓球碰到地面",  // 5
    "讓球碰到右牆",  // 6
    "讓所有物體接觸地面",  // 7
    "讓物體離開地面",  // 8
    "讓一個物體接觸紅色區域",  // 9
    "讓球碰到天花板",  // 10
};

// French.
constexpr Rows kFrench = {
    "Mettez la balle dans la tasse",  // 0
    "Laisser la balle touche le mur gauche",  // 1
    "Placer un objet à l'intérieur de la coupe",  // 2
    "Incliner la tasse sur le sol",  // 3
    "Faire deux boules dans la tasse",  // 4
    "Laisser la balle touche le sol",  // 5
    "Laisser la balle touche le mur droit",  // 6
    "Laisser tous les objets toucher le sol",  // 7
    "Soulever l'objet hors du sol",  // 8
    "Faire un objet toucher la zone rouge",  // 9
    "Laisser la balle touche le plafond",  // 10
};

// German.
constexpr Rows kGerman = {
    "Setzen Sie den Ball in die Tasse",  // 0
    "Machen Sie den Ball berühren die linke Wand",  // 1
    "Lege ein Objekt in die Tasse",  // 2
    "Kippen Sie die Tasse auf den Boden",  // 3
    "Machen Sie zwei Kugeln in die Tasse",  // 4
    "Machen Sie den Ball berühren den Boden",  // 5
    "Machen Sie den Ball berühren die rechte Wand",  // 6
    "Machen Sie alle Objekte berühren den Boden",  // 7
    "Hebe den Gegenstand des Bodens an",  // 8
    "Machen Sie ein Objekt berühren den roten Bereich",  // 9
    "Machen Sie den Ball berühren die Decke",  // 10
};

// Italian.
constexpr Rows kItalian = {
    "Fai la palla all'interno della tazza",  // 0
    "Fare la palla tocca la parete sinistra",  // 1
    "Posizionare un oggetto all'interno della tazza",  // 2
    "Inclinare la tazza toccare il terreno",  // 3
    "Fai due palle nella tazza",  // 4
    "Fai la palla tocca il suolo",  // 5
    "Fare la palla tocca la parete destra",  // 6
    "Rendere tutti gli oggetti toccano il suolo",  // 7
    "Sollevare un oggetto dal terreno",  // 8
    "Lasciate che un oggetto colpisca l'area rossa",  // 9
    "Fare la palla tocca il soffitto",  // 10
};

// Japanese.
constexpr Rows kJapanese = {
    "ボールをカップに入れる",  // 0
    "ボールが左の壁に触れるようにする",  // 1
    "1つのオブジェクトをカップの中に置きます",  // 2
    "カップを傾けて地面に触れる",  // 3
    "カップに2つのボールを作る",  // 4
    "ボールが地面に触れるようにする",  // 5
    "ボールが右の壁に触れるようにする",  // 6
    "すべての物が地面に触れるようにする",  // 7
    "オブジェクトを床から持ち上げます",  // 8
    "1つのオブジェクトが赤い領域に触れるようにする",  // 9
    "ボールが天井に触れるようにする",  // 10
};

// Korean.
constexpr Rows kKorean = {
    "컵에 공을 넣으십시오",  // 0
    "공이 왼쪽 벽에 부딪히게 하십시오",  // 1
    "하나의 물건을 컵 안에 넣으십시오",  // 2
    "컵을 땅의 기울기 십시오",  // 3
    "컵에 두 개의 공을 만드십시오",  // 4
    "공이 땅에 닿도록하십시오",  // 5
    "공이 오른쪽 벽에 부딪히게 하십시오",  // 6
    "모든 물체가 땅에 닿도록하십시오",  // 7
    "지상에서 물건을 들어 올린다",  // 8
    "한 물체가 빨간색 영역을 만지게하십시오",  // 9
    "공이 천장에 닿도록하십시오",  // 10
};

// Portuguese.
constexpr Rows kPortuguese = {
    "Faça a bola entrar no copo",  // 0
    "Deixe a bola tocar a parede esquerda",  // 1
    "Coloque um objeto dentro do copo",  // 2
    "Incline o copo para tocar o chão",  // 3
    "Fazer duas bolas no copo",  // 4
    "Deixe a bola tocar o chão",  // 5
    "Deixe a bola tocar na parede direita",  // 6
    "Deixe todos os objetos tocarem o chão",  // 7
    "Levante o objeto do chão",  // 8
    "Tornar um objeto tocar na área vermelha",  // 9
    "Deixe a bola tocar o teto",  // 10
};

// Russian.
constexpr Rows kRussian = {
    "Пусть мяч в чашку",  // 0
    "Позвольте шару касаться левой стены",  // 1
    "Поместите один предмет внутри чашки",  // 2
    "Наклоните касание чашки к земле",  // 3
    "Позвольте двум шарам в чашку",  // 4
    "Пусть мяч коснется земли",  // 5
    "Позвольте шару касаться правой стены",  // 6
    "Пусть все объекты касаются земли",  // 7
    "Поднимать объект с земли",  // 8
    "Позвольте одному объекту коснуться красной области",  // 9
    "Пусть мяч коснется потолка",  // 10
};

// Spanish.
constexpr Rows kSpanish = {
    "Hacer la bola en la taza",  // 0
    "Haz que la pelota toque la pared izquierda",  // 1
    "Coloque un objeto dentro de la taza",  // 2
    "Incline la copa tocando el suelo",  // 3
    "Hacer dos bolas en la taza",  // 4
    "Haz que la pelota toque el suelo",  // 5
    "Haz que la pelota toque la pared derecha",  // 6
    "Deja que todos los objetos toquen el suelo",  // 7
    "Levante el objeto del suelo",  // 8
    "Hacer que un objeto toque la zona roja",  // 9
    "Haga que la pelota toque el techo",  // 10
};
// In the order of `Language`.
constexpr std::array<const Rows*, kLanguageCount> kTables = {
    &kEnglish,  &kSimplifiedChinese, &kTraditionalChinese, &kFrench, &kGerman, &kItalian,
    &kJapanese, &kKorean,            &kPortuguese,         &kRussian, &kSpanish,
};

}  // namespace

// Two index steps: the language picks a table, then the row picks a sentence. German has the value
// 4, so German with row 3 reads kTables[4], which is kGerman, and gives "Kippen Sie die Tasse auf
// den Boden". A row number must mean the same goal in every table, because a level stores just the
// number; inserting a sentence in the middle would shift the goals of levels already authored.
std::optional<std::string_view> GoalMessageRow(Language language, int row) {
  // Tested while row is still signed: -1 cast to size_t would become a huge index, and operator[]
  // of std::array does no required bounds check. With 11 rows, 10 is the last one accepted and 11
  // gives nullopt.
  if (row < 0 || row >= kGoalMessageRows) return std::nullopt;
  // The language is not range-checked, so it must be one of the enumerators. Reordering Language
  // without kTables still compiles but returns another language's text. Raising kLanguageCount
  // without adding a pointer leaves a null last slot, which must not be dereferenced. A table
  // given too few sentences also compiles: its last rows become empty views, and these come back
  // as found text, not as nullopt.
  return (*kTables[static_cast<std::size_t>(language)])[static_cast<std::size_t>(row)];
}

// The language is worked out before the row is checked, so even a row out of range costs a
// language lookup. Two calls with the same row can return different sentences if the system
// language changes between them; a caller that needs several rows in one language should call
// SystemLanguage once and pass the result to GoalMessageRow. Settings::getMessage copies the view
// into a string for its callers.
std::optional<std::string_view> text::Message(int row) { return GoalMessageRow(SystemLanguage(), row); }

}  // namespace ideora
