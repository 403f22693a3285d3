#pragma once
// Boots the engine headless with a fixed frame time, for tests that build a
// scene from a few lines of JSON and step it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/register_game.h"
#include "platform/engine/engine_root.h"
#include "platform/engine/register_platform.h"
#include "platform/scene/game_object.h"
#include "tests/support/recorder.h"

namespace ideora::testing {

inline ProjectSettings TestProject() {
  ProjectSettings p = ProjectSettings::Defaults();
  p.layers[8] = "OnDraw";
  p.layers[9] = "Drawing";
  p.layers[10] = "A";
  p.layers[11] = "B";
  p.layers[12] = "Pointer";
  p.layers[13] = "Level";
  p.physicsMaterials["Stroke"] = {0.6f, 0};
  for (const char* tag : {"Wall", "Ground", "Target", "Block", "Gravity", "Mouse", "JumpBed"}) p.tags.push_back(tag);
  return p;
}

inline const ComponentRegistry& TestRegistry() {
  static const ComponentRegistry registry = [] {
    ComponentRegistry r;
    RegisterPlatformComponents(r);
    RegisterGameComponents(r);
    RegisterTestComponents(r);
    return r;
  }();
  return registry;
}

class EngineTest : public ::testing::Test {
 protected:
  explicit EngineTest(ProjectSettings project = TestProject())
      : EngineTest(IDEORA_SOURCE_DIR "/assets", std::move(project), 720, 1280) {}
  EngineTest(const std::string& assetsDir, ProjectSettings project, int width, int height)
      : engine(TestRegistry(), EngineOptions{assetsDir, std::move(project), width, height}) {
    engine.log().MuteStderr(true);
    engine.log().StartCapture();
    Recorder::events.clear();
  }

  // Loads `json` as the scene `name`; fails the test if it is refused.
  void Load(const std::string& json, const std::string& name = "Test") {
    ASSERT_TRUE(engine.scenes().LoadNowFromJson(name, json)) << ::testing::PrintToString(engine.log().CapturedTexts());
  }
  void Run(int frames, float dt = 0.02f) {
    for (int i = 0; i < frames; ++i) engine.Frame(dt);
  }
  GameObject& Object(const std::string& path) {
    GameObject* o = engine.scene().FindByPath(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }

  EngineRoot engine;
};

}  // namespace ideora::testing
