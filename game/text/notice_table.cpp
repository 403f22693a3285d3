/*
 * Looks up a notice to the player by language and row in a constant table, answering nullopt for a
 * row that does not exist.
 */
#include "game/text/notice_table.h"

#include <array>

namespace ideora {
namespace {

using Rows = std::array<std::string_view, kNoticeRows>;

// In the order of `Language`.
constexpr std::array<Rows, kLanguageCount> kTables = {{
    {"Out of play: the goal can no longer be reached"},
    {"物体出界了，目标已无法完成"},
    {"物體出界了，目標已無法完成"},
    {"Hors jeu : l'objectif ne peut plus être atteint"},
    {"Aus dem Spiel: Das Ziel ist nicht mehr erreichbar"},
    {"Fuori gioco: l'obiettivo non è più raggiungibile"},
    {"場外に出たので、もうゴールできません"},
    {"밖으로 나가서 더 이상 목표를 이룰 수 없어요"},
    {"Fora de jogo: o objetivo já não pode ser alcançado"},
    {"Вне игры: цель больше не достичь"},
    {"Fuera de juego: ya no se puede alcanzar el objetivo"},
}};

}  // namespace

std::optional<std::string_view> NoticeRow(Language language, int row) {
  if (row < 0 || row >= kNoticeRows) return std::nullopt;
  // The language is not range-checked, so it has to be one of the enumerators. A new language
  // needs its entry at the same position here as in `Language`.
  return kTables[static_cast<std::size_t>(language)][static_cast<std::size_t>(row)];
}

}  // namespace ideora
