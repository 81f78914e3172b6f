/*
 * Re-aims the object on each Update, but only while a target is set.
 */
#include "game/player/target_test_rotation.h"

BOROUGH_REGISTER(target_test_rotation);

void target_test_rotation::Update() {
  if (target) transform().LookAt(*target);
}
