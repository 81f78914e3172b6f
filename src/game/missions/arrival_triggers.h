#pragma once
// Triggers that react to the player (tag "Player") arriving:
// - `Trigger_Judge_player_mission_based`: the guide opens with its text and two enemies appear.
// - `gun_get_mission_based`: the next destination opens.
// - `AddTime`: a pickup that adds seconds to a mission timer.
// Each of the first two switches itself off, so it fires once.
#include <cstdint>
#include <string>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"

class Mission_Generic_System;
class Mission_Guide_panel;
class MissionClock;

class Trigger_Judge_player_mission_based : public engine::Behaviour {
  BOROUGH_TYPE(Trigger_Judge_player_mission_based, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> mission_guide;
  std::string text_to_guide;
  engine::Ref<Mission_Guide_panel> mission_guide_script;
  engine::Ref<engine::GameObject> enemy1, enemy2;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

  static void Describe(engine::TypeInfo<Trigger_Judge_player_mission_based>& t);
};

class gun_get_mission_based : public engine::Behaviour {
  BOROUGH_TYPE(gun_get_mission_based, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> next_destiny;
  engine::Ref<Mission_Generic_System> mission;  // carried

  void OnTriggerEnter(engine::Collider& other) override;

  static void Describe(engine::TypeInfo<gun_get_mission_based>& t);
};

class AddTime : public engine::Behaviour {
  BOROUGH_TYPE(AddTime, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> timer;  // the timer's object
  int32_t addtime = 0;                    // seconds

  void OnTriggerEnter(engine::Collider& other) override;

  static void Describe(engine::TypeInfo<AddTime>& t) {
    t.field("timer", &AddTime::timer).field("addtime", &AddTime::addtime);
  }
};
