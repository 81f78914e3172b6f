/*
 * Turns trigger contacts into brake orders for the car it is mounted on. Start looks that car up
 * once, and both handlers do nothing without it.
 */
#include "game/traffic/front_sensor_trigger.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/traffic/main_car_ai_script.h"

BOROUGH_REGISTER(front_sensor_trigger);

namespace {
bool Blocks(const engine::Collider& other) {
  return other.gameObject().CompareTag("Player") || other.gameObject().CompareTag("AI_Cars");
}
}  // namespace

void front_sensor_trigger::Start() {
  // Only the direct parent is asked, so the sensor must hang immediately under the car.
  engine::Transform* parent = transform().parent();
  parent_script = parent ? parent->gameObject().GetComponent<main_car_ai_script>() : nullptr;
  if (!parent_script)
    engine::Log::Warningf("front_sensor_trigger on {}: its parent has no main_car_ai_script",
                          gameObject().path());
}

void front_sensor_trigger::OnTriggerEnter(engine::Collider& other) {
  main_car_ai_script* car = parent_script.get();
  if (!car) return;
  if (Blocks(other)) {
    // BrakeApply itself ignores a car the player drives, so no test is needed here.
    car->BrakeApply();
  } else if (other.gameObject().CompareTag("props") && car->check_player) {
    // A kinematic prop would not give way, so it is released just ahead of the car.
    if (engine::Rigidbody* body = other.attachedRigidbody(); body && body->isKinematic)
      body->isKinematic = false;
  }
}

void front_sensor_trigger::OnTriggerExit(engine::Collider& other) {
  main_car_ai_script* car = parent_script.get();
  if (car && Blocks(other)) car->No_Brake();
}
