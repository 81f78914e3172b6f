#pragma once
// The rescue levels: the daughter's fall and the girl held at gunpoint (with the level's timer),
// the last point that brings out the enemies, the burger bought on the way, and the marker of the
// next destination.
#include <cstdint>
#include <vector>

#include "engine/anim/anim.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"

class TimeRequiredScript;

class RescueDaughter : public engine::Behaviour {
  BOROUGH_TYPE(RescueDaughter, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> Camera, timeline, UI, Map, TriggerPoint;
  engine::Ref<engine::Animator> animator;

  void Start() override;

  static void Describe(engine::TypeInfo<RescueDaughter>& t);

 private:
  engine::Routine Sequence();
};

class RescueGirl : public engine::Behaviour {
  BOROUGH_TYPE(RescueGirl, engine::Behaviour)
 public:
  static constexpr float kRescueSeconds = 180.0f;

  engine::Ref<engine::GameObject> UI, Camera, RescueGirlInstruction, Timer;
  engine::Ref<engine::Animator> anim;
  engine::Ref<TimeRequiredScript> timeRequired;

  void Start() override;
  // Button: the rescue's countdown starts.
  void TimerStart();

  static void Describe(engine::TypeInfo<RescueGirl>& t);

 private:
  engine::Routine Sequence();
};

class Lastpoint : public engine::Behaviour {
  BOROUGH_TYPE(Lastpoint, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> enemies;

  void OnTriggerEnter(engine::Collider& other) override;

  static void Describe(engine::TypeInfo<Lastpoint>& t) { t.field("enemies", &Lastpoint::enemies); }
};

// A stage reached: the marker of the next destination (`points` at `index` + 1) shows alone.
class CompMission : public engine::Behaviour {
  BOROUGH_TYPE(CompMission, engine::Behaviour)
 public:
  int32_t index = 0;
  std::vector<engine::Ref<engine::GameObject>> points;

  void Start() override;

  static void Describe(engine::TypeInfo<CompMission>& t) {
    t.field("index", &CompMission::index).field("points", &CompMission::points);
  }
};

// The burger stand: the player takes the burger in hand, pays 3000 dollars (the balance may go
// below zero) and the mission timer is set to 120 seconds. It serves one burger.
class BurgerGet : public engine::Behaviour {
  BOROUGH_TYPE(BurgerGet, engine::Behaviour)
 public:
  static constexpr int32_t kPrice = 3000;
  static constexpr float kTimerSeconds = 120.0f;

  engine::Ref<engine::Transform> burger, hand;

  void OnTriggerEnter(engine::Collider& other) override;

  static void Describe(engine::TypeInfo<BurgerGet>& t) {
    t.field("burger", &BurgerGet::burger).field("hand", &BurgerGet::hand);
  }

 private:
  bool served_ = false;
};
