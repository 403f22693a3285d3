// Contact sounds: jump beds and loose bodies sound for any body carrying the
// component, walls and the ground for the protagonist alone, and the
// authored switch silences them all.
#include <gmock/gmock.h>

#include <algorithm>

#include "tests/support/line_fixture.h"

namespace ideora::testing {
namespace {

using ::testing::Contains;
using ::testing::Not;

class SoundEffectTest : public LineLevelTest {
 protected:
  // A "Ball" carrying the component, placed by each case just above a body of one tag.
  std::string ExtraObjects() override {
    return R"(, {"name": "Ball", "position": [-20, 10], "components": [
        {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D", "radius": 0.3},
        {"type": "SoundEffect"}]},
      {"name": "Pad", "position": [-20, 0], "components": [{"type": "BoxCollider2D", "size": [2, 0.5]}]})";
  }
  // `ballTag` falls onto a pad tagged `padTag`.
  void Touch(const std::string& ballTag, const std::string& padTag) {
    Object("Ball").SetTag(ballTag);
    Object("Pad").SetTag(padTag);
    Object("Ball").transform().SetPosition({-20, 0.8f, 0});
    Body("Ball").SetVelocity({0, -2});
    Run(20);
  }
};

TEST_F(SoundEffectTest, EachTagPlaysItsSoundForTheRightBodyAndLogsItsLine) {
  struct Case {
    const char* ball;
    const char* pad;
    bool disabled;
    const char* sound;  // nullptr: silence
    const char* line;   // nullptr: no line
  };
  const Case cases[] = {
      {"Untagged", "JumpBed", false, "JumpBed", "Play Touch Jump Bed Sound"},
      {"Untagged", "Gravity", false, "Box", "Play Touch Box Sound"},
      {"Untagged", "Wall", false, nullptr, nullptr},
      {"Untagged", "Ground", false, nullptr, nullptr},
      {"Mouse", "Wall", false, "Wall", "Play Touch Wall Sound"},
      {"Mouse", "Ground", false, "Ground", nullptr},
      {"Mouse", "JumpBed", false, "JumpBed", "Play Touch Jump Bed Sound"},
      {"Mouse", "Block", false, nullptr, nullptr},
      {"Mouse", "Wall", true, nullptr, nullptr},
      {"Untagged", "JumpBed", true, nullptr, nullptr},
  };
  const char* kSounds[] = {"JumpBed", "Box", "Wall", "Ground"};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ball) + " on " + c.pad + (c.disabled ? ", disabled" : ""));
    SetUp();
    Settings::control->IsSoundDisable = c.disabled;
    engine.log().StartCapture();
    Touch(c.ball, c.pad);
    for (const char* s : kSounds) EXPECT_EQ(Plays(s), c.sound && std::string(s) == c.sound ? 1 : 0) << s;
    const auto log = engine.log().CapturedTexts();
    for (const char* line : {"Play Touch Jump Bed Sound", "Play Touch Box Sound", "Play Touch Wall Sound"})
      EXPECT_EQ(std::count(log.begin(), log.end(), line), c.line && std::string(line) == c.line ? 1 : 0) << line;
    Settings::control->IsSoundDisable = false;
  }
}

TEST_F(SoundEffectTest, ThePlayersSoundSwitchHasNoSayAndASecondContactRestartsTheSound) {
  Settings::control->IsSoundEnable = false;
  Touch("Mouse", "Wall");
  EXPECT_EQ(Plays("Wall"), 1);
  Touch("Mouse", "Wall");  // lifted and dropped again: a new contact
  EXPECT_EQ(Plays("Wall"), 2);
}

TEST_F(SoundEffectTest, WithoutAnInterfaceContactsAreSilent) {
  engine.scene().Destroy(Object("UI"));
  Run(1);
  engine.log().StartCapture();
  Touch("Mouse", "Wall");
  EXPECT_THAT(engine.log().CapturedTexts(), Not(Contains("Play Touch Wall Sound")));
}

}  // namespace
}  // namespace ideora::testing
