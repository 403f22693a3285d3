#pragma once
// The keys the game and its tools ask about. Identity is the key's meaning in
// the current keyboard layout ("d" is whatever key types a d), and letters
// have no case: Shift+D is still Key::D.
#include <optional>
#include <string_view>

namespace ideora {

enum class Key : unsigned char {
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Left, Right, Up, Down,
  Space, Escape, F11,
};

inline constexpr int kKeyCount = static_cast<int>(Key::F11) + 1;

// Names as scripts and the game spell them: "a".."z" (either case), "left",
// "right", "up", "down", "space", "escape", "f11". Nullopt for anything else.
std::optional<Key> KeyFromName(std::string_view name);
// The lower-case name KeyFromName reads back.
std::string_view KeyName(Key key);

}  // namespace ideora
