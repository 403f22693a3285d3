// The goal sentence sits where no body of its level stands, so no language's
// wording, however it wraps inside the sentence's box, is drawn over a ball.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "game/state/settings.h"
#include "platform/physics2d/physics2d.h"
#include "platform/render/camera_component.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"

namespace ideora::testing {
namespace {

// Loads the shipped levels one after another with the shipped project settings and compares two
// things in screen pixels: the box of the Canvas/Message object, and the bounds of the level's
// physics fixtures projected through the main camera. Any overlap fails, with the level's name and
// the fixture's world bounds in the message.
class GoalSentencePlacementTest : public EngineTest {
 protected:
  GoalSentencePlacementTest() : EngineTest(ShippedProject()) {}
  // Static because it runs to produce the base class's argument, before the fixture object itself
  // exists.
  static ProjectSettings ShippedProject() {
    std::string error;
    return *ProjectSettings::LoadFile(IDEORA_SOURCE_DIR "/assets/project.json", error);
  }
  TempDir data;
  DataDirOverride dataDir{data.path()};
};

// Strict comparisons, so rectangles that merely touch do not overlap: x 0 to 10 against x 10 to 15
// fails on 10 < 10.
bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_F(GoalSentencePlacementTest, NoBodyOfADrawingLevelStandsInTheSentencesBox) {
  for (int level = 1; level <= Settings::kLevelCount; ++level) {
    const std::string name = "Level" + std::to_string(level);
    SCOPED_TRACE(name);
    ASSERT_TRUE(engine.scenes().LoadNow(name));
    Run(1);
    const Rect box = Object("Canvas/Message").GetComponent<RectTransform>()->ScreenRect();
    const Camera* camera = Camera::Main(engine);
    ASSERT_NE(camera, nullptr);
    for (b2Body* body = engine.physics().world().GetBodyList(); body; body = body->GetNext()) {
      for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        // A sensor reports contacts but blocks nothing, so it may lie under the sentence.
        if (f->IsSensor()) continue;
        const b2AABB& aabb = f->GetAABB(0);
        const Vec2 low = camera->WorldToScreenPoint(Vec3(aabb.lowerBound.x, aabb.lowerBound.y, 0)).xy();
        const Vec2 high = camera->WorldToScreenPoint(Vec3(aabb.upperBound.x, aabb.upperBound.y, 0)).xy();
        // The projection may flip an axis, making the world's lower corner the higher one on
        // screen. Overlap needs the smallest corner and sizes that are not negative.
        const Rect shape{std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x),
                         std::abs(high.y - low.y)};
        EXPECT_FALSE(Overlap(box, shape)) << "a body at " << aabb.lowerBound.x << "," << aabb.lowerBound.y << " .. "
                                          << aabb.upperBound.x << "," << aabb.upperBound.y;
      }
    }
  }
}

}  // namespace
}  // namespace ideora::testing
