/*
 * Checks that key names and Key values translate into each other, and that unknown names give no
 * key.
 */
#include "platform/input/key.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace ideora {
namespace {

TEST(KeyTest, NamesReadAsTheGameSpellsThem) {
  const struct {
    std::string_view name;
    std::optional<Key> key;
  } cases[] = {
      {"d", Key::D}, {"D", Key::D}, {"r", Key::R}, {"a", Key::A}, {"z", Key::Z},
      {"left", Key::Left}, {"down", Key::Down}, {"space", Key::Space}, {"escape", Key::Escape}, {"f11", Key::F11},
      {"", std::nullopt}, {"dd", std::nullopt}, {"1", std::nullopt}, {"esc", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(KeyFromName(c.name), c.key) << "'" << c.name << "'";
}

// The cast relies on the keys being numbered from 0 to kKeyCount - 1 without gaps. A key whose
// name is missing or shared with another fails here.
TEST(KeyTest, EveryKeysNameReadsBackAsThatKey) {
  for (int i = 0; i < kKeyCount; ++i) {
    const Key key = static_cast<Key>(i);
    EXPECT_EQ(KeyFromName(KeyName(key)), key) << "key " << i << " named '" << KeyName(key) << "'";
  }
}

}  // namespace
}  // namespace ideora
