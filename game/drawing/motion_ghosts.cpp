/*
 * Start looks through the scene's objects once, gathers for each the polylines that picture its
 * motion, and hands them to Ghost, which makes one line object and keeps a Ref to it for Clear.
 * Shapes come from the colliders' world outlines, directions from the kinematic path and spin or
 * from the hinge motor. Nothing here moves a ghost afterwards. The flag cleared_ ties Start to
 * Clear, so a Clear that comes first keeps Start from making ghosts.
 */
#include "game/drawing/motion_ghosts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/hinge_joint2d.h"
#include "platform/physics2d/kinematic_motion2d.h"
#include "platform/render/camera_component.h"
#include "platform/render/mark_lines.h"
#include "platform/scene/engine.h"

namespace ideora {
namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;
// A turn with no limit is shown as a third of a circle, enough to read its sense.
constexpr float kOpenTurnSweep = 2 * std::numbers::pi_v<float> / 3;

std::vector<Polyline> OutlinesOf(const GameObject& object) {
  std::vector<Polyline> outlines;
  for (const Collider2D* c : object.GetComponents<Collider2D>())
    for (std::vector<Vec2>& outline : c->WorldOutlines())
      if (!outline.empty()) {
        // Repeating the first point closes the loop when the outline is drawn as a polyline.
        outline.push_back(outline.front());
        outlines.push_back(std::move(outline));
      }
  return outlines;
}

// How far the object's outlines reach from `pivot`, world units.
float ReachFrom(Vec2 pivot, const std::vector<Polyline>& outlines) {
  // Stays 0 for an object without outlines, so its arc's radius comes from the head margin alone.
  float reach = 0;
  for (const Polyline& outline : outlines)
    for (Vec2 p : outline) reach = std::max(reach, Distance(pivot, p));
  return reach;
}

void Append(std::vector<Polyline>& to, std::vector<Polyline> more) {
  for (Polyline& line : more) to.push_back(std::move(line));
}

std::vector<Polyline> Moved(std::vector<Polyline> lines, Vec2 by) {
  for (Polyline& line : lines)
    for (Vec2& p : line) p += by;
  return lines;
}

}  // namespace

void MotionGhosts::Fields(FieldVisitor& v) {
  v.Field("color", color);
  v.Field("width", width);
  v.Field("head", head);
  v.Field("sortingOrder", sortingOrder);
}

void MotionGhosts::Start() {
  if (cleared_) return;
  Scene& scene = engine().scene();
  const Camera* camera = Camera::Main(engine());
  // Without a main camera the arcs face the world origin.
  const Vec2 middle = camera ? camera->transform().position().xy() : Vec2{};
  // The list is copied: making ghosts adds objects.
  const auto objects = scene.objects();
  for (const auto& object : objects) {
    if (object->isTemplate() || !object->activeInHierarchy()) continue;
    const std::vector<Polyline> outlines = OutlinesOf(*object);
    const Vec2 at = object->transform().position().xy();
    std::vector<Polyline> lines;
    if (const auto* motion = object->GetComponent<KinematicMotion2D>()) {
      const Vec2 from = motion->pathStart(), to = from + motion->travel();
      // Sliding and spinning are tested separately, so a part that does both gets both marks in
      // one ghost.
      if (motion->period() > 0 && Length(motion->travel()) > 0) {
        Append(lines, StraightArrow(from, to, head, true));
        // The outlines were taken at the part's present place, so each copy shifts by the
        // difference: at x = 1 on a path from 0 to 4, by -1 and by +3.
        Append(lines, Moved(outlines, from - at));
        Append(lines, Moved(outlines, to - at));
      }
      if (motion->angularSpeed() != 0) {
        // The arc faces the middle of the view, so a part by a wall keeps its arrow on screen.
        const Vec2 inward = middle - at;
        // A part exactly at the middle has no inward direction, so its arc faces straight up.
        const float facing = Length(inward) > 0 ? std::atan2(inward.y, inward.x) : std::numbers::pi_v<float> / 2;
        const float sweep = motion->angularSpeed() > 0 ? kOpenTurnSweep : -kOpenTurnSweep;
        // Starting half a sweep back centres the arc on `facing`: facing 90 degrees, a positive
        // turn runs from 30 to 150, a negative one from 150 to 30.
        Append(lines, ArcArrow(at, ReachFrom(at, outlines) + 2 * head, facing - sweep / 2, sweep, head));
      }
    }
    if (const auto* hinge = object->GetComponent<HingeJoint2D>(); hinge && hinge->useMotor() && hinge->motorSpeed() != 0) {
      const Transform& t = object->transform();
      const Vec2 pivot = t.TransformPoint(Vec3(hinge->anchor())).xy();
      const float reach = ReachFrom(pivot, outlines);
      // Where the body lies from its pivot: the hinge's angles count from there.
      const Vec2 arm = at - pivot;
      const float rest = Length(arm) > 0 ? std::atan2(arm.y, arm.x) : 0.0f;
      const bool forward = hinge->motorSpeed() > 0;
      float startAngle = rest, sweep = forward ? kOpenTurnSweep : -kOpenTurnSweep;
      // Equal or reversed limits keep the open sweep, which starts at the rest angle.
      if (hinge->useLimits() && hinge->upperAngle() > hinge->lowerAngle()) {
        // Over its swing, the head where the motor drives it.
        const float lower = rest + hinge->lowerAngle() * kRadiansPerDegree;
        const float upper = rest + hinge->upperAngle() * kRadiansPerDegree;
        // With rest 0 and limits -30 and 45 degrees, a forward motor starts at -30 and sweeps +75;
        // a backward one starts at 45 and sweeps -75.
        startAngle = forward ? lower : upper;
        sweep = forward ? upper - lower : lower - upper;
      }
      Append(lines, ArcArrow(pivot, reach + head, startAngle, sweep, head));
    }
    // Objects with no motion to show gathered no lines and get no ghost.
    if (!lines.empty()) Ghost(lines);
  }
}

void MotionGhosts::Ghost(const std::vector<Polyline>& lines) {
  GameObject& ghost = engine().scene().CreateObject(kGhostName);
  AddMarkLines(ghost, lines, {color, width, sortingOrder});
  ghosts_.emplace_back(&ghost);
}

void MotionGhosts::Clear() {
  cleared_ = true;
  for (Ref<GameObject>& ghost : ghosts_)
    if (GameObject* g = ghost.get()) engine().scene().Destroy(*g);
  ghosts_.clear();
}

}  // namespace ideora
