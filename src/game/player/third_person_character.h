#pragma once
// The player's character motor: turns the character toward the move it is given each physics
// step and lets the animator's root motion carry it (scaled by m_MoveSpeedMultiplier); also
// jumps, falls, crouches, aims on the move, flies toward the crosshair and climbs walls.
// `tp_character` and `instance` are the first motor created.
#include <cstdint>

#include "engine/anim/anim.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

class ThirdPersonCharacter : public engine::Behaviour {
  BOROUGH_TYPE(ThirdPersonCharacter, engine::Behaviour)
 public:
  static inline engine::Ref<ThirdPersonCharacter> tp_character;
  static inline engine::Ref<ThirdPersonCharacter> instance;

  float m_MovingTurnSpeed = 360.0f;      // degrees per second at full forward speed
  float m_StationaryTurnSpeed = 180.0f;  // degrees per second standing
  float m_JumpPower = 12.0f;             // upward speed of a jump
  float m_GravityMultiplier = 2.0f;      // gravity while airborne, in g
  float m_RunCycleLegOffset = 0.2f;
  // Scale of the root-motion speed: 1.3 while running, 1 otherwise.
  float m_MoveSpeedMultiplier = 1.0f;
  float m_AnimSpeedMultiplier = 1.0f;
  float m_GroundCheckDistance = 0.3f;  // metres below the feet
  bool m_IsGrounded = false;
  // The forward part of the last move; 0 means standing.
  float m_ForwardAmount = 0.0f;
  float m_TurnAmount = 0.0f;  // radians toward the move
  bool m_Crouching = false;
  engine::Vector3 m_GroundNormal = engine::Vector3::up();

  bool isClimbed = false;     // hanging on a wall
  float distance = 3.0f;      // reach of the wall probe
  int32_t speed = 0;          // the forward push that ends a climb (a force)
  int32_t ground_layer = 0;   // layer mask; 0: everything but the character's own layers
  int32_t buildingLayer = 0;  // layer mask
  engine::Ref<engine::Transform> playerTransform;
  engine::Ref<engine::Transform> playerHead;
  engine::Ref<engine::Transform> playerHand;
  engine::Ref<engine::Transform> spine;
  engine::Ref<engine::GameObject> jump_joystick_guide;

  void Awake() override;

  // Called once per physics step by the input reader; `move` is in world space.
  void Move(engine::Vector3 move, bool crouch, bool jump);
  // Animation event at the end of a climb: onto the roof.
  void backForce();
  // Animation event: "Jump" takes the body's vertical speed.
  void jummp();
  // The animator's root motion, applied to the body.
  void OnAnimatorMove();

  static void Describe(engine::TypeInfo<ThirdPersonCharacter>& t);

 private:
  void CheckGroundStatus();
  void HandleGroundedMovement(bool crouch, bool jump);
  void HandleAirborneMovement();
  void ApplyExtraTurnRotation();
  void StepUp(const engine::Vector3& move);
  void ScaleCapsuleForCrouching(bool crouch);
  void UpdateAnimator(const engine::Vector3& move, bool crouch);
  bool InGroundedState() const;
  int32_t GroundMask() const;
  engine::Vector3 CrosshairPosition() const;
  void FaceCrosshair(bool yaw_only);

  engine::Ref<engine::Rigidbody> m_Rigidbody;
  engine::Ref<engine::Animator> m_Animator;
  engine::Ref<engine::CapsuleCollider> m_Capsule;
  engine::Vector3 m_WorldMove;
  float m_OrigGroundCheckDistance = 0.3f;
  float m_CapsuleHeight = 0.0f;
  engine::Vector3 m_CapsuleCenter;
  bool climb_ending_ = false;  // the end-of-climb hop is under way; backForce is due
  bool hop_pending_ = false;   // the hop waits for the body to turn dynamic
};
