#pragma once
// The trigger in front of a car: the player or another car entering it makes the car brake, its
// leaving lets the car go again; a prop it meets while the player drives is knocked loose.
#include "engine/core/engine.h"

class main_car_ai_script;

class front_sensor_trigger : public engine::Behaviour {
  BOROUGH_TYPE(front_sensor_trigger, engine::Behaviour)
 public:
  engine::Ref<main_car_ai_script> parent_script;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  static void Describe(engine::TypeInfo<front_sensor_trigger>& t) {
    t.field("parent_script", &front_sensor_trigger::parent_script, engine::Transient);
  }
};
