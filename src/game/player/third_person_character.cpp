#include "game/player/third_person_character.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/reflect/statics.h"
#include "game/missions/tutorial_ingame.h"
#include "game/player/player_tps_controller.h"

BOROUGH_REGISTER(ThirdPersonCharacter);
BOROUGH_STATIC(ThirdPersonCharacter, tp_character);
BOROUGH_STATIC(ThirdPersonCharacter, instance);

namespace {

using engine::Vector3;
using C = Player_Tps_Controller;

constexpr float kProbeLift = 0.1f;     // the ground probe starts this far above the feet
constexpr float kProbeRadius = 0.25f;  // a sphere, so a foot on a kerb's edge still stands
constexpr float kMaxStep = 0.35f;      // kerbs and steps up to this height are walked onto
constexpr float kRisingSpeed = 1.0f;   // faster than this upward the body has left the ground
constexpr float kRunGait = 1.41f;      // the run cycle's speed against the walk's

}  // namespace

void ThirdPersonCharacter::Describe(engine::TypeInfo<ThirdPersonCharacter>& t) {
  using T = ThirdPersonCharacter;
  t.field("m_MovingTurnSpeed", &T::m_MovingTurnSpeed)
      .field("m_StationaryTurnSpeed", &T::m_StationaryTurnSpeed)
      .field("m_JumpPower", &T::m_JumpPower)
      .field("m_GravityMultiplier", &T::m_GravityMultiplier)
      .field("m_RunCycleLegOffset", &T::m_RunCycleLegOffset)
      .field("m_MoveSpeedMultiplier", &T::m_MoveSpeedMultiplier)
      .field("m_AnimSpeedMultiplier", &T::m_AnimSpeedMultiplier)
      .field("m_GroundCheckDistance", &T::m_GroundCheckDistance)
      .field("m_IsGrounded", &T::m_IsGrounded)
      .field("m_ForwardAmount", &T::m_ForwardAmount)
      .field("m_TurnAmount", &T::m_TurnAmount)
      .field("m_Crouching", &T::m_Crouching)
      .field("m_GroundNormal", &T::m_GroundNormal)
      .field("isClimbed", &T::isClimbed)
      .field("distance", &T::distance)
      .field("speed", &T::speed)
      .field("ground_layer", &T::ground_layer)
      .field("buildingLayer", &T::buildingLayer)
      .field("playerTransform", &T::playerTransform)
      .field("playerHead", &T::playerHead)
      .field("playerHand", &T::playerHand)
      .field("spine", &T::spine)
      .field("jump_joystick_guide", &T::jump_joystick_guide)
      .op("backForce", &T::backForce)
      .op("jummp", &T::jummp)
      .op("OnAnimatorMove", &T::OnAnimatorMove);
}

void ThirdPersonCharacter::Awake() {
  if (!tp_character) tp_character = this;
  if (!instance) instance = this;
  m_Rigidbody = GetComponent<engine::Rigidbody>();
  m_Animator = GetComponent<engine::Animator>();
  m_Capsule = GetComponent<engine::CapsuleCollider>();
  if (m_Capsule) {
    m_CapsuleHeight = m_Capsule->height;
    m_CapsuleCenter = m_Capsule->center;
  }
  // Turning is the motor's: contacts must never tip the character over.
  if (m_Rigidbody) m_Rigidbody->freezeRotation = true;
  m_OrigGroundCheckDistance = m_GroundCheckDistance;
}

int32_t ThirdPersonCharacter::GroundMask() const {
  if (ground_layer != 0) return ground_layer;
  int32_t mask = engine::Physics::kDefaultRaycastLayers & ~(1 << gameObject().layer());
  const int ragdoll = engine::LayerMask::NameToLayer("RagdollLayer");
  if (ragdoll >= 0) mask &= ~(1 << ragdoll);
  return mask;
}

bool ThirdPersonCharacter::InGroundedState() const {
  if (!m_Animator) return true;
  const engine::AnimatorStateInfo s = m_Animator->GetCurrentAnimatorStateInfo(0);
  return s.IsName("Grounded") || s.IsName("GroundedWithBigGuns") ||
         s.IsName("GroundedWithShortGuns");
}

Vector3 ThirdPersonCharacter::CrosshairPosition() const {
  if (C* c = C::tps_controller.get(); c && c->crosshair)
    return c->crosshair->transform().position();
  return transform().position() + transform().forward();
}

void ThirdPersonCharacter::FaceCrosshair(bool yaw_only) {
  Vector3 look = CrosshairPosition() - transform().position();
  if (yaw_only) look.y = 0.0f;
  if (look.sqrMagnitude() < 1e-8f) return;
  engine::Quaternion q = engine::Quaternion::LookRotation(look);
  if (yaw_only) q = engine::Quaternion::Euler(0.0f, q.eulerAngles().y, 0.0f);
  transform().set_rotation(q);
}

void ThirdPersonCharacter::Move(Vector3 move, bool crouch, bool jump) {
  if (hop_pending_ && m_Rigidbody && !m_Rigidbody->isKinematic) {
    hop_pending_ = false;
    const Vector3 v = m_Rigidbody->velocity();
    m_Rigidbody->set_velocity(Vector3(v.x, m_JumpPower / 1.2f, v.z));
  }
  // Longer than the doubled run vector: cut to its length. Cutting to unit length would halve
  // the speed of a run the moment the player steers.
  move = Vector3::ClampMagnitude(move, 2.0f);
  const Vector3 world_move = move;
  m_WorldMove = move;
  move = transform().InverseTransformDirection(move);
  if (!C::isflying) {
    CheckGroundStatus();
    move = Vector3::ProjectOnPlane(move, transform().InverseTransformDirection(m_GroundNormal));
    m_TurnAmount = std::atan2(move.x, move.z);
  }
  m_ForwardAmount = move.z;

  if (m_IsGrounded) {
    HandleGroundedMovement(crouch, jump);
    ApplyExtraTurnRotation();
    if (m_IsGrounded) StepUp(world_move);
  } else {
    HandleAirborneMovement();
  }
  ScaleCapsuleForCrouching(crouch);
  UpdateAnimator(move, crouch);
}

void ThirdPersonCharacter::CheckGroundStatus() {
  const Vector3 feet = transform().position();
  const Vector3 origin = feet + Vector3::up() * (kProbeRadius + kProbeLift);
  const auto hit = engine::Physics::SphereCast(world(), origin, kProbeRadius, Vector3::down(),
                                               kProbeLift + m_GroundCheckDistance, GroundMask(),
                                               engine::QueryTriggerInteraction::Ignore);
  const bool rising = m_Rigidbody && m_Rigidbody->velocity().y > kRisingSpeed;
  if (hit && !rising && hit->normal.y > 0.2f) {
    m_GroundNormal = hit->normal;
    m_IsGrounded = true;
    if (m_Animator) m_Animator->applyRootMotion = true;
  } else {
    m_IsGrounded = false;
    m_GroundNormal = Vector3::up();
    if (m_Animator) m_Animator->applyRootMotion = false;
  }
}

void ThirdPersonCharacter::HandleGroundedMovement(bool crouch, bool jump) {
  if (jump && !crouch && InGroundedState()) {
    if (m_Rigidbody) {
      Vector3 v = m_Rigidbody->velocity();
      m_Rigidbody->set_velocity(Vector3(v.x, m_JumpPower, v.z));
    }
    m_IsGrounded = false;
    if (m_Animator) m_Animator->applyRootMotion = false;
    m_GroundCheckDistance = 0.3f;
    return;
  }
  // Gravity along a slope is cancelled so that a character standing on one stays put.
  if (m_Rigidbody && !m_Rigidbody->isKinematic && m_GroundNormal.y < 0.999f) {
    const Vector3 g = engine::Physics::gravity(world());
    const Vector3 along = g - m_GroundNormal * Vector3::Dot(g, m_GroundNormal);
    m_Rigidbody->AddForce(-along, engine::ForceMode::Acceleration);
  }
}

void ThirdPersonCharacter::HandleAirborneMovement() {
  // The hop at the end of a climb is a set move: it keeps plain gravity so it clears the edge.
  if (m_Rigidbody && !isClimbed) {
    const Vector3 g = engine::Physics::gravity(world());
    m_Rigidbody->AddForce(g * (m_GravityMultiplier - 1.0f), engine::ForceMode::Acceleration);
  }
  const float vy = m_Rigidbody ? m_Rigidbody->velocity().y : 0.0f;
  m_GroundCheckDistance = vy < 0.0f ? m_OrigGroundCheckDistance : 0.01f;
}

void ThirdPersonCharacter::ApplyExtraTurnRotation() {
  const float turn_speed = engine::Mathf::LerpUnclamped(
      m_StationaryTurnSpeed, m_MovingTurnSpeed, engine::Mathf::Clamp01(std::fabs(m_ForwardAmount)));
  transform().Rotate(Vector3(0.0f, m_TurnAmount * turn_speed * world().time.deltaTime, 0.0f));
}

// Kerbs and low steps: a riser just ahead at the feet with walkable ground on top of it lifts
// the character onto it, where the capsule alone would stall against the edge.
void ThirdPersonCharacter::StepUp(const Vector3& move) {
  if (!m_Rigidbody || m_Rigidbody->isKinematic || isClimbed) return;
  Vector3 dir(move.x, 0.0f, move.z);
  if (dir.magnitude() < 0.05f) return;
  dir = dir.normalized();
  const float radius = m_Capsule ? m_Capsule->radius : 0.3f;
  const Vector3 feet = transform().position();
  const int32_t mask = GroundMask();
  const auto riser =
      engine::Physics::Raycast(world(), feet + Vector3::up() * 0.05f, dir, radius + 0.25f, mask,
                               engine::QueryTriggerInteraction::Ignore);
  if (!riser || riser->normal.y > 0.5f) return;
  const Vector3 above = riser->point + dir * 0.05f + Vector3::up() * (kMaxStep + 0.05f);
  const auto top = engine::Physics::Raycast(world(), above, Vector3::down(), kMaxStep + 0.05f, mask,
                                            engine::QueryTriggerInteraction::Ignore);
  if (!top || top->normal.y < 0.7f) return;
  const float rise = top->point.y - feet.y;
  if (rise <= 0.0f || rise > kMaxStep) return;
  // Room for the body on top: nothing at chest height just past the edge.
  if (engine::Physics::Raycast(world(), feet + Vector3::up() * (rise + 0.9f), dir, radius + 0.3f,
                               mask, engine::QueryTriggerInteraction::Ignore))
    return;
  transform().set_position(feet + Vector3::up() * (rise + 0.01f));
}

void ThirdPersonCharacter::ScaleCapsuleForCrouching(bool crouch) {
  if (!m_Capsule) return;
  if (m_IsGrounded && crouch) {
    if (m_Crouching) return;
    m_Capsule->height = m_CapsuleHeight / 2.0f;
    m_Capsule->center = m_CapsuleCenter / 2.0f;
    m_Crouching = true;
    return;
  }
  if (!m_Crouching) return;
  // Stand up only where there is headroom.
  const float radius = m_Capsule->radius * 0.5f;
  const Vector3 origin = transform().position() + Vector3::up() * (radius * 2.0f);
  const float reach = m_CapsuleHeight - radius * 2.0f;
  if (engine::Physics::SphereCast(world(), origin, radius, Vector3::up(), reach, GroundMask(),
                                  engine::QueryTriggerInteraction::Ignore))
    return;
  m_Capsule->height = m_CapsuleHeight;
  m_Capsule->center = m_CapsuleCenter;
  m_Crouching = false;
}

void ThirdPersonCharacter::UpdateAnimator(const Vector3& move, bool crouch) {
  const float dt = world().time.deltaTime;
  engine::Animator* anim = m_Animator.get();

  if (C::shoot_pressed) {
    if (anim) {
      anim->SetFloat("Forward", m_ForwardAmount);
      anim->SetFloat("Turn", m_TurnAmount);
    }
    Vector3 to = CrosshairPosition();
    const Vector3 here = transform().position();
    // On foot the aim walk stays on the ground; only flight follows the crosshair's height.
    if (!C::isflying) to.y = here.y;
    float step = m_ForwardAmount * 6.0f * dt;
    if (C::isflying) step += m_ForwardAmount * 3.0f * dt;
    transform().set_position(Vector3::MoveTowards(here, to, step));
  } else if (C::isflying) {
    m_IsGrounded = true;
    if (m_Rigidbody) m_Rigidbody->set_velocity(Vector3());
    if (engine::InputOf(world()).GetButton("Run")) {
      FaceCrosshair(false);
      m_ForwardAmount = 2.0f;
    } else if (m_ForwardAmount != 0.0f) {
      FaceCrosshair(true);
    }
    const Vector3 local = transform().InverseTransformDirection(m_WorldMove);
    m_TurnAmount = std::atan2(local.x, local.z);
    if (anim) anim->SetFloat("Forward", m_ForwardAmount, 0.1f, dt);
    transform().set_position(Vector3::MoveTowards(transform().position(), CrosshairPosition(),
                                                  m_ForwardAmount * 8.0f * dt));
    if (anim) anim->SetFloat("Turn", m_TurnAmount, 0.2f, dt);
  } else if (isClimbed) {
    const Vector3 head = playerHead ? playerHead->position() : transform().position();
    const auto wall =
        engine::Physics::Raycast(world(), head, transform().forward(), distance, buildingLayer,
                                 engine::QueryTriggerInteraction::Ignore);
    if (wall) {
      if (m_ForwardAmount != 0.0f) {
        if (anim) anim->SetBool("IsClimbing", true);
        transform().set_position(transform().position() + Vector3::up() * (m_ForwardAmount * dt));
      }
      if (anim) anim->SetFloat("floatClimb", m_ForwardAmount);
    } else if (!climb_ending_) {
      // Once per climb: a second hop or push would fling the character across the roof.
      climb_ending_ = true;
      if (m_Rigidbody) {
        m_Rigidbody->isKinematic = false;
        // The body turns dynamic at the coming physics step; a speed given before then is lost.
        hop_pending_ = true;
      }
      m_TurnAmount = 0.0f;
      m_ForwardAmount = 0.0f;
      if (anim) anim->SetBool("isChatpar", true);
      Invoke("backForce", 0.5f);
    }
  } else if (m_IsGrounded) {
    if (anim) {
      anim->SetFloat("Forward", m_ForwardAmount, 0.1f, dt);
      anim->SetFloat("Turn", m_TurnAmount, 0.2f, dt);
    }
  }

  if (anim && anim->HasParameter("GaitSpeed")) {
    // A walk is "Forward" 1; between it and the run at 2 the stride lengthens as well as
    // quickens, as the blend from the walk cycle to the run cycle does.
    const float beyond_walk = engine::Mathf::Clamp01(std::fabs(anim->GetFloat("Forward")) - 1.0f);
    anim->SetFloat("GaitSpeed", 1.0f + (kRunGait - 1.0f) * beyond_walk);
  }
  if (anim) {
    anim->SetBool("Crouch", m_Crouching || (crouch && m_IsGrounded));
    anim->SetBool("OnGround", m_IsGrounded);
  }
  if (!m_IsGrounded) {
    if (Tutorial_ingame::tutorial_mode && jump_joystick_guide &&
        jump_joystick_guide->activeSelf()) {
      jump_joystick_guide->SetActive(false);
      if (Tutorial_ingame::tutorial_ingame_script)
        Tutorial_ingame::tutorial_ingame_script->next_tutorial(2.0f);
    }
    if (anim && m_Rigidbody) anim->SetFloat("Jump", m_Rigidbody->velocity().y);
  }
  if (anim) {
    const float cycle = engine::Mathf::Repeat(
        anim->GetCurrentAnimatorStateInfo(0).normalizedTime + m_RunCycleLegOffset, 1.0f);
    const float jump_leg = (cycle < 0.5f ? 1.0f : -1.0f) * m_ForwardAmount;
    if (m_IsGrounded) anim->SetFloat("JumpLeg", jump_leg);
    anim->speed = (m_IsGrounded && move.magnitude() > 0.0f) ? m_AnimSpeedMultiplier : 1.0f;
  }
}

void ThirdPersonCharacter::OnAnimatorMove() {
  if (!m_Animator || !m_Rigidbody) return;
  const float dt = world().time.deltaTime;
  if (!m_IsGrounded || dt <= 0.0f || m_Rigidbody->isKinematic || isClimbed || C::isflying) return;
  // Aiming moves the character toward the crosshair itself; the aim walk adds no root motion.
  Vector3 v =
      C::shoot_pressed ? Vector3() : m_Animator->deltaPosition() * m_MoveSpeedMultiplier / dt;
  v.y = m_Rigidbody->velocity().y;
  m_Rigidbody->set_velocity(v);
}

// Both the climb's own timer and the top-of-climb animation end the climb; the push belongs to
// the first of them only, or the character would be flung twice as far.
void ThirdPersonCharacter::backForce() {
  if (m_Rigidbody && isClimbed)
    m_Rigidbody->AddForce(transform().forward() * static_cast<float>(speed));
  isClimbed = false;
  climb_ending_ = false;
  m_IsGrounded = true;
  C::isflying = false;
  if (m_Animator) {
    m_Animator->SetBool("isChatpar", false);
    m_Animator->SetBool("isClimbing", false);
  }
}

void ThirdPersonCharacter::jummp() {
  if (m_Animator && m_Rigidbody) m_Animator->SetFloat("Jump", m_Rigidbody->velocity().y);
}
