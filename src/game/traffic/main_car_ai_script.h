#pragma once
// Every car's driving, health and driver: the player's seat, which a knocked-over person turns
// against.
#include "engine/core/engine.h"

class main_car_ai_script : public engine::Behaviour {
  BOROUGH_TYPE(main_car_ai_script, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> Player_Driver;  // the player's object while it drives
  float Car_health = 100.0f;
  // The wreck's looks: the intact body, wheels and wheel colliders give way to the burnt parts.
  engine::Ref<engine::GameObject> Body;
  engine::Ref<engine::GameObject> Wheel_Meshes;
  engine::Ref<engine::GameObject> Wheel_Colliders;
  engine::Ref<engine::GameObject> Exploded_objects_parent;
  bool explode_once = true;

  // Blows the car up: the wreck replaces the body; the driver, parts and blast join with the
  // car damage.
  void Explode();

  static void Describe(engine::TypeInfo<main_car_ai_script>& t) {
    t.field("Player_Driver", &main_car_ai_script::Player_Driver)
        .field("Car_health", &main_car_ai_script::Car_health)
        .field("Body", &main_car_ai_script::Body)
        .field("Wheel_Meshes", &main_car_ai_script::Wheel_Meshes)
        .field("Wheel_Colliders", &main_car_ai_script::Wheel_Colliders)
        .field("Exploded_objects_parent", &main_car_ai_script::Exploded_objects_parent)
        .field("explode_once", &main_car_ai_script::explode_once)
        .op("Explode", &main_car_ai_script::Explode);
  }
};
