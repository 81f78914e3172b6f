#pragma once
// A player controller with the parts its scene always gives it: the animator and the rigid body
// on its own object (the city's player prefab marks both required). Fixtures that exercise the
// controller build it here, so that every path reaching those parts runs as in the city.
#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "game/player/player_tps_controller.h"

namespace support {

// Adds the parts and the controller to `player` (an inactive object wakes nothing yet). The body
// has no gravity, so a fixture's player stays where it was put unless the test moves it.
inline Player_Tps_Controller* AddCompletePlayer(engine::GameObject& player) {
  auto* animator = player.GetComponent<engine::Animator>();
  if (!animator) animator = player.AddComponent<engine::Animator>();
  auto* body = player.GetComponent<engine::Rigidbody>();
  if (!body) {
    body = player.AddComponent<engine::Rigidbody>();
    body->useGravity = false;
  }
  auto* c = player.AddComponent<Player_Tps_Controller>();
  c->m_Animator = animator;
  c->rb = body;
  return c;
}

}  // namespace support
