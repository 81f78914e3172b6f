// A person's character motor: turns the navigation agent's wish into the animator's walk, keeps
// the body on the ground and lets root motion carry it.
#include <cmath>

#include "engine/core/layers.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/physics.h"
#include "game/population/enemy_subscribe.h"

using engine::Vector3;

namespace {

constexpr float kProbeLift = 0.1f;
constexpr float kMinGroundCheck = 0.1f;
constexpr float kRisingCheck = 0.01f;
constexpr float kDamp = 0.1f;
// Farther than this from where the agent put it, the person was moved on purpose.
constexpr float kNudge = 0.25f;
constexpr float kSameDestination = 0.05f;
// How far above the ground the agent may hold the body: the mesh lies up to a voxel above what
// it was built from, more beside a kerb. A body the agent holds is on walkable ground, so the
// probe reaches at least this far below it.
constexpr float kAgentHold = 0.5f;

// Probes must not stop at the person's own capsule or its ragdoll bones.
int32_t OwnMask(const engine::GameObject& go) {
  int32_t mask = engine::Physics::kDefaultRaycastLayers & ~(1 << go.layer());
  const int ragdoll = engine::LayerMask::NameToLayer("RagdollLayer");
  if (ragdoll >= 0) mask &= ~(1 << ragdoll);
  return mask;
}

}  // namespace

// The body settling on the ground and the walk's root motion move the transform in every physics
// step; the agent would take each nudge for a teleport and start its path again from rest, so
// the agent's position stands and it keeps walking. The agent also holds the body on the mesh,
// up to a voxel above the ground, where the ground probe may miss: a body the agent holds gathers
// no fall, or it grows frame after frame until the body goes through the floor in a single step.
bool EnemySubscribe::HeldByAgent() const {
  const engine::NavMeshAgent* a = agent.get();
  return a && a->enabled() && a->updatePosition && a->isOnNavMesh();
}

void EnemySubscribe::Update() {
  if (!HeldByAgent()) return;
  engine::NavMeshAgent* a = agent.get();
  const Vector3 nudge = transform().position() - a->writtenPosition();
  const float d = nudge.sqrMagnitude();
  if (d > 0.0f && d < kNudge * kNudge) transform().set_position(a->writtenPosition());
  if (m_Rigidbody && !m_Rigidbody->isKinematic) {
    const Vector3 v = m_Rigidbody->velocity();
    if (v.y < 0.0f) m_Rigidbody->set_velocity(Vector3(v.x, 0.0f, v.z));
  }
}

void EnemySubscribe::Move(Vector3 move, bool crouch, bool jump) {
  (void)jump;  // people never jump; the grounded jump path is never taken
  if (move.magnitude() > 2.0f) move = move.normalized();
  const Vector3 world_move = move;
  move = transform().InverseTransformDirection(move);
  CheckGroundStatus();
  move = Vector3::ProjectOnPlane(move, transform().InverseTransformDirection(m_GroundNormal));
  m_TurnAmount = std::atan2(move.x, move.z);
  m_ForwardAmount = move.z;

  const float turn_speed = engine::Mathf::Lerp(TP_character_ai.m_StationaryTurnSpeed,
                                               TP_character_ai.m_MovingTurnSpeed, m_ForwardAmount);
  transform().Rotate(Vector3(0.0f, m_TurnAmount * turn_speed * world().time.deltaTime, 0.0f));

  if (!m_IsGrounded) HandleAirborneMovement();
  ScaleCapsuleForCrouching(crouch);
  UpdateAnimator(world_move.sqrMagnitude() > 0.0f ? move : Vector3());
}

void EnemySubscribe::CheckGroundStatus() {
  float reach = std::max(TP_character_ai.m_GroundCheckDistance, kMinGroundCheck);
  if (HeldByAgent()) reach = std::max(reach, kProbeLift + kAgentHold);
  const auto hit = engine::Physics::Raycast(
      world(), transform().position() + Vector3::up() * kProbeLift, Vector3::down(), reach,
      OwnMask(gameObject()), engine::QueryTriggerInteraction::Ignore);
  m_IsGrounded = hit.has_value();
  m_GroundNormal = hit ? hit->normal : Vector3::up();
  if (m_Animator) m_Animator->applyRootMotion = m_IsGrounded;
}

void EnemySubscribe::HandleAirborneMovement() {
  const float vy = m_Rigidbody ? m_Rigidbody->velocity().y : 0.0f;
  if (m_Rigidbody && !m_Rigidbody->isKinematic) {
    const Vector3 g = engine::Physics::gravity(world());
    m_Rigidbody->AddForce(g * (TP_character_ai.m_GravityMultiplier - 1.0f));
  }
  TP_character_ai.m_GroundCheckDistance = vy < 0.0f ? m_OrigGroundCheckDistance : kRisingCheck;
}

void EnemySubscribe::ScaleCapsuleForCrouching(bool crouch) {
  if (!m_Capsule || !m_Rigidbody) return;
  if (m_IsGrounded && crouch) {
    if (m_Crouching) return;
    m_Capsule->height = m_CapsuleHeight / 2.0f;
    m_Capsule->center = m_CapsuleCenter / 2.0f;
    m_Crouching = true;
    return;
  }
  // Standing at full height already: the headroom probe has no crouch to keep and nothing to
  // restore (people are never asked to crouch), so it is not cast.
  if (!m_Crouching && m_Capsule->height == m_CapsuleHeight && m_Capsule->center == m_CapsuleCenter)
    return;
  const float half = m_Capsule->radius * 0.5f;
  const Vector3 origin = m_Rigidbody->position() + Vector3::up() * half;
  if (engine::Physics::SphereCast(world(), origin, half, Vector3::up(), m_CapsuleHeight - half,
                                  OwnMask(gameObject()), engine::QueryTriggerInteraction::Ignore)) {
    m_Crouching = true;
    return;
  }
  m_Capsule->height = m_CapsuleHeight;
  m_Capsule->center = m_CapsuleCenter;
  m_Crouching = false;
}

void EnemySubscribe::UpdateAnimator(const Vector3& move) {
  if (!m_Animator) return;
  const float dt = world().time.deltaTime;
  m_Animator->SetFloat("Forward", m_ForwardAmount, kDamp, dt);
  m_Animator->SetFloat("Turn", m_TurnAmount, kDamp, dt);
  m_Animator->SetBool("OnGround", m_IsGrounded);
  if (!m_IsGrounded) {
    m_Animator->SetFloat("Jump", m_Rigidbody ? m_Rigidbody->velocity().y : 0.0f);
  } else {
    const float t = m_Animator->GetCurrentAnimatorStateInfo(0).normalizedTime +
                    TP_character_ai.m_RunCycleLegOffset;
    const float cycle = t - std::floor(t);
    m_Animator->SetFloat("JumpLeg", (cycle < 0.5f ? 1.0f : -1.0f) * m_ForwardAmount);
  }
  m_Animator->speed =
      m_IsGrounded && move.sqrMagnitude() > 0.0f ? TP_character_ai.m_AnimSpeedMultiplier : 1.0f;
}

void EnemySubscribe::OnAnimatorMove() {
  const float dt = world().time.deltaTime;
  if (!m_Animator || !m_Rigidbody || !m_IsGrounded || dt <= 0.0f) return;
  if (!m_Animator->applyRootMotion || m_Rigidbody->isKinematic) return;
  const Vector3 v = m_Animator->deltaPosition() * TP_character_ai.m_MoveSpeedMultiplier / dt;
  m_Rigidbody->set_velocity(Vector3(v.x, m_Rigidbody->velocity().y, v.z));
}

// Asking again for the same point would only drop the path being walked.
void EnemySubscribe::SetDestination(const Vector3& to) {
  if (!agent) return;
  if (agent->remainingDistance() < engine::Mathf::Infinity &&
      (agent->destination() - to).sqrMagnitude() < kSameDestination * kSameDestination)
    return;
  agent->SetDestination(to);
}

// While a fresh path is still being planned the agent knows no distance: measure it directly.
float EnemySubscribe::RemainingDistance() const {
  if (!agent) return engine::Mathf::Infinity;
  const float left = agent->remainingDistance();
  if (left < engine::Mathf::Infinity || !agent->pathPending()) return left;
  const engine::NavMeshPath p = engine::NavMesh::CalculatePath(
      world(), transform().position(), agent->destination(), agent->areaMask);
  return p.status == engine::NavMeshPathStatus::PathInvalid ? engine::Mathf::Infinity : p.length();
}

Vector3 EnemySubscribe::RandomNavSphere(Vector3 origin, float distance, int32_t layermask) {
  const Vector3 guess = origin + world().random.insideUnitSphere() * distance;
  if (auto hit = engine::NavMesh::SamplePosition(world(), guess, distance, layermask))
    return hit->position;
  return origin;
}
