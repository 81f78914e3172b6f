/*
 * Subtracts damage from a person's health and runs the death once it is at 0 or below. Three of
 * the damage entry points share TakeDamage and Die and differ in the kind of death; the knock-back
 * entry runs a shorter sequence of its own. Update adds one more money drop when it next finds the
 * person dead. Removal is delayed through Invoke, either straight to gunEnemyOFf or by way of
 * Enemy_Off and then enemyOff. Start collects the parts the death steps use, and a part that is
 * absent is skipped.
 */
#include "game/health/generic_health_system.h"

#include <algorithm>
#include <limits>

#include "engine/reflect/statics.h"
#include "engine/ui/ui.h"
#include "game/health/ragdoll_helper.h"
#include "game/missions/delegate_creator_mission_based.h"
#include "game/missions/enemy_death_mission_based.h"
#include "game/missions/give_player_target_to_enemy_mission_based.h"
#include "game/missions/multiple_enemy_death_judge_mission_based.h"
#include "game/player/player_tps_controller.h"
#include "game/population/enemy_subscribe.h"
#include "game/population/kill_counters.h"

BOROUGH_REGISTER(Generic_Health_System);
BOROUGH_STATIC(Generic_Health_System, generic_health);
BOROUGH_STATIC(Generic_Health_System, this_object_default_health_save);

void Generic_Health_System::Awake() {
  if (!generic_health) generic_health = this;
}

// The first enable comes before Start, when no default is recorded yet; `started_` keeps it from
// overwriting the health the person was set up with.
void Generic_Health_System::OnEnable() {
  check = true;
  // A recycled person: the pool hands it back with the shared default.
  if (started_) health = this_object_default_health_save;
}

void Generic_Health_System::Start() {
  m_anim = GetComponent<engine::Animator>();
  ragdoll_script = GetComponent<RagdollHelper>();
  agent = GetComponent<engine::NavMeshAgent>();
  enemy_subscribe = GetComponent<EnemySubscribe>();
  rb = GetComponent<engine::Rigidbody>();
  collider_capsule = GetComponent<engine::CapsuleCollider>();
  // One slot serves everyone: if a person with 100 starts and then one with 50, both come back
  // with 50 when recycled.
  this_object_default_health_save = health;
  started_ = true;
}

void Generic_Health_System::Update() {
  // Clearing `check` limits this drop to one per enable, however long the body remains.
  if (check && health <= 0) {
    DropMoney();
    check = false;
  }
}

// Health may go below zero: 30 less 50 leaves -20, which is why deaths are tested with <= 0.
void Generic_Health_System::TakeDamage(int32_t damage) {
  // Health stops at the 32-bit limits rather than wrapping.
  const int64_t left = static_cast<int64_t>(health) - damage;
  health = static_cast<int32_t>(std::clamp<int64_t>(left, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

void Generic_Health_System::health_system_ai_ragdoll(int32_t damage) {
  TakeDamage(damage);
  if (health > 0) {
    if (ragdoll_script) ragdoll_script->set_ragdolled(false);
    return;
  }
  Die(Death::ragdoll);
}

void Generic_Health_System::health_system_AI_Melee_Death(int32_t damage) {
  TakeDamage(damage);
  if (health <= 0) Die(Death::melee);
}

void Generic_Health_System::health_system_AI(int32_t damage) {
  TakeDamage(damage);
  if (health <= 0) Die(Death::animated);
}

void Generic_Health_System::health_system_AI_Melee_force_fantacy_Death() {
  // Set directly, as this entry takes no damage amount; Update then finds the person dead and adds
  // its drop.
  health = 0;
  Player_Tps_Controller::nearest_enemy_target_melee.reset();
  // Only the speed is cleared here; unlike in Die, the agent, the EnemySubscribe and the capsule
  // stay enabled.
  if (agent) agent->speed = 0.0f;
  DropMoney();
  CopyPayValue();
  HideGun();
  ReportMissionDeath();
  Invoke("Enemy_Off", 2.0f);
}

void Generic_Health_System::Die(Death kind) {
  // A ragdoll death leaves the navigation agent as it is; the other kinds stop it and switch it
  // off.
  if (kind != Death::ragdoll) {
    // The melee target is shared, and it is cleared without checking that it points at this
    // person.
    if (kind == Death::melee) Player_Tps_Controller::nearest_enemy_target_melee.reset();
    if (agent) {
      agent->speed = 0.0f;
      agent->set_enabled(false);
    }
  }
  DropMoney();
  CopyPayValue();
  HideGun();
  if (enemy_subscribe) enemy_subscribe->set_enabled(false);
  switch (kind) {
    case Death::ragdoll:
      if (ragdoll_script) ragdoll_script->set_ragdolled(true);
      break;
    case Death::melee:
      // A kinematic body is not moved by forces, so the fall is left to the animation.
      if (rb) rb->isKinematic = true;
      if (m_anim) {
        m_anim->Play("Down_Back_KO");
        m_anim->SetInteger("Health", health);
      }
      break;
    case Death::animated:
      if (rb) rb->isKinematic = true;
      if (m_anim) m_anim->SetBool("Death", true);
      break;
  }
  if (collider_capsule) collider_capsule->set_enabled(false);
  ReportMissionDeath();
  // Ragdolls are switched off after 2 s in one step. The others pass through Enemy_Off, which
  // waits another 3 s: 5 s in all for melee, 4 s for animated.
  if (kind == Death::ragdoll)
    Invoke("gunEnemyOFf", 2.0f);
  else
    Invoke("Enemy_Off", kind == Death::melee ? 2.0f : 1.0f);
}

void Generic_Health_System::DropMoney() {
  if (!money_pay_off) return;
  world().Instantiate(*money_pay_off, transform().position(), engine::Quaternion::identity());
}

void Generic_Health_System::CopyPayValue() {
  // If either side is absent, the controller keeps the amount it had before.
  if (auto& c = Player_Tps_Controller::tps_controller; c && enemy_subscribe)
    c->how_much_person_can_pay = enemy_subscribe->how_much_it_can_pay;
}

void Generic_Health_System::HideGun() {
  if (enemy_subscribe && enemy_subscribe->Gun_to_be_active_while_shooting_AI)
    enemy_subscribe->Gun_to_be_active_while_shooting_AI->SetActive(false);
}

void Generic_Health_System::ReportMissionDeath() {
  if (!enemy_subscribe || !enemy_subscribe->mission_enemy) return;
  // The first component found decides: with enemy_death_mission_based present, the judge route is
  // not tried.
  if (auto* single = GetComponent<enemy_death_mission_based>()) {
    if (gameObject().CompareTag("Enemy_Army"))
      single->army_mission_complate();
    else
      single->mission_complete_enemy_death();
  } else if (auto* target = GetComponent<Give_player_target_to_enemy_mission_based>()) {
    // The judge object holds the mission's judge, an encounter's kill counter, or both.
    if (engine::GameObject* judges = target->multi_enemy_count_judge.get()) {
      if (auto* judge = judges->GetComponent<multiple_enemy_death_judge_mission_based>())
        judge->mission_pass();
      if (auto* counter = judges->GetComponent<EnemyDCount>()) counter->mission_pass();
    }
  }
  // Independent of the branches above, so one death can complete a mission and raise this event as
  // well.
  if (GetComponent<Delegate_Creator_mission_based>() &&
      Delegate_Creator_mission_based::delegate_creator_singleton)
    Delegate_Creator_mission_based::delegate_creator_singleton->call_event();
}

void Generic_Health_System::HideMarker() {
  if (auto* marker = gameObject().GetComponentInChildren<engine::MinimapMarker>(true))
    marker->Hide();
}

void Generic_Health_System::Enemy_Off() {
  if (rb) rb->isKinematic = true;
  DropMoney();
  HideMarker();
  // The body stays active for 3 more seconds, with its map marker already hidden.
  Invoke("enemyOff", 3.0f);
}

void Generic_Health_System::enemyOff() {
  // Switching the object off means its next activation runs OnEnable, which restores the health
  // and `check`.
  gameObject().SetActive(false);
}

void Generic_Health_System::gunEnemyOFf() {
  if (rb) rb->isKinematic = true;
  HideMarker();
  gameObject().SetActive(false);
}

void Generic_Health_System::Describe(engine::TypeInfo<Generic_Health_System>& t) {
  using G = Generic_Health_System;
  // The removal methods are also named as strings in the Invoke calls, so a rename has to change
  // the method, its op entry and those strings together. The part references are transient because
  // Start looks them up again.
  t.field("health", &G::health)
      .field("money_pay_off", &G::money_pay_off)
      .field("check", &G::check)
      .field("m_anim", &G::m_anim, engine::Transient)
      .field("ragdoll_script", &G::ragdoll_script, engine::Transient)
      .field("agent", &G::agent, engine::Transient)
      .field("enemy_subscribe", &G::enemy_subscribe, engine::Transient)
      .field("rb", &G::rb, engine::Transient)
      .field("collider_capsule", &G::collider_capsule, engine::Transient)
      .op("health_system_ai_ragdoll", &G::health_system_ai_ragdoll)
      .op("health_system_AI_Melee_Death", &G::health_system_AI_Melee_Death)
      .op("health_system_AI_Melee_force_fantacy_Death",
          &G::health_system_AI_Melee_force_fantacy_Death)
      .op("health_system_AI", &G::health_system_AI)
      .op("Enemy_Off", &G::Enemy_Off)
      .op("enemyOff", &G::enemyOff)
      .op("gunEnemyOFf", &G::gunEnemyOFf);
}
