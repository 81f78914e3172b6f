#pragma once
// A person's behaviour: what it is, what it pays when it dies, the gun it shows while shooting and
// whether a mission placed it. Only what the health and ragdoll components read and write is here
// yet; the behaviour itself arrives with the people.
#include <cstdint>

#include "engine/core/engine.h"

enum class AI_Types : int32_t {
  Civilian_AI = 0,
  Police_AI = 1,
  Army_AI = 2,
  Gangster_AI = 3,
  Thugs_AI = 4,
  Sit_in_car = 5,
};
BOROUGH_ENUM(AI_Types, {AI_Types::Civilian_AI, "Civilian_AI"}, {AI_Types::Police_AI, "Police_AI"},
             {AI_Types::Army_AI, "Army_AI"}, {AI_Types::Gangster_AI, "Gangster_AI"},
             {AI_Types::Thugs_AI, "Thugs_AI"}, {AI_Types::Sit_in_car, "Sit_in_car"});

enum class AI_Behaviour_Actions : int32_t {
  Sit_Car = 0,
  Wander = 1,
  Melee_Fight_and_shooting = 2,
  Fear_and_run = 3,
  Death = 4,
};
BOROUGH_ENUM(AI_Behaviour_Actions, {AI_Behaviour_Actions::Sit_Car, "Sit_Car"},
             {AI_Behaviour_Actions::Wander, "Wander"},
             {AI_Behaviour_Actions::Melee_Fight_and_shooting, "Melee_Fight_and_shooting"},
             {AI_Behaviour_Actions::Fear_and_run, "Fear_and_run"},
             {AI_Behaviour_Actions::Death, "Death"});

class EnemySubscribe : public engine::Behaviour {
  BOROUGH_TYPE(EnemySubscribe, engine::Behaviour)
 public:
  bool mission_enemy = false;
  AI_Types types_of_ai = AI_Types::Civilian_AI;
  int32_t how_much_it_can_pay = 0;
  engine::Ref<engine::GameObject> Gun_to_be_active_while_shooting_AI;
  AI_Behaviour_Actions ai_behaviour_action = AI_Behaviour_Actions::Wander;

  // The alarm raised on the struck person; filled by the people's behaviour.
  void which_action_behaviour_should_perform_next(engine::GameObject* fighter,
                                                  int32_t surrounding_radius);

  static void Describe(engine::TypeInfo<EnemySubscribe>& t) {
    t.field("mission_enemy", &EnemySubscribe::mission_enemy)
        .field("types_of_ai", &EnemySubscribe::types_of_ai)
        .field("how_much_it_can_pay", &EnemySubscribe::how_much_it_can_pay)
        .field("Gun_to_be_active_while_shooting_AI",
               &EnemySubscribe::Gun_to_be_active_while_shooting_AI)
        .field("ai_behaviour_action", &EnemySubscribe::ai_behaviour_action);
  }
};
