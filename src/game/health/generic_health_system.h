#pragma once
// The integer health of every person: four ways of taking damage that differ in how the person
// dies, the money drops a death leaves, the reports to a mission whose enemy died, and the removal
// of the body (the object is switched off for the population manager to recycle).
//
// Money drops per death: a ragdoll death leaves 2 pickups (one at once, one in the next frame);
// the melee, knock-back and animated deaths 3 (the third when `Enemy_Off` runs). A hit on a dead
// person runs the death steps again; callers test `health` where that matters.
#include <cstdint>

#include "engine/anim/anim.h"
#include "engine/core/engine.h"
#include "engine/nav/nav_components.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

class RagdollHelper;
class EnemySubscribe;

class Generic_Health_System : public engine::Behaviour {
  BOROUGH_TYPE(Generic_Health_System, engine::Behaviour)
 public:
  // The first health component created.
  static inline engine::Ref<Generic_Health_System> generic_health;
  // The health a recycled person comes back with: one value for the whole process, written by
  // every health component as it starts, so the last kind to start sets it for all.
  static inline int32_t this_object_default_health_save = 0;

  int32_t health = 0;                             // at or below 0 the person is dead
  engine::Ref<engine::GameObject> money_pay_off;  // the pickup template dropped on a death
  bool check = true;  // the per-frame drop has not happened since the last enable

  // The person's own parts, found before the first frame.
  engine::Ref<engine::Animator> m_anim;
  engine::Ref<RagdollHelper> ragdoll_script;
  engine::Ref<engine::NavMeshAgent> agent;
  engine::Ref<EnemySubscribe> enemy_subscribe;
  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<engine::CapsuleCollider> collider_capsule;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

  // Gun shots, ragdoll collisions and recovery, car explosions: a survivor's ragdoll is switched
  // off; the dead fall as ragdolls and are removed 2 s later.
  void health_system_ai_ragdoll(int32_t damage);
  // Punches and kicks: a knock-out death, removed 2 s later.
  void health_system_AI_Melee_Death(int32_t damage);
  // The strongest moves' knock-back: always dies; the caller switches the ragdoll on.
  void health_system_AI_Melee_force_fantacy_Death();
  // No game component calls it (scene events may): the animated death, removed 1 s later.
  void health_system_AI(int32_t damage);

  void Enemy_Off();
  void enemyOff();
  void gunEnemyOFf();

  static void Describe(engine::TypeInfo<Generic_Health_System>& t);

 private:
  enum class Death { ragdoll, melee, animated };
  void TakeDamage(int32_t damage);
  void Die(Death kind);
  void DropMoney();
  void CopyPayValue();
  void HideGun();
  void ReportMissionDeath();
  void HideMarker();
  bool started_ = false;
};
