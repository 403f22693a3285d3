// How far a stroke ends from where the finger lifts. Replays straight drags
// at constant speed through the real input, pointer and sampling of a level
// (the shipped MousePointer prefab), one frame at 60 Hz, and prints per speed
// the gap between the lift point and the stroke's last line point, the gap to
// the pointer when the finger lifted, and how much of the drag was drawn.
// Not a timing: a table to read before and after tuning the pointer.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "game/drawing/drawing_manager.h"
#include "game/register_game.h"
#include "platform/engine/engine_root.h"
#include "platform/files/paths.h"
#include "platform/input/scripted_input_source.h"
#include "platform/render/camera_component.h"
#include "platform/render/line_renderer.h"

namespace ideora {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kWidth = 720, kHeight = 1280;

// The level kit with nothing in the way of the drags.
constexpr const char* kOpenLevel = R"({"objects": [
  {"prefab": "MainCamera"}, {"prefab": "LevelSettings"}, {"prefab": "DrawingManager"},
  {"prefab": "MousePointer"}, {"prefab": "LevelSound"}, {"prefab": "LevelHud"}, {"prefab": "Ground"}]})";

struct Gap {
  float toStrokeEnd = 0;  // pixels from the lift point to the last line point
  float toPointer = 0;    // pixels from the lift point to the pointer at the lift
  float drawn = 0;        // pixels of line from its first to its last point
};

// One drag from `from` to `to` (screen pixels) at `speed` pixels a second,
// a move every frame, then the finger lifts where it last moved.
Gap Drag(Vec2 from, Vec2 to, float speed) {
  std::string error;
  auto project = ProjectSettings::LoadFile(ProjectDataPath() + "/project.json", error);
  EngineRoot engine(GameRegistry(), EngineOptions{ProjectDataPath(), project.value_or(ProjectSettings::Defaults()), kWidth, kHeight});
  engine.log().MuteStderr(true);
  ScriptedInputSource finger;
  const float length = Distance(from, to);
  const int moves = std::max(1, static_cast<int>(std::ceil(length / (speed * kFrame))));
  constexpr int kFirstFrame = 10;
  finger.Add({kFirstFrame, ScriptedEventKind::FingerDown, 0, 0, Key::A, from});
  for (int i = 1; i <= moves; ++i) {
    const float t = std::min(1.0f, static_cast<float>(i) * speed * kFrame / length);
    finger.Add({kFirstFrame + i, ScriptedEventKind::FingerMove, 0, 0, Key::A, from + (to - from) * t});
  }
  const int liftFrame = kFirstFrame + moves + 1;
  finger.Add({liftFrame, ScriptedEventKind::FingerUp, 0, 0, Key::A, to});
  engine.SetInputPump([&](Input& input) {
    finger.Play(static_cast<int>(engine.time().frameCount), input, {});
  });
  if (!engine.scenes().LoadNowFromJson("Level1", kOpenLevel)) {
    std::fprintf(stderr, "the open level did not load\n");
    return {};
  }
  Gap gap;
  Camera* camera = Camera::Main(engine);
  const auto toScreen = [&](Vec2 world) { return camera->WorldToScreenPoint(Vec3(world.x, world.y, 0)).xy(); };
  while (static_cast<int>(engine.time().frameCount) <= liftFrame) engine.Frame(kFrame);
  const auto* manager = engine.scene().Find("DrawingManager")->GetComponent<DrawingManager>();
  gap.toPointer = Distance(toScreen(manager->newVerticies->back()), to);
  const GameObject* stroke = engine.scene().Find("Drawing0");
  const LineRenderer* line = stroke ? stroke->GetComponent<LineRenderer>() : nullptr;
  if (!line || line->positionCount() < 2) {
    gap.toStrokeEnd = Distance(from, to);  // nothing drawn: the whole drag is missing
    return gap;
  }
  // Line points are local to the stroke, which sat at the origin while drawn.
  const Vec2 first = toScreen(line->GetPosition(0).xy());
  const Vec2 last = toScreen(line->GetPosition(line->positionCount() - 1).xy());
  gap.toStrokeEnd = Distance(last, to);
  gap.drawn = Distance(first, last);
  return gap;
}

}  // namespace
}  // namespace ideora

int main() {
  using ideora::Vec2;
  // Drags across the upper half of a 720x1280 screen, clear of the ground.
  // Where the last sample falls depends on how the drag's length meets the
  // 16-pixel sample spacing, so each row averages eight lengths 2 px apart.
  const struct {
    const char* name;
    Vec2 from, direction;
    float length;
  } drags[] = {{"480 px across", {120, 300}, {1, 0}, 480}, {"800 px down", {360, 150}, {0, 1}, 800}};
  constexpr int kLengths = 8;
  std::printf("%-14s %6s %15s %15s %15s %12s\n", "drag", "px/s", "lift->end mean", "lift->end max", "lift->ptr mean",
              "drawn share");
  for (const auto& drag : drags) {
    for (float speed : {300.0f, 1000.0f, 1500.0f, 2500.0f}) {
      float endSum = 0, endMax = 0, pointerSum = 0, drawnShare = 0;
      for (int j = 0; j < kLengths; ++j) {
        const float length = drag.length + 2.0f * static_cast<float>(j);
        const ideora::Gap gap = ideora::Drag(drag.from, drag.from + drag.direction * length, speed);
        endSum += gap.toStrokeEnd;
        endMax = std::max(endMax, gap.toStrokeEnd);
        pointerSum += gap.toPointer;
        drawnShare += gap.drawn / length;
      }
      std::printf("%-14s %6.0f %15.1f %15.1f %15.1f %11.0f%%\n", drag.name, speed, endSum / kLengths, endMax,
                  pointerSum / kLengths, 100 * drawnShare / kLengths);
    }
  }
  return 0;
}
