/*
 * Gives the line two points stored once in Awake, then overwrites its last two each frame so the
 * ends follow both transforms.
 */
#include "game/weapons/rope.h"

#include "engine/reflect/statics.h"

BOROUGH_REGISTER(Rope);
BOROUGH_STATIC(Rope, instance);

void Rope::Awake() {
  if (!instance) instance = this;
  ropePositions.push_back(end->position());
  ropePositions.push_back(player->position());
}

void Rope::Update() {
  rope->SetPositions(ropePositions);
  const int32_t n = rope->positionCount();
  rope->SetPosition(n - 1, player->position());
  rope->SetPosition(n - 2, end->position());
}
