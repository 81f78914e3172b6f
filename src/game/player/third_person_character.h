#pragma once
// The character motor of the player: turns the character toward the move and lets the animator's
// root motion carry it. Only what the controller sets is here yet; the motor's own work arrives
// with locomotion.
#include "engine/core/engine.h"

class ThirdPersonCharacter : public engine::Behaviour {
  BOROUGH_TYPE(ThirdPersonCharacter, engine::Behaviour)
 public:
  // Scale of the root-motion speed: 1.3 while running, 1 otherwise.
  float m_MoveSpeedMultiplier = 1.0f;
  // The forward part of the last move; 0 means standing.
  float m_ForwardAmount = 0.0f;

  // Called once per physics step by the input reader; filled by locomotion.
  void Move(engine::Vector3 move, bool crouch, bool jump);

  static void Describe(engine::TypeInfo<ThirdPersonCharacter>& t) {
    t.field("m_MoveSpeedMultiplier", &ThirdPersonCharacter::m_MoveSpeedMultiplier)
        .field("m_ForwardAmount", &ThirdPersonCharacter::m_ForwardAmount);
  }
};
