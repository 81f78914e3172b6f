/*
 * Reacts to the player in two ways: a trigger swaps one set of objects for another and then
 * switches off its own object, and a per-frame step turns the joystick axes into movement and
 * facing.
 */
#include "game/missions/story/story_gate.h"

#include <cmath>

#include "engine/input/input.h"
#include "game/missions/story/story_common.h"

BOROUGH_REGISTER(StoryGate);
BOROUGH_REGISTER(StoryWalker);

void StoryGate::OnTriggerEnter(engine::Collider& other) {
  if (!story::PlayerEnters(*this, other)) return;
  story::ShowAll(hide, false);
  story::ShowAll(show, true);
  gameObject().SetActive(false);
}

void StoryWalker::Update() {
  if (!controls || !controls->activeInHierarchy()) return;
  engine::InputService& in = engine::InputOf(world());
  engine::Vector3 move(in.GetAxis("Horizontal"), 0.0f, in.GetAxis("Vertical"));
  const float length = move.magnitude();
  // Leaving here keeps the last facing, since a near-zero vector gives LookRotation no direction.
  if (length < 0.01f) return;
  // Only long vectors are cut: (1, 0, 1) has length 1.41 and becomes about (0.71, 0, 0.71), while
  // a half push keeps half speed.
  if (length > 1.0f) move = move / length;
  engine::Transform& t = transform();
  t.set_position(t.position() + move * (speed * world().time.deltaTime));
  t.set_rotation(engine::Quaternion::LookRotation(move));
}
