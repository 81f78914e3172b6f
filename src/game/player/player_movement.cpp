/*
 * Reads the held keys each frame, adds their moves to one local position and writes it back before
 * turning, so a frame's step follows the facing it began with.
 */
#include "game/player/player_movement.h"

#include "engine/input/input.h"

BOROUGH_REGISTER(PlayerMovement);

void PlayerMovement::Update() {
  const engine::InputService& in = engine::InputOf(world());
  const float step = movementSpeed * world().time.deltaTime;
  engine::Transform& t = transform();
  const engine::Vector3 forward = t.forward();
  const engine::Vector3 left = t.right() * -1.0f;
  engine::Vector3 p = t.position();
  if (in.GetKey("w")) p = p + forward * step;
  if (in.GetKey("s")) p = p - forward * step;
  const bool a = in.GetKey("a");
  const bool d = in.GetKey("d");
  // With both keys down neither branch runs, so the object does not move sideways.
  if (a && !d) p = p + left * step;
  if (d && !a) p = p - left * step;
  t.set_position(p);
  t.Rotate(engine::Vector3::up(), in.GetAxis("Mouse X") * lookatspeed, engine::Space::World);
}
