// Contact knocks in drawing levels: a hit's loudness follows how hard the
// bodies met along the contact, a few voices at most sound at once, both
// sound switches silence them, and a hit between two knocking bodies knocks
// once.
#include <gtest/gtest.h>

#include <numeric>

#include "game/audio/contact_knocks.h"
#include "platform/audio/audio_source.h"
#include "tests/support/drawing_fixture.h"

namespace ideora::testing {
namespace {

class ContactKnocksTest : public DrawingTest {
 protected:
  // Two voices, three variants; four free balls that knock, far from the
  // level's own bodies, and a pad beneath them.
  std::string ExtraObjects() override {
    std::string balls;
    for (int i = 0; i < 4; ++i)
      balls += R"(, {"name": "B)" + std::to_string(i) + R"(", "position": [)" + std::to_string(20 + 2 * i) +
               R"(, 10], "components": [{"type": "Rigidbody2D", "gravityScale": 0},
                 {"type": "CircleCollider2D", "radius": 0.3}, {"type": "ImpactSound"}]})";
    return R"(, {"name": "Knocks", "components": [
        {"type": "ContactKnocks", "clips": ["Knock1", "Knock2", "Knock3"], "quietSpeed": 1, "loudSpeed": 9,
         "softest": 0.1, "holdSeconds": 0.2},
        {"type": "AudioSource", "volume": 0.5}, {"type": "AudioSource", "volume": 0.5}]},
      {"name": "Pad", "position": [23, 0], "components": [{"type": "BoxCollider2D", "size": [12, 1]}]})" +
           balls;
  }
  std::vector<AudioSource*> Voices() { return Object("Knocks").GetComponents<AudioSource>(); }
  int Knocks() {
    int n = 0;
    for (AudioSource* v : Voices()) n += v->playCount();
    return n;
  }
  // The loudest volume a voice was last asked for.
  float LastVolume() {
    float loudest = 0;
    for (AudioSource* v : Voices()) loudest = std::max(loudest, v->lastVolume());
    return loudest;
  }
  // Ball `i` comes at the pad from just above it with `velocity`.
  void Throw(int i, Vec2 velocity) {
    GameObject& ball = Object("B" + std::to_string(i));
    ball.transform().SetPosition({20.0f + 2 * i, 0.85f, 0});
    ball.GetComponent<Rigidbody2D>()->SetVelocity(velocity);
  }
};

TEST_F(ContactKnocksTest, LoudnessGrowsWithTheSpeedAlongTheContactNotWithTheSlide) {
  struct Case {
    Vec2 velocity;  // world units per second
    float volume;   // what the voice is asked for: its 0.5 times the loudness; 0 when silent
  };
  const Case cases[] = {
      {{0, -0.6f}, 0},                       // below quietSpeed: no knock
      {{0, -3}, 0.5f * (0.1f + 0.9f * 2 / 8)},
      {{0, -6}, 0.5f * (0.1f + 0.9f * 5 / 8)},
      {{0, -20}, 0.5f},                      // past loudSpeed: the loudest
      {{8, -0.6f}, 0},                       // fast, but grazing the pad
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.velocity.x << ", " << c.velocity.y);
    SetUp();
    Throw(0, c.velocity);
    Run(10);
    EXPECT_EQ(Knocks(), c.volume > 0 ? 1 : 0);
    if (c.volume > 0) {
      EXPECT_NEAR(LastVolume(), c.volume, 0.03f);
    }
  }
}

TEST_F(ContactKnocksTest, AtMostTheVoicesSoundAtOnceAndAFreedVoiceKnocksAgain) {
  for (int i = 0; i < 4; ++i) Throw(i, {0, -5});
  Run(5);
  EXPECT_EQ(Knocks(), 2) << "four hits in one step, two voices";
  Run(10);  // the voices' hold runs out
  Throw(0, {0, 5});  // away from the pad, then back down
  Run(3);
  Throw(0, {0, -5});
  Run(5);
  EXPECT_EQ(Knocks(), 3);
}

TEST_F(ContactKnocksTest, TheVariantsTakeTurns) {
  std::vector<std::string> played;
  std::vector<int> counts(Voices().size(), 0);
  for (int round = 0; round < 4; ++round) {
    Throw(round, {0, -5});
    Run(15);
    for (std::size_t v = 0; v < counts.size(); ++v)
      if (Voices()[v]->playCount() != counts[v]) {
        counts[v] = Voices()[v]->playCount();
        played.push_back(Voices()[v]->clip.name);
      }
  }
  EXPECT_EQ(played, (std::vector<std::string>{"Knock1", "Knock2", "Knock3", "Knock1"}));
}

TEST_F(ContactKnocksTest, EitherSoundSwitchSilencesThem) {
  for (const bool playerOff : {true, false}) {
    SCOPED_TRACE(playerOff ? "player's switch off" : "authored switch on");
    SetUp();
    Settings::control->IsSoundEnable = !playerOff;
    Settings::control->IsSoundDisable = !playerOff;
    Throw(0, {0, -8});
    Run(10);
    EXPECT_EQ(Knocks(), 0);
    Settings::control->IsSoundEnable = true;
    Settings::control->IsSoundDisable = false;
  }
}

TEST_F(ContactKnocksTest, TheFingersPointerIsNoHit) {
  pointer().transform().SetPosition({20, 0.8f, -10});
  Object("B0").transform().SetPosition({20, 2.5f, 0});
  Object("B0").GetComponent<Rigidbody2D>()->SetVelocity({0, -6});
  Run(10);
  EXPECT_EQ(Knocks(), 0);
}

TEST_F(ContactKnocksTest, TwoKnockingBodiesMeetingKnockOnce) {
  Object("B1").transform().SetPosition({20, 3, 0});
  Object("B0").transform().SetPosition({20, 2.3f, 0});
  Object("B1").GetComponent<Rigidbody2D>()->SetVelocity({0, -5});
  Run(5);
  EXPECT_EQ(Knocks(), 1);
}

}  // namespace
}  // namespace ideora::testing
