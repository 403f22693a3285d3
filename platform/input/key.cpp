/*
 * Converts between keys and names by arithmetic on the order of the Key enum: letters are 0 to 25,
 * and kNamedKeys lists the rest from 26 in enum order, so "up" at index 2 is key 28.
 */
#include "platform/input/key.h"

#include <array>

namespace ideora {
namespace {

constexpr std::array<std::string_view, kKeyCount - 26> kNamedKeys = {"left", "right", "up", "down",
                                                                    "space", "escape", "f11"};
constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz";

}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
  if (name.size() == 1) {
    char c = name[0];
    // Case folds for single letters alone; "Left" matches nothing.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c >= 'a' && c <= 'z') return static_cast<Key>(c - 'a');
    return std::nullopt;
  }
  for (std::size_t i = 0; i < kNamedKeys.size(); ++i) {
    if (kNamedKeys[i] == name) return static_cast<Key>(26 + i);
  }
  return std::nullopt;
}

std::string_view KeyName(Key key) {
  const int index = static_cast<int>(key);
  if (index < 26) return kLetters.substr(static_cast<std::size_t>(index), 1);
  return kNamedKeys[static_cast<std::size_t>(index - 26)];
}

}  // namespace ideora
