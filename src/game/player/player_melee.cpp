// Melee: the combos' hit and whoosh events, knock-backs, slow motion, the combo market and the
// super kick.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/ui/ui.h"
#include "game/camera/camera_shake_effect_action.h"
#include "game/camera/free_look_cam.h"
#include "game/health/generic_health_system.h"
#include "game/health/ragdoll_helper.h"
#include "game/missions/tutorial_ingame.h"
#include "game/player/player_helpers.h"
#include "game/player/player_melee_table.h"
#include "game/player/player_tps_controller.h"
#include "game/population/ai_manager.h"
#include "game/population/enemy_subscribe.h"
#include "game/progress/progress_keys.h"
#include "game/progress/save_playerpref.h"
#include "game/traffic/main_car_ai_script.h"

using player_helpers::Show;
using player_helpers::Shown;

namespace {

using C = Player_Tps_Controller;

// Bare hands: the selected gun's pose is dropped and every model put away.
void ForgetGun(C& c) {
  // The name is the key of the pose bool, so the bool is cleared before the name is emptied. The
  // empty name is what sends follow_action_joystick to its bare-handed branch.
  if (!c.gun_name_selected.empty()) c.m_Animator->SetBool(c.gun_name_selected, false);
  c.gun_name_selected.clear();
  for (const Guns& gun : c.guns) Show(gun.Gun, false);
}

void EquipCombo(C& c, Melee_Combos_Selection combo, const engine::Ref<engine::GameObject>& icon) {
  ForgetGun(c);
  c.melee_attack = true;
  c.melee_combo_selected = combo;
  // The first combo switches the level flags to melee. The second and third write their ownership
  // keys, which Instant_action compares to enable their quick-select buttons.
  if (combo == Melee_Combos_Selection::melee_combo1) {
    c.shootLevel = false;
    c.MeleeLevel = true;
  } else if (combo == Melee_Combos_Selection::melee_combo2) {
    progress_keys::Combo2.Set("Combo2");
  } else if (combo == Melee_Combos_Selection::melee_combo3) {
    progress_keys::Combo3.Set("Combo3");
  }
  // All icons go off before the chosen one comes on, since that icon may itself be in the list.
  for (const auto& other : c.instant_selection_icons) Show(other, false);
  Show(icon, true);
  Show(c.bullets_counter_object, false);
  // Also brings the game back to full speed, as the choice may come from the slowed quick-select
  // panel.
  c.cross_instant_action_panel();
}

void BuyCombo(C& c, Melee_Combos_Selection combo, int32_t price,
              const engine::Ref<engine::GameObject>& buy_btn,
              const engine::Ref<engine::GameObject>& equipped_btn, const String_key& owned,
              const char* owned_value) {
  // The balance is read again from the saved score, so the check does not rely on an older value
  // in the field. A score equal to the price is enough and leaves 0.
  c.getting_score = progress_keys::score.Get();
  if (c.getting_score < price) return;
  // A negative price from a bad scene must not wrap the balance.
  const int64_t left = static_cast<int64_t>(c.getting_score) - price;
  // The subtraction is done in 64 bits and clamped afterwards. A score of 2,000,000,000 with a
  // price of -500,000,000 gives 2,500,000,000, which is stored as 2,147,483,647.
  c.getting_score = static_cast<int32_t>(std::clamp<int64_t>(
      left, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  // Saved before the display is refreshed, so both the field and the stored score already hold the
  // new balance.
  progress_keys::score.Set(c.getting_score);
  c.show_score_or_money();
  // Buying also selects the combo at once: the gun is put away and the next blows use the new
  // moves.
  ForgetGun(c);
  c.melee_attack = true;
  c.melee_combo_selected = combo;
  Show(buy_btn, false);
  Show(equipped_btn, true);
  owned.Set(owned_value);
}

// Registers one operation per table row, named by the row's event and bound to the handler built
// for that row's index. Adding a row to the table therefore adds its event without a change here.
template <size_t... I>
void DescribeHits(engine::TypeInfo<C>& t, std::index_sequence<I...>) {
  (t.op(melee_table::kRows[I].event, &C::melee_hit_event<I>), ...);
}

}  // namespace

void Player_Tps_Controller::describe_melee(engine::TypeInfo<Player_Tps_Controller>& t) {
  DescribeHits(t, std::make_index_sequence<melee_table::kRowCount>{});
}

// ----- hit events -----

void Player_Tps_Controller::melee_hit(size_t index) {
  // An index outside the table is ignored before anything is read from it.
  if (index >= melee_table::kRowCount) return;
  const melee_table::Row& row = melee_table::kRows[index];
  // The row holds a pointer to a member, so the striking point is looked up on this player at the
  // moment of the blow.
  engine::Transform* point = (this->*row.point).get();
  // Cleared before the check on the point, so a blow without a striking point does not leave the
  // previous blow's colliders in the list.
  hit_front_hurt_boxes.clear();
  if (!point) return;
  const engine::Vector3 at = point->position();
  const engine::Ref<engine::AudioClip>& impact = this->*row.impact;
  const bool knock_back = (row.flags & melee_table::kKnockBack) != 0;
  const bool knockout = (row.flags & melee_table::kKnockout) != 0;

  // Only colliders on the "Enemy" layer within the row's radius of the striking point are
  // collected.
  for (engine::Collider* found : engine::Physics::OverlapSphere(
           world(), at, row.radius, engine::LayerMask::GetMask({"Enemy"})))
    hit_front_hurt_boxes.push_back(found);

  // Refs, not pointers: a blow that finishes one person may switch off or remove the next.
  const std::vector<engine::Ref<engine::Collider>> hurt = hit_front_hurt_boxes;
  for (const engine::Ref<engine::Collider>& collider : hurt) {
    if (!collider) continue;
    // Rows with kRoot expect the person's components on the topmost object; the others expect them
    // on the object that holds the collider.
    engine::GameObject& enemy = (row.flags & melee_table::kRoot)
                                    ? collider->transform().root().gameObject()
                                    : collider->gameObject();
    const engine::Ref<engine::GameObject> enemy_ref = &enemy;
    auto* anim = enemy.GetComponent<engine::Animator>();
    auto* health = enemy.GetComponent<Generic_Health_System>();
    auto* subscribe = enemy.GetComponent<EnemySubscribe>();

    if (audio_source) audio_source->PlayOneShot(impact);
    if (knock_back) {
      // Kept for code that runs after this blow: knock_back_push reads the cached body. With
      // several people hit, the last one handled stays cached.
      cache_rigidbody_enemy = enemy.GetComponent<engine::Rigidbody>();
      cache_ragdoll_helper_check_body_collision = enemy.GetComponent<RagdollHelper>();
    }
    // Heavy blows switch the capsule off and hold back the reaction until the damage is known, so
    // that only a survivor plays it. A light blow plays its reaction right away.
    if (knock_back || knockout) {
      if (auto* capsule = enemy.GetComponent<engine::CapsuleCollider>())
        capsule->set_enabled(false);
    } else if (anim) {
      anim->Play(row.reaction);
    }

    enemy.transform().LookAt(transform().position());
    if (!(row.flags & melee_table::kNoShake)) Heavy_melee_punch_kick();
    camera_instant_default();
    if (melee_blood) {
      melee_blood->transform().set_position(at);
      melee_blood->Play();
    }
    if (health) health->health_system_AI_Melee_Death(row.damage);
    // The damage call may have removed the person. The component pointers fetched above would then
    // be stale, so nothing past this point may run for them.
    if (!enemy_ref) continue;
    // A person without a health component counts as not having survived, so no reaction is played
    // and no survivor's pay is given.
    const bool survived = health && health->health > 0;

    if (knockout) {
      if (survived && anim) anim->Play(row.reaction);
      StartCoroutine(slow_mo_effect());
      // The animator gets the health left after the blow, which is why this follows the damage
      // call.
      if (anim && health) anim->SetInteger("Health", health->health);
      if (subscribe) subscribe->which_action_behaviour_should_perform_next(&gameObject(), 5);
      AI_Manager::Report_crime();
    } else if (knock_back) {
      if (survived) {
        if (anim) anim->Play(row.reaction);
        // kSurvivorPay drops money only if the person is still alive, while kAlwaysPay below
        // ignores the outcome. A row with both would pay twice for a survivor. The money appears
        // at the player's position, not the enemy's.
        if ((row.flags & melee_table::kSurvivorPay) && money_pay_off)
          world().Instantiate(*money_pay_off, transform().position(),
                              engine::Quaternion::identity());
      }
      StartCoroutine(slow_mo_effect());
      if ((row.flags & melee_table::kAlwaysPay) && money_pay_off)
        world().Instantiate(*money_pay_off, transform().position(), engine::Quaternion::identity());
      if (subscribe) subscribe->which_action_behaviour_should_perform_next(&gameObject(), 5);
      // Started after the alarm above, because the routine sets the person's behaviour to Death
      // and the alarm would otherwise replace it.
      StartCoroutine(fighting_force(enemy_ref));
      AI_Manager::Report_crime();
    } else if (subscribe) {
      subscribe->which_action_behaviour_should_perform_next(&gameObject(), 5);
    }
  }
}

void Player_Tps_Controller::Heavy_melee_punch_kick() {
  if (!shakeit) return;
  if (auto* shake = shakeit->GetComponent<camera_shake_effect_action>())
    shake->StartCoroutine(shake->shake_melee(0.1f));
}

engine::Routine Player_Tps_Controller::fighting_force(
    engine::Ref<engine::GameObject> enemy_object) {
  // The argument is a counted reference and not a plain one, because the routine goes on after a
  // wait during which the person may be removed.
  if (!enemy_object) co_return;
  if (auto* subscribe = enemy_object->GetComponent<EnemySubscribe>())
    subscribe->ai_behaviour_action = AI_Behaviour_Actions::Death;
  fighting_fantasy = true;
  if (auto* health = enemy_object->GetComponent<Generic_Health_System>())
    health->health_system_AI_Melee_force_fantacy_Death();
  co_await engine::WaitAwaiter{wait};
  // Cleared before the check on the person, so the flag does not stay up when they have gone
  // during the wait.
  fighting_fantasy = false;
  if (!enemy_object) co_return;
  if (auto* ragdoll = enemy_object->GetComponent<RagdollHelper>()) ragdoll->set_ragdolled(true);
}

void Player_Tps_Controller::knock_back_push() {
  if (!cache_rigidbody_enemy) return;
  engine::Rigidbody& body = *cache_rigidbody_enemy;
  // The push follows the body's present motion, so a body at rest gets none. With a frame of 0.02
  // seconds the factor is 40 * 0.02 = 0.8, and a speed of 5 gives an impulse of 4.
  body.AddForce(body.velocity() * 40.0f * world().time.deltaTime, engine::ForceMode::Impulse);
}

engine::Routine Player_Tps_Controller::slow_mo_effect() {
  if (audio_source) audio_source->PlayOneShot(Slowmotion_soundeffect);
  world().time.timeScale = 0.1f;
  // The physics step shrinks with the time scale, to 0.002, so slowed motion does not turn jerky.
  world().time.fixedDeltaTime = 0.02f * 0.1f;
  co_await engine::Wait(0.1f);
  // Full speed is set outright and not restored from a saved value. When several of these overlap,
  // the first to finish ends the slow motion for all.
  world().time.timeScale = 1.0f;
  world().time.fixedDeltaTime = 0.02f;
}

// ----- whooshes -----

void Player_Tps_Controller::melee_whoosh(const engine::Ref<engine::AudioClip>& clip) {
  if (engine::Transform* enemy = nearest_enemy_target_melee.get()) {
    const engine::Vector3 here = transform().position();
    const engine::Vector3 there = enemy->position();
    // A target more than 1.1 units away is stopped and the player slides toward it, so the blow
    // can land. The step is at most 50 * delta time, or 1 unit in a frame of 0.02 seconds, and
    // MoveTowards does not overshoot.
    if ((there - here).magnitude() > 1.1f) {
      if (auto* enemy_agent = enemy->gameObject().GetComponentInParent<engine::NavMeshAgent>())
        enemy_agent->speed = 0.0f;
      transform().set_position(
          engine::Vector3::MoveTowards(here, there, 50.0f * world().time.deltaTime));
    }
  }
  // Played with or without a target, so a blow into the air is heard too.
  if (audio_source) audio_source->PlayOneShot(clip);
}

void Player_Tps_Controller::Left_Punch_Sound_Effect() {
  melee_whoosh(left_punch_idle_audio);
}
void Player_Tps_Controller::Right_Punch_Sound_Effect() {
  melee_whoosh(right_punch_idle_audio);
}
void Player_Tps_Controller::Left_Kick_Sound_Effect() {
  melee_whoosh(left_kick_idle_audio);
}
void Player_Tps_Controller::Right_Kick_Sound_Effect() {
  melee_whoosh(right_kick_idle_audio);
}

// ----- the combo market and the quick-select panel -----

void Player_Tps_Controller::fight_combo1_Equipped(
    engine::Ref<engine::GameObject> instant_selection_Icon_display) {
  EquipCombo(*this, Melee_Combos_Selection::melee_combo1, instant_selection_Icon_display);
}
void Player_Tps_Controller::fight_combo2_Equipped(
    engine::Ref<engine::GameObject> instant_selection_Icon_display) {
  EquipCombo(*this, Melee_Combos_Selection::melee_combo2, instant_selection_Icon_display);
}
void Player_Tps_Controller::fight_combo3_Equipped(
    engine::Ref<engine::GameObject> instant_selection_Icon_display) {
  EquipCombo(*this, Melee_Combos_Selection::melee_combo3, instant_selection_Icon_display);
}

void Player_Tps_Controller::fight_combo2_Buy() {
  BuyCombo(*this, Melee_Combos_Selection::melee_combo2, price_combo_2, buy_combo2_btn,
           Equipped_combo2_btn, progress_keys::Combo2, "Combo2");
}
void Player_Tps_Controller::fight_combo3_Buy() {
  BuyCombo(*this, Melee_Combos_Selection::melee_combo3, price_combo_3, buy_combo3_btn,
           Equipped_combo3_btn, progress_keys::Combo3, "Combo3");
}

// ----- the super kick -----

void Player_Tps_Controller::kick_car_near(engine::GameObject& car) {
  // Offers the kick and remembers the car for super_kick, which turns the player toward it. The
  // body may sit on a parent of the collider's object.
  Show(kick_btn, true);
  trigger_object_hitting_car = &car;
  cache_rigidbody_trigger_kick_car_object = car.GetComponentInParent<engine::Rigidbody>();
}

void Player_Tps_Controller::super_kick() {
  if (engine::GameObject* car = trigger_object_hitting_car.get()) {
    // Turned about the vertical only: a car's centre below the hips must not tip the player.
    engine::Vector3 look = car->transform().position() - transform().position();
    look.y = 0.0f;
    // A zero vector has no direction to look along, so the player keeps the present rotation when
    // directly above or below the car's centre.
    if (look.sqrMagnitude() > 0.0f)
      transform().set_rotation(engine::Quaternion::LookRotation(look));
  }
  // The animation plays even with no car remembered. The push itself is given by Super_Kick_Event.
  m_Animator->Play("SuperKick");
}

void Player_Tps_Controller::Super_Kick_Event() {
  if (Right_foot) {
    for (engine::Collider* c :
         engine::Physics::OverlapSphere(world(), Right_foot->position(), 0.3f)) {
      if (c->gameObject().tag() != "AI_Cars") continue;
      engine::Vector3 direction = (c->transform().position() - transform().position()).normalized();
      // The slight lift is added after normalizing. A car straight ahead gets (0, 0.1, 1) * 60 =
      // (0, 6, 60), and as VelocityChange ignores mass, heavy and light cars fly off alike.
      direction += 0.1f * engine::Vector3::up();
      engine::GameObject& car = c->transform().root().gameObject();
      if (auto* body = car.GetComponent<engine::Rigidbody>())
        body->AddForce(direction * 60.0f, engine::ForceMode::VelocityChange);
      // The script is tried on the root first and then upward from the collider, for cars grouped
      // under another object.
      auto* script = car.GetComponent<main_car_ai_script>();
      if (!script) script = c->gameObject().GetComponentInParent<main_car_ai_script>();
      if (script) script->Car_health = 10.0f;
      if (audio_source) audio_source->PlayOneShot(right_kick_hit_audio);
      trigger_object_hitting_car.reset();
      cache_rigidbody_trigger_kick_car_object.reset();
      // One car per kick: a car with several colliders in reach would otherwise be pushed once for
      // each.
      break;
    }
  }
  // The button goes away whether or not a car was hit.
  Show(kick_btn, false);
}

// The nearest person within reach becomes the target, and the selected combo's bool is set; the
// first three combos also turn the player toward a living target.
void Player_Tps_Controller::melee_targets_near() {
  const float dt = world().time.deltaTime;
  camera_far();
  const engine::Vector3 here = transform().position();
  for (engine::Collider* c :
       engine::Physics::OverlapSphere(world(), here, 3.0f, engine::LayerMask::GetMask({"Enemy"}))) {
    if (c->tag().find(must_have_enemy) == std::string::npos) continue;
    // Distances are compared as squares, which keeps their order without a square root. The
    // recorded distance lasts between calls until melee_released resets it: a target at 2 units
    // records 4, one at 1.5 units (2.25) replaces it, one at 2.5 units (6.25) does not.
    const float d = (c->transform().position() - here).sqrMagnitude();
    if (d >= distance_near_enemy_melee) continue;
    distance_near_enemy_melee = d;
    nearest_enemy_target_melee = &c->transform();
    if (Tutorial_ingame::tutorial_mode && Shown(overview_joystick_guide)) {
      if (auto* text = overview_joystick_guide->GetComponentInChildren<engine::Text>(true))
        text->text.clear();
      FollowGuide(overview_joystick_guide, 4.0f);
    }
  }

  // The fourth combo sets its bool but leaves the player facing as before.
  if (melee_combo_selected == Melee_Combos_Selection::melee_combo4) {
    m_Animator->SetBool("Melee_Combo4", true);
  } else {
    static constexpr const char* kComboBools[] = {"Melee_Combo1", "Melee_Combo2", "Melee_Combo3"};
    // A combo number outside the four (a bad scene value) sets no bool.
    const auto combo = static_cast<uint32_t>(melee_combo_selected);
    // The cast to unsigned turns a negative value into a very large one, so this single comparison
    // rejects both ends of the range.
    if (combo < 3) m_Animator->SetBool(kComboBools[combo], true);
    if (engine::Transform* enemy = nearest_enemy_target_melee.get()) {
      auto* health = enemy->gameObject().GetComponentInParent<Generic_Health_System>();
      // A dead target no longer turns the player, though it stays the target until a nearer person
      // is found or the stick is released.
      if (health && health->health > 0) {
        engine::Vector3 look = enemy->position() - transform().position();
        // Height is dropped so the player turns about the vertical only, and the zero check covers
        // a target at the same spot.
        look.y = 0.0f;
        if (look.sqrMagnitude() > 0.0f)
          transform().set_rotation(engine::Quaternion::Slerp(
              transform().rotation(), engine::Quaternion::LookRotation(look), 250.0f * dt));
      }
    }
  }
}

void Player_Tps_Controller::melee_released() {
  // All four are cleared, not just the selected one, because the combo may have been changed while
  // its bool was up.
  m_Animator->SetBool("Melee_Combo1", false);
  m_Animator->SetBool("Melee_Combo2", false);
  m_Animator->SetBool("Melee_Combo3", false);
  m_Animator->SetBool("Melee_Combo4", false);
  if (free_look_cam_script) free_look_cam_script->smooth = camera_smooth_follow_when_not_shooting;
  // Infinity lets the first person found on the next press become the target, however far within
  // reach. It has to be reset together with the target itself, or the old distance would shut out
  // new ones.
  distance_near_enemy_melee = engine::Mathf::Infinity;
  nearest_enemy_target_melee.reset();
  m_Animator->SetBool("Melee_attack", false);
  // Lowered so that aiming a gun next time does not also start blows.
  melee_attack = false;
  camera_zoom_default();
}
