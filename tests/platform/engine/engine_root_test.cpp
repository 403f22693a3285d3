// Tearing the engine down: what the scene's last OnDestroy calls leave behind
// goes while the worlds its components point into still live.
#include <gtest/gtest.h>

#include <memory>

#include "platform/physics3d/rigidbody3d.h"
#include "platform/physics3d/sphere_collider3d.h"
#include "tests/support/engine_fixture.h"

namespace ideora::testing {
namespace {

// Leaves a 3D body behind as it goes, as debris or an effect would.
class LeavesDebris : public Component {
 public:
  const char* TypeName() const override { return "LeavesDebris"; }
  void OnDestroy() override {
    GameObject& debris = gameObject().scene().CreateObject("Debris");
    debris.AddComponent<Rigidbody3D>();
    debris.AddComponent<SphereCollider3D>();
  }
};

TEST(EngineRootTeardown, ABodyMadeByTheLastOnDestroyLeavesBeforeItsWorld) {
  auto engine =
      std::make_unique<EngineRoot>(TestRegistry(), EngineOptions{IDEORA_SOURCE_DIR "/assets", TestProject(), 720, 1280});
  engine->log().MuteStderr(true);
  engine->scene().CreateObject("Spawner").AddComponent<LeavesDebris>();
  engine->Frame(0.02f);
  // The debris body is in the 3D world when the scene closes; its component
  // takes it out of that world as it goes, which must happen before the
  // world is freed (the sanitizer build reports the other order).
  engine.reset();
}

}  // namespace
}  // namespace ideora::testing
