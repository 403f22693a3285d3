/*
 * Builds a rope of jointed 3D bodies between its own object and the target, draws it, and takes it
 * down or rebuilds it on key presses. BuildRope derives the number of points from the distance and
 * creates pieces 1 to segments - 1; point 0 is the rope's own object, so joints[0] stays empty.
 * The rope flag tells Update and LateUpdate whether a rope stands, and segments, segmentPos and
 * joints must change together because the loops index both lists by that count.
 */
#include "game/rope/rope_script.h"

#include <climits>
#include <cmath>
#include <sstream>
#include <string>

#include "platform/core/quote_input.h"
#include "platform/input/key.h"
#include "platform/physics3d/ball_socket_joint3d.h"
#include "platform/physics3d/rigidbody3d.h"
#include "platform/physics3d/sphere_collider3d.h"
#include "platform/render/line_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

namespace ideora {
namespace {

float Distance3(Vec3 a, Vec3 b) {
  const Vec3 d = a - b;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

std::string Number(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

bool KeyDown(Engine& engine, std::string_view name) {
  const std::optional<Key> key = KeyFromName(name);
  // A name that maps to no key counts as not pressed.
  return key && engine.input().GetKeyDown(*key);
}

}  // namespace

void RopeScript::Fields(FieldVisitor& v) {
  v.Field("target", target);
  v.Field("resolution", resolution);
  v.Field("ropeDrag", ropeDrag);
  v.Field("ropeMass", ropeMass);
  v.Field("ropeColRadius", ropeColRadius);
  v.Field("swingAxis", swingAxis);
  v.Field("lowTwistLimit", lowTwistLimit);
  v.Field("highTwistLimit", highTwistLimit);
  v.Field("swing1Limit", swing1Limit);
}

void RopeScript::Awake() { BuildRope(); }

GameObject* RopeScript::segment(int i) const {
  // Index 0 gives null as well as an index out of range, since the rope's own object is not a
  // piece.
  return i >= 0 && i < static_cast<int>(joints.size()) ? joints[i].get() : nullptr;
}

void RopeScript::BuildRope() {
  line = gameObject().GetComponent<LineRenderer>();
  GameObject* far = target.get();
  Log& log = engine().log();
  const std::string who = "RopeScript on " + QuoteInput(gameObject().name());
  if (!far) {
    log.Error(who + ": no target, no rope built");
    return;
  }
  const Vec3 start = transform().position();
  const Vec3 end = far->transform().position();
  const float distance = Distance3(start, end);
  // The product is taken in float, as the rope's fields are: 10 units at 0.7
  // make 7 points, where a double product (6.99999988) would make 6. It is
  // widened only to truncate it toward zero; a count that is not a number or
  // does not fit an int builds nothing rather than overflow.
  const double count = std::trunc(static_cast<double>(distance * resolution));
  // The negated comparison also catches NaN, which a plain count < 2 would let through to the
  // cast.
  if (!(count >= 2)) {
    log.Error(who + ": the ends are " + Number(distance) + " units apart, closer than 2 / resolution (" +
              Number(resolution) + "): a rope needs 2 points, none built");
    return;
  }
  if (count > INT_MAX) {
    log.Error(who + ": " + Number(count) + " points are too many, none built");
    return;
  }
  segments = static_cast<int>(count);
  if (line) line->SetPositionCount(segments);
  segmentPos.assign(segments, Vec3{});
  joints.assign(segments, Ref<GameObject>{});
  segmentPos[0] = start;
  segmentPos[segments - 1] = end;
  // The check for 2 points keeps this divisor above 0. For example, 12 units at resolution 0.6
  // give 7 points and 6 gaps, so the pieces lie about 2 units apart and the last, at s = 6, falls
  // on the target.
  const float step = 1.0f / static_cast<float>(segments - 1);
  const Vec3 separation = (end - start) * step;
  for (int s = 1; s < segments; ++s) {
    segmentPos[s] = start + separation * static_cast<float>(s);
    // Ascending order matters: AddSegment connects each piece to the body of the one before it.
    AddSegment(s);
  }

  // The chain so far hangs from the rope's end only; this joint on the target ties the last piece
  // to it.
  auto* hold = far->AddComponent<BallSocketJoint3D>();
  hold->SetConnectedBody(joints[segments - 1]->GetComponent<Rigidbody3D>());
  hold->SetSwingAxis(swingAxis);
  hold->SetLowTwistLimit(lowTwistLimit);
  hold->SetHighTwistLimit(highTwistLimit);
  hold->SetSwing1Limit(swing1Limit);
  // The target keeps its place in the world under its new parent.
  far->transform().SetParent(&transform());
  far->transform().SetPosition(end);
  // Set last, so a build that returned early leaves it false and the R key can try again.
  rope = true;
}

void RopeScript::AddSegment(int n) {
  GameObject& piece = gameObject().scene().CreateObject("Joint_" + std::to_string(n), &transform());
  joints[n] = &piece;
  auto* body = piece.AddComponent<Rigidbody3D>();
  auto* sphere = piece.AddComponent<SphereCollider3D>();
  auto* joint = piece.AddComponent<BallSocketJoint3D>();
  joint->SetSwingAxis(swingAxis);
  joint->SetLowTwistLimit(lowTwistLimit);
  joint->SetHighTwistLimit(highTwistLimit);
  joint->SetSwing1Limit(swing1Limit);
  // Placed after it has its parent, in the world coordinates segmentPos was computed in.
  piece.transform().SetPosition(segmentPos[n]);
  body->SetDrag(ropeDrag);
  body->SetMass(ropeMass);
  sphere->SetRadius(ropeColRadius);
  // Without a body of the rope's own, the first segment holds to its place in space.
  joint->SetConnectedBody(n == 1 ? gameObject().GetComponent<Rigidbody3D>()
                                 : joints[n - 1]->GetComponent<Rigidbody3D>());
}

void RopeScript::TakeDown() {
  rope = false;
  // The last segment stays: the target's joint still holds it.
  for (int i = 1; i <= segments - 2; ++i)
    if (GameObject* piece = joints[i].get()) gameObject().scene().Destroy(*piece);
  // Cleared only after the loop, which still reads them; with 7 segments it has destroyed pieces 1
  // to 5 and left piece 6.
  segmentPos.clear();
  joints.clear();
  segments = 0;
}

void RopeScript::Update() {
  // Taking down comes first, so both keys in one frame replace the rope with a new one.
  if (rope && KeyDown(engine(), "d")) TakeDown();
  if (!rope && KeyDown(engine(), "r")) BuildRope();
}

void RopeScript::LateUpdate() {
  LineRenderer* renderer = line.get();
  // Without a renderer the rope is still simulated, just not drawn.
  if (!renderer) return;
  if (!rope) {
    renderer->enabled = false;
    return;
  }
  for (int i = 0; i < segments; ++i) {
    // The ends follow the rope's object and the target. A target or piece that is gone falls back
    // to the position it was given when the rope was built, so the line keeps all its points.
    const Vec3 p = i == 0              ? transform().position()
                   : i == segments - 1 ? (target ? target->transform().position() : segmentPos[i])
                                       : joints[i] ? joints[i]->transform().position()
                                                   : segmentPos[i];
    renderer->SetPosition(i, p);
  }
  // Turns the line back on after a rebuild, once its positions are up to date.
  renderer->enabled = true;
}

}  // namespace ideora
