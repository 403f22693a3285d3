/*
 * Runs a line level in two phases: while IsDrawMode holds, Update turns pointer input into Press,
 * Release and Extend; after that, or once the level is over, it only calls Watch. StartLine makes
 * an object from the template and points linerender and poly at it, Extend feeds the point list
 * and the renderer, and Press or Release turns the list into collider paths. The list and these
 * references keep the last line until StartLine replaces them.
 */
#include "game/line/draw_line.h"

#include "game/goals/level_failure.h"
#include "game/line/line_pieces.h"
#include "game/state/settings.h"
#include "platform/input/input.h"
#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/physics2d.h"
#include "platform/physics2d/rigidbody2d.h"
#include "platform/render/camera_component.h"
#include "platform/render/line_renderer.h"
#include "platform/scene/engine.h"
#include "platform/ui/text.h"

namespace ideora {
namespace {

// Every layer but 2, the one a point query never sees.
constexpr LayerMask kDefaultQueryLayers{~(1u << 2)};

// The first T on `root` or below it, depth first.
template <class T>
T* FirstInHierarchy(GameObject& root) {
  // The object itself is tried before its children, so a component on the root wins over one below
  // it.
  if (T* found = root.GetComponent<T>()) return found;
  for (Transform* child : root.transform().children())
    if (T* found = FirstInHierarchy<T>(child->gameObject())) return found;
  return nullptr;
}

// Moved counts as a press too, so Press runs again on every frame the finger moves. That is how a
// drag into a collider ends a line at once, and how a new one starts when the finger is back in
// empty space.
bool TouchPresses(const Input& input) {
  if (input.touchCount() == 0) return false;
  const TouchPhase phase = input.GetTouch(0).phase;
  return phase == TouchPhase::Began || phase == TouchPhase::Moved;
}

bool TouchReleases(const Input& input) {
  return input.touchCount() > 0 && input.GetTouch(0).phase == TouchPhase::Ended;
}

// On a desktop the left button is also touch 0; when the interface claimed
// that touch (a click on one of its buttons), the button change is the
// interface's too, not a press or release on the level.
bool MouseClaimed(const Input& input) {
  for (const Touch& t : input.AllTouches())
    if (input.IsClaimed(t.fingerId)) return true;
  return false;
}

}  // namespace

void DrawLine::Fields(FieldVisitor& v) {
  v.Field("linerender", linerender);
  v.Field("edge", edge);
  v.Field("poly", poly);
  v.Field("message", message);
  v.Field("Mouse", Mouse);
  v.Field("Cheese", Cheese);
  v.Field("Line", Line);
  v.Field("Msg_Fail", Msg_Fail);
}

void DrawLine::Awake() {
  ObjectLine_ = nullptr;
  Settings& settings = *Settings::control;
  // The shared settings may still hold the previous level's result, so both flags are reset before
  // the first Update.
  settings.IsDrawMode = true;
  IsLineEnd_ = true;
  isMousePressed_ = false;
  pointsList.Clear();
  settings.isLevelCompleted = false;
}

void DrawLine::Update() {
  const Settings& settings = *Settings::control;
  if (!settings.IsDrawMode || settings.isLevelCompleted) {
    Watch();
    return;
  }
  const Input& input = engine().input();
  const bool mouseFree = !MouseClaimed(input);
  // A press and a release can fall in one frame, so Press goes first. Extend comes last and is
  // skipped once the pointer is up or the run has started.
  if (TouchPresses(input) || (mouseFree && input.GetMouseButtonDown(0))) Press();
  if (TouchReleases(input) || (mouseFree && input.GetMouseButtonUp(0))) Release();
  if (isMousePressed_) Extend();
}

Vec3 DrawLine::PointerWorld() const {
  const Input& input = engine().input();
  const Vec2 screen = input.touchCount() > 0 ? input.GetTouch(0).position : input.mousePosition();
  const Camera* camera = Camera::Main(engine());
  // Without a main camera the raw screen coordinates stand in for world ones.
  return camera ? camera->ScreenToWorldPoint(Vec3(screen.x, screen.y, 0)) : Vec3(screen.x, screen.y, 0);
}

Collider2D* DrawLine::ColliderAt(Vec3 world) const {
  return engine().physics().OverlapPoint(world.xy(), kDefaultQueryLayers);
}

void DrawLine::Press() {
  Collider2D* hit = ColliderAt(PointerWorld());
  if (!hit) {
    // IsLineEnd_ is false while a line is open, which keeps the repeated presses of a moving
    // finger from starting another.
    if (IsLineEnd_) StartLine();
    isMousePressed_ = true;
  } else if (hit->gameObject().tag() != "Mouse") {
    // The pointer met a collider other than the protagonist, so the line is finished without
    // waiting for a lift. Unlike Release, this path leaves the line's gravity scale as it was.
    isMousePressed_ = false;
    if (poly && pointsList.size() >= 2) {
      poly->SetPaths(line::QuadPieces(pointsList.Flat()));
      hasFinishedLine_ = true;
    } else {
      DropShortLine();
    }
    IsLineEnd_ = true;
  } else {
    isMousePressed_ = false;
    StartWatching();
  }
}

void DrawLine::StartLine() {
  if (!Line) return;
  GameObject& line = engine().scene().Instantiate(*Line, {0, 0, 0}, transform().rotation());
  ObjectLine_ = &line;
  linerender = FirstInHierarchy<LineRenderer>(line);
  poly = FirstInHierarchy<PolygonCollider2D>(line);
  if (linerender) {
    // The renderer starts from zero positions, so none from the template show in the new line.
    linerender->SetPositionCount(0);
    linerender->startColor = linerender->endColor = Color::White();
  }
  pointsList.Clear();
  IsLineEnd_ = false;
}

void DrawLine::StartWatching() {
  if (Mouse)
    if (auto* body = Mouse->GetComponent<Rigidbody2D>()) body->SetGravityScale(1);
  for (GameObject* loose : engine().scene().FindGameObjectsWithTag("Gravity"))
    if (auto* body = loose->GetComponent<Rigidbody2D>()) body->SetGravityScale(1);
  // From the next frame on Update goes to Watch, which runs the timers.
  Settings::control->IsDrawMode = false;
}

void DrawLine::Release() {
  isMousePressed_ = false;
  // A single point makes no segment and so no collider piece; such a line is dropped.
  if (poly && pointsList.size() >= 2) {
    poly->SetPaths(line::ReleasePieces(pointsList.Flat()));
    hasFinishedLine_ = true;
    if (ObjectLine_)
      if (auto* body = ObjectLine_->GetComponent<Rigidbody2D>()) body->SetGravityScale(kLineGravityScale);
  } else {
    DropShortLine();
  }
  IsLineEnd_ = true;
}

void DrawLine::DropShortLine() {
  if (!ObjectLine_) return;
  engine().scene().Destroy(*ObjectLine_);
  ObjectLine_ = nullptr;
  engine().log().Info("Destroy Object!!!");
}

void DrawLine::Extend() {
  mousePos_ = PointerWorld();
  mousePos_.z = 0;
  const Vec3 point{mousePos_.x, mousePos_.y, 0};
  // A resting pointer gives the same point on every frame; skipping it keeps zero-length segments
  // off the line.
  if (pointsList.Contains(point)) return;
  if (ColliderAt(mousePos_)) return;
  pointsList.Add(point);
  if (linerender) {
    // The count grows before the write, because the new point's index is size - 1.
    linerender->SetPositionCount(static_cast<int>(pointsList.size()));
    linerender->SetPosition(static_cast<int>(pointsList.size()) - 1, point);
  }
}

void DrawLine::Watch() {
  const double dt = engine().time().deltaTime;
  timecounter_ += dt;
  if (Settings::control->isLevelCompleted) return;
  const auto still = [](const Ref<GameObject>& object) {
    const Rigidbody2D* body = object ? object->GetComponent<Rigidbody2D>() : nullptr;
    if (!body) return true;  // an authoring error; the other body decides
    const Vec2 v = body->velocity();
    return std::abs(v.x) < kRestSpeed && std::abs(v.y) < kRestSpeed;
  };
  const bool atRest = still(Mouse) && still(Cheese);
  // A run at rest starts filling the window once 5 seconds have passed and fails when the window
  // exceeds 2, so a little after 7 seconds. Movement on either watched body resets the window, and
  // past 20 seconds the run fails even while moving.
  if ((timecounter_ > kRestAfter && atRest) || timecounter_ > kRunLimit) {
    timecounter2_ += dt;
    if ((timecounter2_ > kRestWindow && atRest) || timecounter_ > kRunLimit) {
      failedByTimer_ = true;
      // FailLevel marks the level as over, so the check at the top of Watch stops a second failure
      // on the next frame.
      FailLevel(engine(), Msg_Fail.get());
    }
  } else {
    timecounter2_ = 0;
  }
}

}  // namespace ideora
