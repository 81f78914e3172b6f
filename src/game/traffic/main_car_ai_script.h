#pragma once
// Every car's driving, health and driver. Only the player's seat, which a knocked-over person
// turns against, is here yet; the rest arrives with the traffic.
#include "engine/core/engine.h"

class main_car_ai_script : public engine::Behaviour {
  BOROUGH_TYPE(main_car_ai_script, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> Player_Driver;  // the player's object while it drives

  static void Describe(engine::TypeInfo<main_car_ai_script>& t) {
    t.field("Player_Driver", &main_car_ai_script::Player_Driver);
  }
};
