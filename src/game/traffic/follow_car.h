#pragma once
// A character that walks after a car: its agent heads for the car each frame; once `bag` is
// within 10 units of `hand` (while `check` is set) it stops, stands and switches on its mission
// target-giver. When its own health is gone, the bag drops into the hand.
#include "engine/anim/anim.h"
#include "engine/core/engine.h"
#include "engine/nav/nav_components.h"
#include "game/missions/give_player_target_to_enemy_mission_based.h"

class FollowCar : public engine::Behaviour {
  BOROUGH_TYPE(FollowCar, engine::Behaviour)
 public:
  engine::Ref<engine::NavMeshAgent> ai;
  engine::Ref<engine::Transform> car;
  engine::Ref<engine::Transform> bag;
  engine::Ref<engine::Transform> hand;
  engine::Ref<engine::Transform> player;
  float dist = 0.0f;
  engine::Ref<Give_player_target_to_enemy_mission_based> give_Target_To_Enemy_;
  bool check = false;

  void Start() override;
  void Update() override;

  static void Describe(engine::TypeInfo<FollowCar>& t) {
    t.field("ai", &FollowCar::ai, engine::Required)
        .field("car", &FollowCar::car, engine::Required)
        .field("bag", &FollowCar::bag, engine::Required)
        .field("hand", &FollowCar::hand, engine::Required)
        .field("player", &FollowCar::player)
        .field("dist", &FollowCar::dist, engine::Transient)
        .field("give_Target_To_Enemy_", &FollowCar::give_Target_To_Enemy_, engine::Required)
        .field("check", &FollowCar::check);
  }
};
