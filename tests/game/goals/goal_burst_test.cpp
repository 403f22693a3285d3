// The confetti at a met goal: none before, a full burst where the goal body
// touched the detector in the step the level is met, and nothing left to
// draw once it has died away.
#include <gtest/gtest.h>

#include "platform/render/particle_emitter.h"
#include "tests/support/drawing_fixture.h"

namespace ideora::testing {
namespace {

class GoalBurstTest : public DrawingTest {
 protected:
  // A cup-like detector far from the level's own bodies, a goal ball falling
  // onto it, and the burst.
  std::string ExtraObjects() override {
    return R"(, {"name": "Burst", "components": [{"type": "GoalBurst"},
        {"type": "ParticleEmitter", "burstCount": 30, "lifetime": 1}]},
      {"name": "Cup", "position": [20, 0], "components": [{"type": "BoxCollider2D", "size": [2, 1]},
        {"type": "CheckCompleted"}]},
      {"name": "Goal", "tag": "Target", "position": [20.5, 3], "components": [{"type": "Rigidbody2D"},
        {"type": "CircleCollider2D", "radius": 0.3}]})";
  }
  const ParticleEmitter& Emitter() { return *Object("Burst").GetComponent<ParticleEmitter>(); }
};

TEST_F(GoalBurstTest, TheBurstStartsWhereTheGoalIsMetAndDiesAway) {
  int frames = 0;
  while (!Settings::control->isLevelCompleted && frames < 200) {
    EXPECT_TRUE(Emitter().particles().empty()) << "no confetti before the goal, frame " << frames;
    Run(1);
    ++frames;
  }
  ASSERT_TRUE(Settings::control->isLevelCompleted);
  ASSERT_EQ(Emitter().particles().size(), 30u);
  // Where the ball touched the cup's top: under the ball, on the cup.
  const Vec2 from = Object("Burst").transform().position().xy();
  EXPECT_NEAR(from.x, 20.5f, 0.05f);
  EXPECT_NEAR(from.y, 0.5f, 0.05f);
  for (const auto& p : Emitter().particles()) EXPECT_LT(Distance(p.position, from), 0.5f);
  Run(10);
  float highest = -1e9f;
  for (const auto& p : Emitter().particles()) highest = std::max(highest, p.position.y);
  EXPECT_GT(highest, from.y + 0.5f) << "thrown up out of the goal";
  Run(60);
  EXPECT_TRUE(Emitter().particles().empty()) << "gone after its lifetime";
}

TEST_F(GoalBurstTest, AContactThatMeetsNoGoalThrowsNothing) {
  Object("Goal").SetTag("Untagged");
  Run(100);
  EXPECT_FALSE(Settings::control->isLevelCompleted);
  EXPECT_TRUE(Emitter().particles().empty());
}

}  // namespace
}  // namespace ideora::testing
