// While a stroke is drawn, its collider is at every sample what its outline
// gives built at once, whatever else changed the body points, the outline
// or the collider between samples.
#include <gmock/gmock.h>

#include <functional>

#include "tests/support/convex_pieces_oracle.h"
#include "tests/support/drawing_fixture.h"

namespace ideora::testing {
namespace {

class StrokeColliderTest : public DrawingTest {
 protected:
  // A collider beside the stroke, on a layer the pointer does not hit.
  std::string ExtraObjects() override {
    return R"(, {"name": "AtOnce", "layer": "Level", "components": [
      {"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "PolygonCollider2D"}]})";
  }
  // The pieces of `outline` decomposed with nothing kept from before.
  std::vector<std::vector<Vec2>> PiecesAtOnce(const std::vector<Vec2>& outline) {
    auto* atOnce = Object("AtOnce").GetComponent<PolygonCollider2D>();
    atOnce->SetPoints(std::vector<Vec2>{});
    atOnce->SetPoints(outline);
    return atOnce->WorldPieces();
  }
};

struct Meddling {
  const char* what;
  // Done after sample `at` of the stroke.
  std::function<void(DrawingManager&)> meddle;
  std::size_t at;
};

TEST_F(StrokeColliderTest, EverySampleGivesThePiecesOfItsOutlineBuiltAtOnce) {
  std::vector<Vec2> zigzag;  // sharp turns: exactly decomposed windows
  for (int i = 0; i < 30; ++i) zigzag.push_back({0.3f * static_cast<float>(i % 2), 0.1f * static_cast<float>(i)});
  const Meddling meddlings[] = {
      {"nothing", [](DrawingManager&) {}, 0},
      {"a middle body point moved", [](DrawingManager& m) { (*m.newVerticies)[5] += Vec2{0.05f, -0.03f}; }, 12},
      {"the first body point moved", [](DrawingManager& m) { (*m.newVerticies)[0] += Vec2{0, 0.02f}; }, 12},
      // As a benchmark does: the tip taken back and drawn elsewhere.
      {"the tip taken back",
       [](DrawingManager& m) {
         m.newVerticies->pop_back();
         m.newVerticies_.pop_back();
         m.posCount -= 1;
       },
       12},
      // The collider still holds the outline from before the move.
      {"a middle body point moved and the outline built aside",
       [](DrawingManager& m) {
         (*m.newVerticies)[5] += Vec2{0.05f, -0.03f};
         m.BuildOutline(*m.newVerticies, m.newVerticies->size());
       },
       12},
      {"the outline cleared", [](DrawingManager& m) { m.BuildOutline(*m.newVerticies, 1); }, 12},
      {"the collider set by another",
       [](DrawingManager& m) {
         std::vector<Vec2> outline = m.pathPolygonCollider->points();
         outline[outline.size() / 2 + 5] += Vec2{0.04f, 0};  // cross-section 5
         m.pathPolygonCollider->SetPoints(outline);
       },
       12},
  };
  for (const auto& body : {Spiral(40, 0.12f), zigzag}) {
    for (const Meddling& m : meddlings) {
      SCOPED_TRACE(m.what);
      Down(body[0]);
      for (std::size_t i = 1; i < body.size(); ++i) {
        MoveTo(body[i] + Vec2{0, 0.001f * static_cast<float>(i % 3)});
        const PolygonCollider2D& collider = *manager().pathPolygonCollider;
        ASSERT_EQ(collider.points(), manager().newVerticies2) << "sample " << i;
        ASSERT_EQ(collider.WorldPieces(), PiecesAtOnce(collider.points())) << "sample " << i;
        if (i == m.at) m.meddle(manager());
      }
      Up(body.back());
      engine.scene().Destroy(*Drawn(DrawingManager::cloneNumber - 1));
      Run(1);
    }
  }
}

}  // namespace
}  // namespace ideora::testing
