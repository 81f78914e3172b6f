#pragma once
// The fire brigade's job:
// - `ActiveFirePlace` starts it: each time it is switched on the job's clock shows and restarts
//   at `time` seconds; before its first frame the fire and its destination marker go on.
// - `FireExtinguish` is the fire: the player's fire truck arriving turns on the truck's water
//   effect aimed at the fire (with a close-up camera), holds the truck still, and 4 seconds of
//   spraying later puts the fire out and the player out of the truck; 2 seconds after that the
//   job pays and the truck goes.
// The water effect is the first child of the sixth child of the truck's second child (the path
// `kWaterPath`, from the truck's root, the object holding its driver). A truck built otherwise
// sprays nothing and the fire burns on: the error names the truck and the path.
#include <array>
#include <cstdint>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/ui/ui.h"

class TRScript;

class ActiveFirePlace : public engine::Behaviour {
  BOROUGH_TYPE(ActiveFirePlace, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> Fire, Dest, timer;
  engine::Ref<TRScript> tRScript;
  int32_t time = 0;  // seconds

  void OnEnable() override;
  void Start() override;

  static void Describe(engine::TypeInfo<ActiveFirePlace>& t);
};

class FireExtinguish : public engine::Behaviour {
  BOROUGH_TYPE(FireExtinguish, engine::Behaviour)
 public:
  static constexpr std::array<int, 3> kWaterPath = {1, 5, 0};
  static constexpr float kSprayTime = 4.0f;
  static constexpr float kPayDelay = 2.0f;

  engine::Ref<engine::GameObject> fire, virtualView, _camera, UI, GoodJob, GetMoney, TimerC,
      carbtnF;
  engine::Ref<engine::Text> total_score_gameplay;
  engine::Ref<engine::GameObject> colliderObject;  // the fire truck
  int32_t getting_score = 0;

  // The truck's water effect by `kWaterPath`, or null.
  static engine::GameObject* WaterOf(engine::GameObject& truck);

  void OnTriggerEnter(engine::Collider& other) override;
  void completeMission();
  void carDestroy();
  // The truck goes once the player has stepped out of it.
  void truckOff();

  static void Describe(engine::TypeInfo<FireExtinguish>& t);

 private:
  engine::Ref<engine::GameObject> water_;
};
