// A particle burst is drawn where it is, under the interface or over it as
// asked, and once its pieces are gone the frame is the one before it again.
#include <gtest/gtest.h>

#include "platform/render/offscreen_target.h"
#include "platform/render/particle_emitter.h"
#include "tests/support/engine_fixture.h"

namespace ideora::testing {
namespace {

constexpr Color kPanel{0, 0, 1, 1};
constexpr Color kPiece{1, 0, 0, 1};

class ParticleDrawTest : public EngineTest {
 protected:
  ParticleDrawTest() {
    target = OffscreenTarget::Create(720, 1280, engine.log());
    engine.SetRenderTarget(target.get());
  }
  ~ParticleDrawTest() override { engine.SetRenderTarget(nullptr); }

  // A still piece, large and red, at the centre of the view; a blue panel over
  // the right half of the screen.
  void Build(bool overInterface) {
    Load(std::string(R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera", "orthographicSize": 8}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [{"name": "Panel", "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Image", "color": [0, 0, 1, 1]}]}]},
      {"name": "Burst", "components": [{"type": "ParticleEmitter", "burstCount": 1, "speedMin": 0, "speedMax": 0,
        "gravity": 0, "size": 3, "lifetime": 1, "colorA": [1, 0, 0, 1], "colorB": [1, 0, 0, 1], "overInterface": )") +
         (overInterface ? "true" : "false") + "}]}]}");
    Frames(2);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine.Frame(0.02f);
      target->Present();
    }
  }
  ParticleEmitter& emitter() { return *Object("Burst").GetComponent<ParticleEmitter>(); }

  std::unique_ptr<OffscreenTarget> target;
};

TEST_F(ParticleDrawTest, APieceShowsInTheSceneAndOverThePanelOnlyWhenAsked) {
  struct Case {
    bool overInterface;
    Color onPanel;  // just right of the centre, where the panel starts
  };
  for (const Case c : {Case{true, kPiece}, Case{false, kPanel}}) {
    SCOPED_TRACE(c.overInterface ? "over the interface" : "in the scene");
    Build(c.overInterface);
    const Color before = target->PixelAt(350, 640);
    emitter().Burst();
    Frames(1);
    EXPECT_EQ(target->PixelAt(350, 640), kPiece) << "left of the panel, the piece shows either way";
    EXPECT_EQ(target->PixelAt(370, 640), c.onPanel);
    Frames(60);  // its lifetime is over
    EXPECT_TRUE(emitter().particles().empty());
    EXPECT_EQ(target->PixelAt(350, 640), before);
    Frames(1);  // the frame after a read is always shown
    const long long shown = target->framesShown();
    Frames(10);
    EXPECT_EQ(target->framesShown(), shown) << "nothing left to draw: the frame is kept";
  }
}

}  // namespace
}  // namespace ideora::testing
