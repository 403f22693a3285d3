/*
 * Reads the keys once a frame and applies the result in the physics step, with movex carrying the
 * direction between the two.
 */
#include "game/rope/player_movement.h"

#include "platform/physics2d/rigidbody2d.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

namespace ideora {

void PlayerMovement::Fields(FieldVisitor& v) { v.Field("Speed", Speed); }

void PlayerMovement::Start() { Speed = 5; }

void PlayerMovement::Update() {
  const Input& input = engine().input();
  // A is tested first, so holding both keys moves left.
  movex = input.GetKey(Key::A) ? -1.0f : input.GetKey(Key::D) ? 1.0f : 0.0f;
}

void PlayerMovement::FixedUpdate() {
  Rigidbody2D* body = gameObject().GetComponent<Rigidbody2D>();
  if (!body) return;  // an authoring slip: nothing to move
  // Passing the body's own y velocity back keeps falls and jumps intact.
  body->SetVelocity({movex * Speed, body->velocity().y});
}

}  // namespace ideora
