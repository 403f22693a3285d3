#pragma once
// A headless engine with a chosen screen size for interface tests, plus
// probes: `BoolProbe` offers operations a toggle can be bound to, and
// `TouchProbe` records how many touches the game saw each frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine_root.h"
#include "platform/scene/game_object.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/recorder.h"
#include "tests/support/temp_dir.h"

namespace ideora::ui_testing {

using testing::Holder;
using testing::TempDir;

class BoolProbe final : public ComponentOf<BoolProbe> {
 public:
  static constexpr const char* kTypeName = "BoolProbe";
  void Fields(FieldVisitor& v) override {
    v.BoolMethod("Set", [this](bool on) { values.push_back(on); });
    v.Method("Ping", [this] { ++pings; });
  }
  std::vector<bool> values;
  int pings = 0;
};

class TouchProbe final : public ComponentOf<TouchProbe> {
 public:
  static constexpr const char* kTypeName = "TouchProbe";
  void Update() override { seen.push_back(engine().input().touchCount()); }
  std::vector<int> seen;  // touchCount() in each frame's Update
};

inline const ComponentRegistry& UiTestRegistry() {
  static const ComponentRegistry registry = [] {
    ComponentRegistry r;
    RegisterPlatformComponents(r);
    testing::RegisterTestComponents(r);
    r.Add<BoolProbe>().Add<TouchProbe>();
    return r;
  }();
  return registry;
}

class UiToolkitTest : public ::testing::Test {
 protected:
  UiToolkitTest() { Boot(720, 1280); }

  // A fresh engine whose screen (no render target) is `width` x `height`
  // pixels; its sprites come from `assetsDir`/sprites.
  void Boot(int width, int height, const std::string& assetsDir = IDEORA_SOURCE_DIR "/assets") {
    engine.reset();
    engine = std::make_unique<EngineRoot>(UiTestRegistry(), EngineOptions{assetsDir, testing::TestProject(), width, height});
    engine->log().MuteStderr(true);
    engine->log().StartCapture();
  }
  void Load(const std::string& json) {
    ASSERT_TRUE(engine->scenes().LoadNowFromJson("Ui", json))
        << ::testing::PrintToString(engine->log().CapturedTexts());
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine->Frame(1.0f / 60);
  }
  GameObject& Object(const std::string& path) {
    GameObject* o = engine->scene().FindByPath(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  template <class T>
  T& Get(const std::string& path) {
    T* c = Object(path).GetComponent<T>();
    if (!c) throw std::runtime_error(path + " has no " + T::kTypeName);
    return *c;
  }
  // Finger 0 down at `at` for a frame, then up at `upAt`, a frame each.
  void Tap(Vec2 at, Vec2 upAt) {
    engine->input().FingerDown(0, at);
    Run(1);
    engine->input().FingerUp(0, upAt);
    Run(1);
  }
  void Tap(Vec2 at) { Tap(at, at); }

  std::unique_ptr<EngineRoot> engine;
};

}  // namespace ideora::ui_testing
