// A fading line holds its colours, fades them to nothing, then its object goes.
#include <gtest/gtest.h>

#include "platform/render/line_fade.h"
#include "platform/render/line_renderer.h"
#include "tests/support/engine_fixture.h"

namespace ideora::testing {
namespace {

TEST(LineFadeTest, StrengthHoldsThenFallsLinearlyToNothing) {
  LineFade fade;
  fade.hold = 0.2f;
  fade.fade = 0.4f;
  const struct {
    double age;
    float strength;
  } cases[] = {{0, 1}, {0.2, 1}, {0.3, 0.75f}, {0.4, 0.5f}, {0.6, 0}, {5, 0}};
  for (const auto& c : cases) EXPECT_NEAR(fade.Strength(c.age), c.strength, 1e-5f) << "age " << c.age;
  fade.fade = 0;
  EXPECT_EQ(fade.Strength(0.21), 0) << "no fade: gone once held";
}

TEST_F(EngineTest, AFadingLineDimsItsOwnAlphaAndRemovesItsObject) {
  Load(R"({"objects": [
    {"name": "Mark", "components": [
      {"type": "LineRenderer", "startColor": [1, 0, 0, 0.8], "endColor": [1, 0, 0, 0.4]},
      {"type": "LineFade", "hold": 0.1, "fade": 0.4}]}]})");
  Run(1);  // its first frame: the fade's clock starts
  auto* line = Object("Mark").GetComponent<LineRenderer>();
  Run(5);  // 0.1 s: still held
  EXPECT_FLOAT_EQ(line->startColor.a, 0.8f);
  Run(10);  // 0.3 s: halfway down
  EXPECT_NEAR(line->startColor.a, 0.4f, 1e-4f);
  EXPECT_NEAR(line->endColor.a, 0.2f, 1e-4f);
  EXPECT_FLOAT_EQ(line->startColor.r, 1.0f) << "only the alpha fades";
  Run(11);
  EXPECT_EQ(engine.scene().Find("Mark"), nullptr);
}

}  // namespace
}  // namespace ideora::testing
