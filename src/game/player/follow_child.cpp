/*
 * Copies the first child's position in LateUpdate; without a child it stays put.
 */
#include "game/player/follow_child.h"

BOROUGH_REGISTER(follow_child);

void follow_child::Start() {
  if (transform().childCount() > 0) child = transform().GetChild(0);
}

void follow_child::LateUpdate() {
  if (child) transform().set_position(child->position());
}
