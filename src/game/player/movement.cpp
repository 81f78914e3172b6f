/*
 * Scales the step by deltaTime, so frame rate does not change speed.
 */
#include "game/player/movement.h"

BOROUGH_REGISTER(Movement);

void Movement::Update() {
  transform().set_position(transform().position() + movementVector * world().time.deltaTime);
}
