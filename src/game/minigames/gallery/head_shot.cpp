/*
 * Runs two kidnapper scripts that warn the player once on coming close and then wait for shots.
 * Both end a head shot through HeadshotKill, which plays the death, adds mission time and
 * schedules the script's own Enemy_Off to hide the body. HeadShot can also be worn down by gun
 * damage, which drops it as a ragdoll and adds no time. A private flag in each script lets only
 * the first kill count.
 */
#include "game/minigames/gallery/head_shot.h"

#include <algorithm>
#include <cstdint>

#include "game/health/ragdoll_helper.h"
#include "game/missions/mission_timers.h"
#include "game/player/player_tps_controller.h"
#include "game/population/enemy_subscribe.h"
#include "game/ui/widgets.h"

BOROUGH_REGISTER(HeadShot);
BOROUGH_REGISTER(SimpleHeadShot);

using widgets::Show;

namespace {
constexpr float kWarnDistance = 20.0f;

constexpr float kHeadshotSeconds = 20.0f;  // mission time a head-shot kidnapper buys

// The kill shared by both scripts: the mission gains time and its clock goes away.
void HeadshotKill(engine::Behaviour& self, const engine::Ref<engine::Animator>& anim,
                  const engine::Ref<engine::GameObject>& timer, float off_after) {
  if (anim) anim->Play("Death From Front Headshot");
  // A timer object without a TimeRequiredScript gains no time but is still hidden.
  if (auto* clock = timer ? timer->GetComponent<TimeRequiredScript>() : nullptr)
    clock->time += kHeadshotSeconds;
  Show(timer, false);
  self.Invoke("Enemy_Off", off_after);
}
}  // namespace

// dialouge is the one-shot switch: the first frame within range clears it, and ok() can clear it
// earlier, which skips the warning and the enabling done here.
void HeadShot::Update() {
  if (!player || !dialouge) return;
  dist = engine::Vector3::Distance(transform().position(), player->position());
  if (dist > kWarnDistance) return;
  if (give_Target_) give_Target_->set_enabled(true);
  if (auto* own = GetComponent<engine::Collider>()) own->set_enabled(true);
  Show(DontGoNear, true);
  dialouge = false;
}

void HeadShot::HeadShotDeath(int32_t damage) {
  if (down_) return;
  // The 64-bit difference keeps a large hit on an already low value from wrapping round to
  // positive health.
  health =
      static_cast<int32_t>(std::max<int64_t>(static_cast<int64_t>(health) - damage, INT32_MIN));
  if (health > 0) return;
  down_ = true;
  if (give_Target_) give_Target_->set_enabled(false);
  // Skipped for a body that is already down or getting up.
  if (ragdoll_script && !ragdoll_script->ragdolled()) ragdoll_script->set_ragdolled(true);
  engine::GameObject* body = enemy ? enemy.get() : &gameObject();
  if (money_pay_off)
    world().Instantiate(*money_pay_off, body->transform().position(),
                        engine::Quaternion::identity());
  if (enemy_subscribe && Player_Tps_Controller::tps_controller)
    Player_Tps_Controller::tps_controller->how_much_person_can_pay =
        enemy_subscribe->how_much_it_can_pay;
  if (agent) agent->set_enabled(false);
  if (enemy_subscribe) Show(enemy_subscribe->Gun_to_be_active_while_shooting_AI, false);
  if (enemy_subscribe) enemy_subscribe->set_enabled(false);
  if (rb) rb->isKinematic = true;
  if (anim) anim->Play("Down_Back_KO");
  if (collider_capsule) collider_capsule->set_enabled(false);
  if (anim) anim->SetInteger("Health", health);
  Invoke("Enemy_Off", 5.0f);
}

// Shares down_ with HeadShotDeath, so a head shot on a kidnapper already killed by damage buys no
// time.
void HeadShot::KidnapperHealth() {
  if (down_) return;
  down_ = true;
  HeadshotKill(*this, anim, timer, 3.0f);
}

void HeadShot::ok() {
  dialouge = false;
}

void HeadShot::Enemy_Off() {
  if (rb) rb->isKinematic = true;
  Show(enemy, false);
}

// Measures from the enemy object, not from this script's own object as HeadShot does.
void SimpleHeadShot::Update() {
  if (!check || !player || !enemy) return;
  if (engine::Vector3::Distance(player->position(), enemy->transform().position()) > kWarnDistance)
    return;
  Show(DontGoNear, true);
  check = false;
}

void SimpleHeadShot::KidnapperHealth() {
  if (killed_) return;
  killed_ = true;
  HeadshotKill(*this, anim, timer, 3.0f);
  Show(instruction, true);
}

void SimpleHeadShot::Enemy_Off() {
  Show(enemy, false);
}
