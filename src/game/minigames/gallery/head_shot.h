#pragma once
// The two kidnapper scripts of the story missions. Both warn once when the player comes within
// 20 units. `HeadShot` takes gun damage and falls as a ragdoll, dropping money; `SimpleHeadShot`
// falls to a single head shot. A head-shot kill, by either script, buys the mission 20 seconds.
#include <cstdint>

#include "engine/anim/anim.h"
#include "engine/core/engine.h"
#include "engine/nav/nav_components.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/health/ragdoll_helper.h"
#include "game/population/enemy_subscribe.h"

class HeadShot : public engine::Behaviour {
  BOROUGH_TYPE(HeadShot, engine::Behaviour)
 public:
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::GameObject> timer;  // the mission timer's object
  engine::Ref<engine::GameObject> DontGoNear;
  engine::Ref<engine::Transform> player;
  int32_t health = 100;
  engine::Ref<RagdollHelper> ragdoll_script;
  engine::Ref<engine::GameObject> enemy;
  engine::Ref<engine::NavMeshAgent> agent;
  engine::Ref<EnemySubscribe> enemy_subscribe;
  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<engine::Collider> collider_capsule;
  // The mission's targeting component; any behaviour, so a scene can give it before it exists.
  engine::Ref<engine::Behaviour> give_Target_;
  engine::Ref<engine::GameObject> money_pay_off;
  bool dialouge = true;
  float dist = 0.0f;

  void Update() override;
  void HeadShotDeath(int32_t damage);
  void KidnapperHealth();
  void ok();
  void Enemy_Off();

  static void Describe(engine::TypeInfo<HeadShot>& t) {
    t.field("anim", &HeadShot::anim)
        .field("timer", &HeadShot::timer)
        .field("DontGoNear", &HeadShot::DontGoNear)
        .field("player", &HeadShot::player)
        .field("health", &HeadShot::health)
        .field("ragdoll_script", &HeadShot::ragdoll_script)
        .field("enemy", &HeadShot::enemy)
        .field("agent", &HeadShot::agent)
        .field("enemy_subscribe", &HeadShot::enemy_subscribe)
        .field("rb", &HeadShot::rb)
        .field("collider_capsule", &HeadShot::collider_capsule)
        .field("give_Target_", &HeadShot::give_Target_)
        .field("money_pay_off", &HeadShot::money_pay_off)
        .field("dialouge", &HeadShot::dialouge)
        .field("dist", &HeadShot::dist, engine::Transient)
        .op("HeadShotDeath", &HeadShot::HeadShotDeath)
        .op("KidnapperHealth", &HeadShot::KidnapperHealth)
        .op("ok", &HeadShot::ok)
        .op("Enemy_Off", &HeadShot::Enemy_Off);
  }

 private:
  bool down_ = false;  // a fallen kidnapper drops its money once, however often it is shot
};

class SimpleHeadShot : public engine::Behaviour {
  BOROUGH_TYPE(SimpleHeadShot, engine::Behaviour)
 public:
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::GameObject> timer;
  engine::Ref<engine::GameObject> DontGoNear;
  engine::Ref<engine::GameObject> instruction;
  engine::Ref<engine::GameObject> enemy;
  engine::Ref<engine::Transform> player;
  int32_t health = 0;  // carried; the head shot kills whatever it holds
  bool check = true;

  void Update() override;
  void KidnapperHealth();
  void Enemy_Off();

  static void Describe(engine::TypeInfo<SimpleHeadShot>& t) {
    t.field("anim", &SimpleHeadShot::anim)
        .field("timer", &SimpleHeadShot::timer)
        .field("DontGoNear", &SimpleHeadShot::DontGoNear)
        .field("instruction", &SimpleHeadShot::instruction)
        .field("enemy", &SimpleHeadShot::enemy)
        .field("player", &SimpleHeadShot::player)
        .field("health", &SimpleHeadShot::health)
        .field("check", &SimpleHeadShot::check)
        .op("KidnapperHealth", &SimpleHeadShot::KidnapperHealth)
        .op("Enemy_Off", &SimpleHeadShot::Enemy_Off);
  }

 private:
  bool killed_ = false;  // later shots on the body must not add mission time again
};
