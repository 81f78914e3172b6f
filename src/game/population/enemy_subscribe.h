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

enum class AI_Behaviour_Wander : int32_t {
  Wandering_forward = 0,
  Wandering_backward = 1,
};
BOROUGH_ENUM(AI_Behaviour_Wander, {AI_Behaviour_Wander::Wandering_forward, "Wandering_forward"},
             {AI_Behaviour_Wander::Wandering_backward, "Wandering_backward"});

// The value names are also the animator's combo flags.
enum class AI_Melee_Combos : int32_t {
  Melee_Combo1 = 0,
  Melee_Combo2 = 1,
  Melee_Combo3 = 2,
  Melee_Combo4 = 3,
};
BOROUGH_ENUM(AI_Melee_Combos, {AI_Melee_Combos::Melee_Combo1, "Melee_Combo1"},
             {AI_Melee_Combos::Melee_Combo2, "Melee_Combo2"},
             {AI_Melee_Combos::Melee_Combo3, "Melee_Combo3"},
             {AI_Melee_Combos::Melee_Combo4, "Melee_Combo4"});

// The wanted level.
enum class five_star_police : int32_t {
  zero_star = 0,
  first_star = 1,
  secnd_star = 2,
  third_star = 3,
  fourth_star = 4,
  fifth_star = 5,
};
BOROUGH_ENUM(five_star_police, {five_star_police::zero_star, "zero_star"},
             {five_star_police::first_star, "first_star"},
             {five_star_police::secnd_star, "secnd_star"},
             {five_star_police::third_star, "third_star"},
             {five_star_police::fourth_star, "fourth_star"},
             {five_star_police::fifth_star, "fifth_star"});

// A person's motor tuning, set per character; the defaults are the player's motor's.
struct ThirdPersonChAI {
  BOROUGH_RECORD(ThirdPersonChAI)

  float m_MovingTurnSpeed = 360.0f;
  float m_StationaryTurnSpeed = 180.0f;
  float m_JumpPower = 12.0f;
  float m_GravityMultiplier = 2.0f;
  float m_RunCycleLegOffset = 0.2f;
  float m_MoveSpeedMultiplier = 1.0f;
  float m_AnimSpeedMultiplier = 1.0f;
  float m_GroundCheckDistance = 0.3f;

  static void Describe(engine::RecordInfo<ThirdPersonChAI>& r) {
    r.field("m_MovingTurnSpeed", &ThirdPersonChAI::m_MovingTurnSpeed)
        .field("m_StationaryTurnSpeed", &ThirdPersonChAI::m_StationaryTurnSpeed)
        .field("m_JumpPower", &ThirdPersonChAI::m_JumpPower)
        .field("m_GravityMultiplier", &ThirdPersonChAI::m_GravityMultiplier)
        .field("m_RunCycleLegOffset", &ThirdPersonChAI::m_RunCycleLegOffset)
        .field("m_MoveSpeedMultiplier", &ThirdPersonChAI::m_MoveSpeedMultiplier)
        .field("m_AnimSpeedMultiplier", &ThirdPersonChAI::m_AnimSpeedMultiplier)
        .field("m_GroundCheckDistance", &ThirdPersonChAI::m_GroundCheckDistance);
  }
};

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
