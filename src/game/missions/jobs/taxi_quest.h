#pragma once
// The taxi's fare (also the ambulance's patient, picked up the same way):
// - `TaxiQuest`, the pickup point: the player's car arriving takes the passenger in, opens the
//   drop point and the instruction, and starts the job's clock at 300 seconds.
// - `TaxiQuestComplete`, the drop point: the player's car arriving puts the player out, stops the
//   clock and switches the point off; 3 seconds later the fare is paid and the taxi and its drive
//   button are switched off.
#include <cstdint>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/ui/ui.h"

class TaxiQuest : public engine::Behaviour {
  BOROUGH_TYPE(TaxiQuest, engine::Behaviour)
 public:
  static constexpr float kRideSeconds = 300.0f;

  engine::Ref<engine::GameObject> Passenger, Curr, Next, Instruction, Timer;

  void OnTriggerEnter(engine::Collider& other) override;

  static void Describe(engine::TypeInfo<TaxiQuest>& t);
};

class TaxiQuestComplete : public engine::Behaviour {
  BOROUGH_TYPE(TaxiQuestComplete, engine::Behaviour)
 public:
  static constexpr float kPayDelay = 3.0f;

  engine::Ref<engine::GameObject> Instruction, Timer, GetMoney, TaxiBtn;
  engine::Ref<engine::GameObject> Collider;  // the arriving car
  int32_t getting_score = 0;
  engine::Ref<engine::Text> total_score_gameplay;

  void OnTriggerEnter(engine::Collider& other) override;
  void carDestroy();
  // The taxi goes once the player has stepped out of it.
  void carOff();

  static void Describe(engine::TypeInfo<TaxiQuestComplete>& t);
};
