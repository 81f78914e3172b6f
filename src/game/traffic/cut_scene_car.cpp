/*
 * Swings the door open in one step, without any animation.
 */
#include "game/traffic/cut_scene_car.h"

BOROUGH_REGISTER(CutSceneCar);

namespace {
constexpr float kDoorOpen = 50.0f;
}

void CutSceneCar::Start() {
  Door->Rotate(engine::Vector3::up(), kDoorOpen, engine::Space::World);
}
