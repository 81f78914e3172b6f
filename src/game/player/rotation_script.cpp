/*
 * Applies the three public fields as one rotation on each Update.
 */
#include "game/player/rotation_script.h"

BOROUGH_REGISTER(rotation_script);

void rotation_script::Update() {
  transform().Rotate(engine::Vector3{x, y, z});
}
