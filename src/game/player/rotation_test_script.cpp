/*
 * Copies the tagged object's rotation once, in Awake; finding none, it changes nothing.
 */
#include "game/player/rotation_test_script.h"

BOROUGH_REGISTER(rotation_test_script);

void rotation_test_script::Awake() {
  if (engine::GameObject* p = world().FindWithTag("Player"))
    transform().set_rotation(p->transform().rotation());
}
