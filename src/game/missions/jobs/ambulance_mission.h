#pragma once
// `AmbulanceMission`, the hospital point: the player's ambulance arriving puts the player out,
// stops the job's clock, pays at once and frees the player; the ambulance goes 4 seconds later.
#include <cstdint>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/ui/ui.h"

class UI_Manager;

class AmbulanceMission : public engine::Behaviour {
  BOROUGH_TYPE(AmbulanceMission, engine::Behaviour)
 public:
  static constexpr float kCarOffDelay = 4.0f;

  engine::Ref<engine::Text> total_score_gameplay;
  int32_t getting_score = 0;
  engine::Ref<engine::GameObject> collide;  // the arriving car
  engine::Ref<engine::GameObject> map, timer, GetMoney, carButton;
  engine::Ref<UI_Manager> uI_Manager;  // carried: `MN` is the manager's shared flag

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void Reward();
  // The ambulance goes once the player has stepped out of it.
  void ambulanceOff();

  static void Describe(engine::TypeInfo<AmbulanceMission>& t);
};
