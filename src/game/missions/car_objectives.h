#pragma once
// The objectives that want a car:
// - `Car_Trigger_Mission_based`: the player arrives, driving (the player steps out) or on foot;
//   the next destination opens, with the guide when it is a dialogue point.
// - `Car_Trigger_stay_mission_based`: five cars parked inside at once clear the mission; a car
//   driven out lowers the count.
// - `cars_active_mission_based`: the player's arrival switches the mission's cars on.
// - `Accident`: a target run over by a car is thrown, drops its money and is removed.
#include <cstdint>
#include <string>

#include "engine/anim/anim.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/ui.h"

class Mission_Generic_System;
class EnemySubscribe;

class Car_Trigger_Mission_based : public engine::Behaviour {
  BOROUGH_TYPE(Car_Trigger_Mission_based, engine::Behaviour)
 public:
  static constexpr const char* kRewardGuide = "Go to the man & get your reward!";

  engine::Ref<engine::GameObject> Next_destiny;
  std::string guide_text;
  engine::Ref<engine::GameObject> mission_guide;
  engine::Ref<engine::GameObject> killwithAccident;  // carried
  engine::Ref<Mission_Generic_System> mission;       // carried

  void OnTriggerEnter(engine::Collider& other) override;

  static void Describe(engine::TypeInfo<Car_Trigger_Mission_based>& t);
};

class Car_Trigger_stay_mission_based : public engine::Behaviour {
  BOROUGH_TYPE(Car_Trigger_stay_mission_based, engine::Behaviour)
 public:
  static constexpr int32_t kCarsWanted = 5;

  engine::Ref<Mission_Generic_System> mission_system;
  engine::Ref<engine::Text> steal_car_text;
  int32_t count = 0;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  static void Describe(engine::TypeInfo<Car_Trigger_stay_mission_based>& t);

 private:
  void ShowCount();
};

class cars_active_mission_based : public engine::Behaviour {
  BOROUGH_TYPE(cars_active_mission_based, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> cars_object;

  void OnTriggerEnter(engine::Collider& other) override;

  static void Describe(engine::TypeInfo<cars_active_mission_based>& t) {
    t.field("cars_object", &cars_active_mission_based::cars_object);
  }
};

class Accident : public engine::Behaviour {
  BOROUGH_TYPE(Accident, engine::Behaviour)
 public:
  static constexpr float kPush = 1000.0f;
  static constexpr float kRemoveAfter = 2.0f;

  engine::Ref<engine::Animator> anim;
  int32_t health = 0;
  engine::Ref<engine::GameObject> enemy;
  engine::Ref<EnemySubscribe> enemy_subscribe;
  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<engine::Collider> collider_capsule;
  engine::Ref<engine::GameObject> money_pay_off;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void KidnapperHealth();
  void CarHitDamage();
  void Remove();

  static void Describe(engine::TypeInfo<Accident>& t);

 private:
  bool hit_ = false;  // one car hit throws the target; later contacts find it on its way out
};
