// The armed side of a person: when it may fire at the player, what one shot does, how its
// magazine empties, reloads and runs dry, and what its punches and kicks do when they land. The
// gunfire step only sets the animator's shooting pose; the firing, reloading and striking clips
// call the events below at the moment of the shot or the blow.
#include <string>

#include "engine/physics/physics.h"
#include "game/player/player_tps_controller.h"
#include "game/population/enemy_subscribe.h"
#include "game/traffic/main_car_ai_script.h"

using engine::Vector3;

namespace {

constexpr float kRefillDelay = 2.0f;       // seconds from a reload frame to its refill
constexpr float kSpread = 0.09f;           // sideways spread of a shot, added to its direction
constexpr int32_t kCarShotDamage = 5;      // a shot on a car costs it this, whatever the gun
constexpr float kBlowReach = 0.15f;        // radius of a blow's test round its limb
constexpr float kBlowDamage = 5.0f;        // every blow that lands, whatever the person
constexpr float kFireStopDistance = 1.0f;  // closing in when the line of fire is blocked
// A body without a spine bone is aimed at this high above its root.
constexpr float kChestHeight = 1.2f;

// The spine bone of `t`'s animator, or a point at chest height when it has none.
Vector3 SpinePoint(const engine::Transform& t) {
  if (const auto* anim = t.gameObject().GetComponent<engine::Animator>())
    if (engine::Transform* spine = anim->GetBoneTransform(engine::HumanBodyBones::Spine))
      return spine->position();
  return t.position() + Vector3::up() * kChestHeight;
}

bool IsCar(const engine::GameObject& go) {
  return go.CompareTag("AI_Cars") || go.CompareTag("Five_Star");
}

Player_Tps_Controller* Player() {
  return Player_Tps_Controller::tps_controller.get();
}

// The first free object of the player's pool; when every one is busy the pool grows by one copy
// of `templ`, made inactive under `parent`. A flash left switched on under a gun that was lowered
// in the frame of its shot can never run out: out of sight, it counts as free.
engine::GameObject* TakeFromPool(engine::World& world,
                                 std::vector<engine::Ref<engine::GameObject>>& pool,
                                 const engine::Ref<engine::GameObject>& templ,
                                 const engine::Ref<engine::Transform>& parent) {
  for (const auto& entry : pool)
    if (entry && !entry->activeInHierarchy()) {
      entry->SetActive(false);  // switched on again by the caller, which restarts its lifetime
      return entry.get();
    }
  if (!templ) return nullptr;
  engine::GameObject* copy = world.Instantiate(*templ, parent.get());
  copy->SetActive(false);
  pool.push_back(copy);
  return copy;
}

}  // namespace

// ----- the gunfire step -----

Vector3 EnemySubscribe::ShotOrigin() const {
  return enemy_spine ? enemy_spine->position()
                     : transform().position() + Vector3::up() * kChestHeight;
}

void EnemySubscribe::SetGunPose(bool gun, bool have_bullets, bool reloading) {
  if (!m_Animator) return;
  // The gun's flag exists only when a gun was drawn.
  if (!which_gun_animation_will_run.empty()) m_Animator->SetBool(which_gun_animation_will_run, gun);
  m_Animator->SetBool("Have_Bullets", have_bullets);
  m_Animator->SetBool("Reloading", reloading);
}

void EnemySubscribe::Shooting_AI_overall() {
  if (!target) return;
  if (RemainingDistance() > distance_to_shoot) {
    SetGunPose(false, false, false);
    return;
  }

  const Vector3 from = ShotOrigin();
  bool can_fire = false;
  engine::Ref<engine::Transform> ball_hit;
  if (Player_Tps_Controller::robot_ball) {
    if (auto hit = engine::Physics::Raycast(world(), from, target->position() - from,
                                            engine::Mathf::Infinity, shoot_layer);
        hit && hit->collider->gameObject().CompareTag("player_football")) {
      can_fire = true;
      ball_hit = &hit->collider->transform();
    }
  } else if (IsCar(target->root().gameObject())) {
    // A player at the wheel is fired on without a look.
    can_fire = true;
  } else if (auto hit = engine::Physics::Raycast(world(), from, SpinePoint(*target) - from,
                                                 engine::Mathf::Infinity, shoot_layer)) {
    can_fire = hit->collider->gameObject().CompareTag("Player");
  }

  if (!can_fire) {
    if (agent) agent->stoppingDistance = kFireStopDistance;
    if (m_Animator) {
      m_Animator->SetBool("Have_Bullets", false);
      m_Animator->SetBool("Reloading", false);
    }
    return;
  }

  if (agent) agent->stoppingDistance = default_stoppingdistance;
  if (selected_local_bullets > 0) {
    reload_once = false;
    get_target_for_bullets_to_go_towards = ball_hit ? ball_hit : target;
    SetGunPose(true, true, false);
    ai_shoot_eventcall_once = false;
    Vector3 look = target->position();
    look.y = transform().position().y;  // upright: the body turns, it does not tip
    if ((look - transform().position()).sqrMagnitude() > 1e-8f) transform().LookAt(look);
  } else if (selected_max_reload > 0) {
    SetGunPose(true, false, true);
    Invoke("Refill_Bullets", kRefillDelay);
  } else {
    Change_behaviour_AI_from_shooting_Imediate();
    can_shoot_short_guns = false;
    can_shoot_big_guns = false;
  }
}

void EnemySubscribe::Change_behaviour_AI_from_shooting_Imediate() {
  once_active = false;
  SetGunPose(false, false, false);
  if (Gun_to_be_active_while_shooting_AI) Gun_to_be_active_while_shooting_AI->SetActive(false);
  ai_behaviour_action = AI_Behaviour_Actions::Melee_Fight_and_shooting;
}

// Every reload frame schedules a refill; one refill per reload, so the rest of that reload's are
// dropped once it lands (left pending, they would top up the next magazine as it is fired).
void EnemySubscribe::Refill_Bullets() {
  if (ai_shoot_eventcall_once) return;
  ai_shoot_eventcall_once = true;
  selected_local_bullets = selected_local_bullets_remain_default;
  CancelInvoke("Refill_Bullets");
}

void EnemySubscribe::bullets_spawn_again_when_finished_and_respawn_enemy() {
  if (types_of_ai == AI_Types::Police_AI)
    DrawGun(small_guns_for_random_selection);
  else if (types_of_ai == AI_Types::Army_AI)
    DrawGun(Big_guns_for_random_selection);
}

// ----- one shot -----

void EnemySubscribe::Shoot_Event() {
  if (!target) return;
  rotation_random_shoot = Vector3(world().random.Range(-kSpread, kSpread), 0.0f, 0.0f);
  const Vector3 from = ShotOrigin();
  const bool ball = Player_Tps_Controller::robot_ball;
  const Vector3 aim = ball ? target->position() : SpinePoint(*target);
  if (auto hit = engine::Physics::Raycast(world(), from, aim - from + rotation_random_shoot,
                                          engine::Mathf::Infinity, shoot_layer)) {
    engine::GameObject& obj = hit->collider->gameObject();
    if (obj.CompareTag("near_player")) {
      if (audio_source && nearby_soundeffect) audio_source->PlayOneShot(nearby_soundeffect);
    } else if (ball) {
      if (obj.CompareTag("player_football")) BloodOnPlayer(hit->point);
    } else if (obj.CompareTag("Player")) {
      if (auto* anim = obj.GetComponentInParent<engine::Animator>())
        anim->SetBool("player_hit_impact", true);
      BloodOnPlayer(hit->point);
    } else if (obj.CompareTag("car_sit_trigger")) {
      BloodOnPlayer(hit->point);
    } else if (IsCar(obj)) {
      if (car_blood_impact)
        world().Instantiate(*car_blood_impact, hit->point, engine::Quaternion::identity());
      if (auto* car = obj.transform().root().gameObject().GetComponent<main_car_ai_script>())
        car->Car_health -= static_cast<float>(kCarShotDamage);
      if (audio_source && blood_impact_sound) audio_source->PlayOneShot(blood_impact_sound);
    }
  }

  selected_local_bullets -= 1;
  if (selected_local_bullets <= 0 && !reload_once) {
    reload_once = true;
    selected_max_reload -= 1;
  }
  if (audio_source && selected_gun_shoot_sound) audio_source->PlayOneShot(selected_gun_shoot_sound);
  Shoot(selected_gun_muzzleeffect.get(), selected_gun_muzzle_effect_place.get());
}

void EnemySubscribe::BloodOnPlayer(const Vector3& point) {
  Player_Tps_Controller* player = Player();
  if (!player) return;
  if (engine::GameObject* impact =
          TakeFromPool(world(), player->all_blood_impacts_spawned, blood_impact,
                       player->parent_object_in_which_blood_impact_spawned)) {
    impact->transform().set_position(point);
    impact->transform().set_rotation(engine::Quaternion::identity());
    impact->SetActive(true);
  }
  player->Fire_Sound_Method2(blood_impact_sound);
  player->player_health_functionality(static_cast<float>(selected_gun_damage));
}

void EnemySubscribe::ReloadSound() {
  if (audio_source && selected_reload_sound) audio_source->PlayOneShot(selected_reload_sound);
}

void EnemySubscribe::Shoot(engine::GameObject* muzzleEffect,
                           engine::GameObject* muzzleEffectPlace) {
  // A flash under a switched-off gun would never run out and never return to its pool.
  if (!muzzleEffectPlace || !muzzleEffectPlace->activeInHierarchy()) return;
  engine::Transform& place = muzzleEffectPlace->transform();
  if (muzzleEffect) {
    // The gun's own effect (with its tracer) is a template kept switched off in the hand. The
    // copy stays where it was made rather than under the gun: a gun lowered for good in the
    // frame of its last shot would hide the copy before its lifetime started, for ever.
    engine::GameObject* copy =
        world().Instantiate(*muzzleEffect, place.position(), place.rotation());
    copy->SetActive(true);
  }
  Player_Tps_Controller* player = Player();
  if (!player) return;
  if (engine::GameObject* flash =
          TakeFromPool(world(), player->all_muzzle_flash_spawned, player->Muzzle_Flashes1,
                       player->parent_defined_for_taking_muzzle_flashes)) {
    flash->transform().SetParent(&place);
    flash->transform().set_position(place.position());
    flash->transform().set_rotation(place.rotation());
    flash->SetActive(true);
  }
}

// ----- blows -----

void EnemySubscribe::Blow(const engine::Ref<engine::Transform>& limb, const char* reaction,
                          const engine::Ref<engine::AudioClip>& hit_clip) {
  if (!limb) return;
  const Vector3 at = limb->position();
  for (engine::Collider* c :
       engine::Physics::OverlapSphere(world(), at, kBlowReach, engine::Physics::kAllLayers)) {
    if (!c->gameObject().CompareTag("Player")) continue;
    if (audio_source && hit_clip) audio_source->PlayOneShot(hit_clip);
    if (auto* anim = c->transform().root().gameObject().GetComponent<engine::Animator>())
      anim->Play(reaction);
    if (Player_Tps_Controller* player = Player()) player->player_health_functionality(kBlowDamage);
    if (melee_blood) {
      melee_blood->transform().set_position(at);
      melee_blood->Play();
    }
  }
}

void EnemySubscribe::LeftPunchHitAnim() {
  Blow(Left_hand, "Hit_Front_Weak", left_punch_hit_audio);
}
void EnemySubscribe::RightPunchHitAnim() {
  Blow(Right_hand, "Hit_Front_Medium", right_punch_hit_audio);
}
void EnemySubscribe::MidKickLeftHitAnim() {
  Blow(Left_foot, "Hit_MidLeft_Medium", left_kick_hit_audio);
}
void EnemySubscribe::LeftPunchHitRoundAnim() {
  Blow(Left_hand, "Hit_High_Front_Right_Medium", left_punch_hit_audio);
}
void EnemySubscribe::RightKickMidHitAnim() {
  Blow(Right_foot, "Hit_Mid_Kick_Right_Weak", right_kick_hit_audio);
}

void EnemySubscribe::Left_Punch_Sound_Effect() {
  Sound_Method(left_punch_idle_audio);
}
void EnemySubscribe::Right_Punch_Sound_Effect() {
  Sound_Method(right_punch_idle_audio);
}
void EnemySubscribe::Left_Kick_Sound_Effect() {
  Sound_Method(left_kick_idle_audio);
}
void EnemySubscribe::Right_Kick_Sound_Effect() {
  Sound_Method(right_kick_idle_audio);
}
