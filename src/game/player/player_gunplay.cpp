// Gunplay: selecting, aiming, firing and reloading.
#include <string>

#include "engine/anim/animation_service.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/camera/camera_shake_effect_action.h"
#include "game/camera/free_look_cam.h"
#include "game/health/generic_health_system.h"
#include "game/health/ragdoll_helper.h"
#include "game/missions/tutorial_ingame.h"
#include "game/player/cross_hair.h"
#include "game/player/player_gunplay_table.h"
#include "game/player/player_helpers.h"
#include "game/player/player_tps_controller.h"
#include "game/player/third_person_character.h"
#include "game/population/ai_manager.h"
#include "game/population/enemy_subscribe.h"
#include "game/progress/progress_keys.h"
#include "game/progress/save_playerpref.h"
#include "game/traffic/main_car_ai_script.h"
#include "game/weapons/gun_selection.h"
#include "game/weapons/rope_functionality.h"

using player_helpers::NearlyEqual;
using player_helpers::SetFill;
using player_helpers::SetInteractable;
using player_helpers::SetText;
using player_helpers::Show;
using player_helpers::Shown;

namespace {

// The quick-select panel always hands out a 20-bullet magazine.
constexpr int32_t kInstantClipSize = 20;

// A hit gallery target shrinks to this rather than to zero, which the physics would refuse with
// an error for its collider; at a millimetre it is out of sight and out of reach.
constexpr float kShrunk = 0.001f;

// The first free object of the pool; when every object is busy the pool grows by one copy of
// `templ` (made inactive under `parent`) and that copy is used.
engine::GameObject* TakeFromPool(engine::World& world,
                                 std::vector<engine::Ref<engine::GameObject>>& pool,
                                 const engine::Ref<engine::GameObject>& templ,
                                 const engine::Ref<engine::Transform>& parent) {
  // An entry counts as free while it is inactive, and a reference whose object is gone is passed
  // over. The caller must switch on what it gets: until then the next call would hand out the same
  // object again.
  for (const auto& entry : pool)
    if (entry && !entry->activeSelf()) return entry.get();
  // With no template the pool cannot grow, so the result is null and callers have to check for it.
  if (!templ) return nullptr;
  engine::GameObject* copy = world.Instantiate(*templ, parent.get());
  copy->SetActive(false);
  pool.push_back(copy);
  return copy;
}

// A copy is placed unrotated at the point; an effect left unset in the scene spawns nothing, so
// table rows need no check of their own.
void SpawnAt(engine::World& world, const engine::Ref<engine::GameObject>& templ,
             const engine::Vector3& point) {
  if (templ) world.Instantiate(*templ, point, engine::Quaternion::identity());
}

void PushUp(engine::GameObject& obj, float force) {
  if (auto* body = obj.GetComponent<engine::Rigidbody>())
    body->AddForce(engine::Vector3::up() * force);
}

// An index past the last child is ignored, so an object with fewer than three children skips the
// missing ones when the wreck step runs. There is no check for a negative index; the callers pass
// 0 to 2.
void ShowChild(engine::GameObject& obj, int index, bool on) {
  if (index < obj.transform().childCount())
    obj.transform().GetChild(index)->gameObject().SetActive(on);
}

bool Matches(const Player_Tps_Controller& c, const gunplay_table::Row& row,
             const engine::GameObject& obj) {
  switch (row.test) {
    case gunplay_table::Test::kPersonTag:
      // A substring test, so a longer tag that holds the word still counts as a person. An empty
      // must_have_enemy would be found in every tag and match every object hit.
      return obj.tag().find(c.must_have_enemy) != std::string::npos;
    case gunplay_table::Test::kTag:
      return obj.tag() == row.match;
    case gunplay_table::Test::kName:
      return obj.name() == row.match;
  }
  // Reached only with a Test value outside the three cases; such a row matches nothing.
  return false;
}

// The row's component on the hit object (or, with kInParent, the nearest on it or a parent).
engine::Component* Receiver(engine::GameObject& obj, const gunplay_table::Row& row) {
  if (!(row.flags & gunplay_table::kInParent)) return obj.GetComponent(row.type);
  // The walk starts at the hit object itself and ends at the root, so the closest component wins.
  for (engine::Transform* t = &obj.transform(); t; t = t->parent())
    if (engine::Component* c = t->gameObject().GetComponent(row.type)) return c;
  return nullptr;
}

// One row of the shot table on the object hit at `point`; the steps run in this order.
void ApplyShot(Player_Tps_Controller& c, const gunplay_table::Row& row, engine::GameObject& obj,
               const engine::Vector3& point) {
  using namespace gunplay_table;
  const uint32_t f = row.flags;
  if (f & kHitImpact)
    if (auto* anim = obj.GetComponentInParent<engine::Animator>())
      anim->SetBool("hit_impact", true);
  // Plain effects are copied here, before the operation runs. Scene objects (kShowEffect) and
  // gallery effects are left for their own steps further down.
  if (row.effect && !(f & (kShowEffect | kGallery))) SpawnAt(c.world(), c.*row.effect, point);
  if (row.type)
    if (engine::Component* receiver = Receiver(obj, row)) {
      // The operation is looked up by its text name. An unknown name gives null and the call is
      // skipped without a message, so renaming an operation means changing its table row as well.
      const engine::OpInfo* op = receiver->type().FindOp(row.operation);
      // Rows without kDamage pass an empty value, for operations that take no argument.
      const engine::Value arg = (f & kDamage) ? engine::Value(c.damage_selected) : engine::Value();
      if (op) op->call(receiver, arg, nullptr);
    }
  // Fetched from the object or its parents only for rows that may report a crime. Its value is
  // read further down, after the operation has run, so the test sees the health this shot left.
  auto* health = (f & kWantedIfDead) ? obj.GetComponentInParent<Generic_Health_System>() : nullptr;
  if (f & kAlarm)
    if (auto* subscribe = obj.GetComponentInParent<EnemySubscribe>())
      subscribe->which_action_behaviour_should_perform_next(&c.gameObject(), 5);
  // Null comes back only when no pooled impact is free and there is no template; the shot then
  // goes on without blood.
  if (f & kPooledBlood)
    if (engine::GameObject* impact =
            TakeFromPool(c.world(), c.all_blood_impacts_spawned, c.blood_impact,
                         c.parent_object_in_which_blood_impact_spawned)) {
      impact->SetActive(true);
      impact->transform().set_position(point);
      impact->transform().set_rotation(engine::Quaternion::identity());
    }
  if (row.sound && c.audio_source2) c.audio_source2->PlayOneShot(c.*row.sound);
  if (health && health->health < 1) AI_Manager::Report_crime();
  // The hit object's grandparent is the one that must carry the car script; if either level or the
  // script is absent, nothing is reported. The test follows the operation, so it reads the health
  // after the explosion call.
  if (f & kWantedIfWreck) {
    engine::Transform* parent = obj.transform().parent();
    engine::Transform* grand = parent ? parent->parent() : nullptr;
    if (auto* car = grand ? grand->gameObject().GetComponent<main_car_ai_script>() : nullptr)
      if (car->Car_health <= 0.0f) AI_Manager::Report_crime();
  }
  // This reads the effect member without testing row.effect, so a row with kShowEffect must name
  // one.
  if (f & kShowEffect) Show(c.*row.effect, true);
  if (row.push != 0.0f) PushUp(obj, row.push);
  if (f & kHide) obj.SetActive(false);
  // A kinematic body is not moved by forces or gravity; clearing the flag hands it to the
  // simulation.
  if (f & kDynamic)
    if (auto* body = obj.GetComponent<engine::Rigidbody>()) body->isKinematic = false;
  if (f & kWreck) {
    ShowChild(obj, 0, true);
    ShowChild(obj, 1, true);
    ShowChild(obj, 2, false);
  }
  // Two checks are needed: the row may name no animator, and the member it names may be unset in
  // the scene.
  if (row.animator)
    if (const engine::Ref<engine::Animator>& anim = c.*row.animator) anim->Play(row.state);
  // The effect comes after the counting operation above, and the target then shrinks over 0.1
  // seconds. Like kShowEffect, kGallery requires the row to name an effect.
  if (f & kGallery) {
    SpawnAt(c.world(), c.*row.effect, point);
    c.world().Service<engine::AnimationService>().ScaleTo(obj.transform(),
                                                          engine::Vector3::one() * kShrunk, 0.1f);
  }
  // The delayed operation is called by name on the controller, not on the hit object, so a target
  // that kHide has just switched off does not hold it back.
  if (row.later) c.Invoke(row.later, row.delay);
}

// Waits out the throw animation's swing before the rope leaves the hand.
engine::Routine StartRopeAfter(float seconds) {
  co_await engine::Wait(seconds);
  // Looked up after the wait, not before it, because the instance may have changed or gone in the
  // meantime.
  if (ropeFunctionality::instance) ropeFunctionality::instance->startRope();
}

}  // namespace

// Aims without firing: the camera smoothing is zeroed, the body is turned to the crosshair and the
// view zooms. The ray at the end only logs the name of what it meets; bullets and damage belong to
// Shoot_Now_Ray, which Shoot_Event calls.
void Player_Tps_Controller::shoot() {
  if (free_look_cam_script) free_look_cam_script->smooth = 0.0f;
  shoot_pressed = true;
  lock_rotation();
  camera_zoom();
  if (!main_cam || !crosshair) return;
  const engine::Vector3 from = main_cam->transform().position();
  const engine::Vector3 dir = crosshair->transform().position() - from;
  if (auto hit = engine::Physics::Raycast(world(), from, dir, 500.0f))
    engine::Log::Info(hit->collider->gameObject().name());
}

void Player_Tps_Controller::Instant_action() {
  // The tutorial moves one step on: the hint to open the panel gives way to the hint to pick the
  // pistol.
  if (Tutorial_ingame::tutorial_mode && Shown(instant_selection_guidence)) {
    Show(instant_selection_guidence, false);
    Show(instant_pistol_selection_guidence, true);
  }
  // The game slows to a tenth while the panel is open. The physics step shrinks with it, 0.02 *
  // 0.1 = 0.002, so there are still about 50 steps per real second and motion stays smooth.
  // cross_instant_action_panel must follow to undo both.
  world().time.timeScale = 0.1f;
  world().time.fixedDeltaTime = 0.02f * world().time.timeScale;
  Show(instant_action_gun_combo_panel, true);
  // Guns and buttons are paired by index, and the loop stops at the shorter list. Buttons are only
  // enabled here; one for a gun not equipped keeps the state it had.
  for (size_t i = 0; i < guns.size() && i < instant_gun_buttons.size(); ++i)
    if (guns[i].equipped_gun_bool) SetInteractable(instant_gun_buttons[i], true);
  // A combo counts as owned when its key holds its own name, the value that BuyCombo and
  // EquipCombo write.
  if (progress_keys::Combo2.Get() == "Combo2") SetInteractable(Combo_2_instant_btn, true);
  if (progress_keys::Combo3.Get() == "Combo3") SetInteractable(Combo_3_instant_btn, true);
}

// Puts back full speed and the 0.02 step that Instant_action reduced. Choosing a gun or a combo
// from the panel ends here too, so the slow motion does not outlast the choice.
void Player_Tps_Controller::cross_instant_action_panel() {
  world().time.timeScale = 1.0f;
  world().time.fixedDeltaTime = 0.02f * world().time.timeScale;
  Show(instant_action_gun_combo_panel, false);
}

// Shared by the equip button and the quick-select panel; they differ in the magazine size and
// in how the icons are refreshed.
namespace {
// Walks all guns, hiding each model whose name differs and selecting the one that matches. If no
// name matches, every model ends up hidden and the selected fields keep their old values.
void SelectGun(Player_Tps_Controller& c, const std::string& name, bool instant) {
  // With this off, follow_action_joystick only aims the gun and does not also look for someone to
  // strike.
  c.melee_attack = false;
  for (Guns& gun : c.guns) {
    if (gun.name() != name) {
      Show(gun.Gun, false);
      continue;
    }
    // The old pose has to be dropped while gun_name_selected still holds the previous gun's name,
    // so this comes before the copy.
    if (!c.gun_name_selected.empty()) c.m_Animator->SetBool(c.gun_name_selected, false);
    gun_selection::Copy_to_selected(c, gun, instant ? kInstantClipSize : gun.clip_size);
    // Splits the stock into magazine and remainder, so it must run before the save and the
    // counters below. A stock of 50 with a magazine of 20 becomes 20 loaded and 50 - 20 = 30 left.
    c.bullet_clips_calculation_startup(c.total_bullets_selected, c.clip_size_selected);
    Show(gun.Gun, true);
    c.Gun_Selected = gun.Gun;
    if (c.audio_source2) c.audio_source2->PlayOneShot(c.pickup_sound_effect);
    c.equipped_selected = gun.equipped_gun_bool;
    // The split above does not save when the stock is smaller than the magazine; this call saves
    // in both cases and includes the equipped flag set just before.
    c.Save_ALL(c.gun_name_selected, c.gun_prize_selected, c.total_bullets_selected,
               c.clip_size_selected, c.damage_selected, c.range_selected, c.equipped_selected);
    Show(c.bullets_counter_object, true);
    SetText(c.bullets_in_clip_remain, std::to_string(c.bullets_in_clip));
    SetText(c.total_bullets, " / " + std::to_string(c.total_bullets_selected));
    for (const auto& icon : c.instant_selection_icons) {
      if (!icon) continue;
      // For quick select, this pass switches off each icon that is showing and the loop below
      // switches on the matching one. The equip button sets each icon in a single pass.
      if (instant) {
        if (icon->activeSelf()) icon->SetActive(false);
      } else {
        icon->SetActive(icon->name() == name);
      }
    }
    if (instant)
      for (const auto& icon : c.instant_selection_icons)
        if (icon && icon->name() == name) icon->SetActive(true);
  }
}
}  // namespace

void Player_Tps_Controller::Equipped(std::string name_of_weapon) {
  SelectGun(*this, name_of_weapon, false);
}

void Player_Tps_Controller::Equipped_guns_for_instant_action(std::string name) {
  // Only the pistol moves the tutorial on to the joystick hint; another gun is still selected but
  // leaves the hint in place.
  if (Tutorial_ingame::tutorial_mode && Shown(instant_pistol_selection_guidence) &&
      name == "Pistol") {
    Show(instant_pistol_selection_guidence, false);
    Show(overview_joystick_guide, true);
  }
  // EquipCombo sets the same pair the other way round for the first combo, so the two flags have
  // to be changed together.
  shootLevel = true;
  MeleeLevel = false;
  SelectGun(*this, name, true);
  // Closes the panel and restores normal speed even if the name matched no gun.
  cross_instant_action_panel();
}

void Player_Tps_Controller::playThrowAnim() {
  // The turn toward the crosshair comes before the animation, so the throw starts out facing the
  // aim point.
  if (lookAtPlayer && crosshair) lookAtPlayer->LookAt(crosshair->transform().position());
  m_Animator->Play("throwRope");
  StartCoroutine(StartRopeAfter(0.5f));
}

void Player_Tps_Controller::shootingRespawn(engine::Ref<engine::Transform> target) {
  if (target)
    world().Service<engine::AnimationService>().ScaleTo(*target, engine::Vector3(5, 5, 5), 0.1f);
}

// Moves the next magazine out of the stock and, through the same call, clears the "Reloading" bool
// that selected_gun_animation raised.
void Player_Tps_Controller::After_reload_bullets_added() {
  bullet_clips_calculation_startup(total_bullets_selected, clip_size_selected);
}

void Player_Tps_Controller::Shoot_Event() {
  Shoot_Now_Ray();
}

void Player_Tps_Controller::ReloadSound() {
  if (audio_source) audio_source->PlayOneShot(reload_sound_selected);
}
void Player_Tps_Controller::reload_sound() {
  ReloadSound();
}

// Completes a rifle pickup: gun_pickup raises the bool and leaves the model hidden, and this shows
// the model and lowers the bool again. Equip_Pistols does the same for the other guns.
void Player_Tps_Controller::Equip_Rifles() {
  Show(Gun_Selected, true);
  m_Animator->SetBool("Equip_Rifles", false);
}

void Player_Tps_Controller::Equip_Pistols() {
  Show(Gun_Selected, true);
  m_Animator->SetBool("Equip_Pistols", false);
}

void Player_Tps_Controller::pickBomb() {
  if (!bomb || !hand) return;
  // Parented first and then placed in world space, so the bomb sits exactly at the hand and moves
  // with it. Its rotation is not aligned to the hand.
  bomb->transform().SetParent(&hand->transform());
  bomb->transform().set_position(hand->transform().position());
}

// Pushed along the world's forward axis, whichever way the player faces.
void Player_Tps_Controller::throwBomb() {
  if (!bomb) return;
  // Released before the push, so the hand's movement no longer carries the bomb along.
  bomb->transform().SetParent(nullptr);
  if (auto* body = bomb->GetComponent<engine::Rigidbody>())
    body->AddForce(engine::Vector3::forward() * 2000.0f);
}

// Called on each update of the held joystick with a gun selected. It raises the gun's pose and
// then picks between firing, reloading and standing empty from the bullet counts.
void Player_Tps_Controller::selected_gun_animation(std::string name, bool trigger) {
  m_Animator->SetBool("has_gun", true);
  m_Animator->SetBool(name, trigger);
  if (bullets_in_clip > 0) {
    m_Animator->SetBool("Have_Bullets", true);
    Reload(false);
    return;
  }
  // An empty magazine stops the firing pose and puts the crosshair back. With 0 loaded and 30 in
  // stock the reload starts; with 0 and 0 the empty gun is saved instead.
  m_Animator->SetBool("Have_Bullets", false);
  gun_aim_recoil_default();
  if (total_bullets_selected > 0) {
    Reload(true);
  } else if (!gun_name_selected.empty()) {
    // This records stock that was used up. A last magazine of 15 out of 20 was loaded without a
    // save, so the saved count is brought down to 0 only once those 15 are fired.
    Save_ALL(gun_name_selected, gun_prize_selected, total_bullets_selected, clip_size_selected,
             damage_selected, range_selected, equipped_selected);
  }
}

void Player_Tps_Controller::lock_rotation() {
  // Rebuilt on each call because the selected offsets change with the gun.
  offset =
      engine::Vector3(static_cast<float>(offset_X_selected), static_cast<float>(offset_y_selected),
                      static_cast<float>(offset_Z_selected));
  if (!crosshair) return;
  const engine::Vector3 aim = crosshair->transform().position();
  if (spine) {
    // LookAt sets the whole rotation afresh, so the gun's offset multiplied on afterwards does not
    // add up from call to call. Without the LookAt the spine would keep twisting.
    spine->LookAt(aim);
    spine->set_rotation(spine->rotation() * engine::Quaternion::Euler(offset));
  }
  // The whole body turns to the aim only while standing still; when moving, the spine alone
  // follows the crosshair.
  if (tp_character && tp_character->m_ForwardAmount == 0.0f) {
    transform().LookAt(aim);
    const engine::Quaternion look = transform().localRotation();
    // Keeps the yaw and drops pitch and roll, then blends halfway. Aiming 20 degrees upward
    // therefore tilts the body by about 10. The LookAt above starts again each call, so the tilt
    // stays at half and does not fade out.
    const engine::Quaternion level = engine::Quaternion::Euler(0.0f, look.eulerAngles().y, 0.0f);
    transform().set_localRotation(engine::Quaternion::Lerp(look, level, 0.5f));
  }
}

void Player_Tps_Controller::default_player_rot_pos() {}

void Player_Tps_Controller::gun_pickup(engine::GameObject& pickup) {
  // Any pickup without this tag is equipped with the pistol animation.
  const bool rifle = pickup.tag() == "Pickable_Rifles";
  for (Guns& gun : guns) {
    if (pickup.name() != gun.name()) {
      Show(gun.Gun, false);
      continue;
    }
    // As in SelectGun, the old pose is cleared before the selected name is replaced.
    if (!gun_name_selected.empty()) m_Animator->SetBool(gun_name_selected, false);
    gun_selection::Copy_to_selected(*this, gun, gun.clip_size);
    bullet_clips_calculation_startup(total_bullets_selected, clip_size_selected);
    // Shown by the equip animation's event, not here.
    Gun_Selected = gun.Gun;
    // The pickup is put away through its parent, which takes the whole group with it; a pickup
    // with no parent stays visible.
    if (engine::Transform* parent = pickup.transform().parent())
      parent->gameObject().SetActive(false);
    if (audio_source2) audio_source2->PlayOneShot(pickup_sound_effect);
    m_Animator->SetBool(rifle ? "Equip_Rifles" : "Equip_Pistols", true);
  }
}

// Only the animation flag changes here. The bullets are moved by bullet_clips_calculation_startup.
void Player_Tps_Controller::Reload(bool reload) {
  m_Animator->SetBool("Reloading", reload);
}

// Bullets left in the magazine are not returned to the stock; a short stock is not saved.
void Player_Tps_Controller::bullet_clips_calculation_startup(int32_t stock, int32_t clip_size) {
  // Stock 15 with magazine 20 loads 15 and leaves 0. An equal stock takes the other branch: 20 and
  // 20 load 20, leave 0, and are saved.
  if (stock < clip_size) {
    bullets_in_clip = stock;
    total_bullets_selected = 0;
  } else {
    bullets_in_clip = clip_size;
    // Saturating: a clip size below zero from the scene would otherwise wrap a full stock.
    total_bullets_selected = Save_Playerpref::Saturating_add(stock, -int64_t{clip_size});
    // Before a gun is selected there is no name to save the counts under.
    if (!gun_name_selected.empty())
      Save_ALL(gun_name_selected, gun_prize_selected, total_bullets_selected, clip_size_selected,
               damage_selected, range_selected, equipped_selected);
  }
  Reload(false);
}

void Player_Tps_Controller::Shoot_Now_Ray() {
  // An empty magazine gives no sound, flash, recoil or hit, and this check keeps the count from
  // going below zero.
  if (bullets_in_clip < 1) return;
  Fire_Sound_Method(fire_sound_selected);
  Shoot_Muzzle(muzzle_effect_selected.get(), muzzle_effect_place_selected.get());
  gun_aim_recoil();

  // Without a camera or crosshair the direction stays zero and no ray is cast, yet the shot is
  // still heard and costs a bullet.
  const engine::Vector3 from = main_cam ? main_cam->transform().position() : engine::Vector3();
  const engine::Vector3 dir =
      main_cam && crosshair ? crosshair->transform().position() - from : engine::Vector3();
  if (dir.sqrMagnitude() > 0.0f) {
    if (auto hit = engine::Physics::Raycast(world(), from, dir, static_cast<float>(range_selected),
                                            layer_to_shoot)) {
      engine::GameObject& obj = hit->collider->gameObject();
      // There is no break after a match: an object that fits one row by tag and another by name
      // gets both, in table order.
      for (const gunplay_table::Row& row : gunplay_table::kRows)
        if (Matches(*this, row, obj)) ApplyShot(*this, row, obj, hit->point);
    }
  }

  bullets_in_clip -= 1;
  SetText(bullets_in_clip_remain, std::to_string(bullets_in_clip));
  SetText(total_bullets, " / " + std::to_string(total_bullets_selected));
}

// The first argument is not used: the flash comes from the shared pool copied from
// Muzzle_Flashes1, whichever gun is selected.
void Player_Tps_Controller::Shoot_Muzzle(engine::GameObject*, engine::GameObject* place) {
  engine::GameObject* flash = TakeFromPool(world(), all_muzzle_flash_spawned, Muzzle_Flashes1,
                                           parent_defined_for_taking_muzzle_flashes);
  if (!flash) return;
  // The flash hangs on the muzzle so that it follows the gun. Without a place it appears wherever
  // it was last left.
  if (place) {
    flash->transform().SetParent(&place->transform());
    flash->transform().set_position(place->transform().position());
    flash->transform().set_rotation(place->transform().rotation());
  }
  // Switched on last, so a reused flash does not show for a moment at its previous position.
  flash->SetActive(true);
}

void Player_Tps_Controller::Fire_Sound_Method(engine::Ref<engine::AudioClip> clip) {
  if (audio_source) audio_source->PlayOneShot(clip);
}

void Player_Tps_Controller::Fire_Sound_Method2(engine::Ref<engine::AudioClip> clip) {
  if (audio_source2) audio_source2->PlayOneShot(clip);
}

void Player_Tps_Controller::gun_aim_recoil() {
  if (!shakeit) return;
  // The routine is started on the shaker itself, so it belongs to the camera effect and not to the
  // player.
  if (auto* shaker = shakeit->GetComponent<camera_shake_effect_action>())
    shaker->StartCoroutine(shaker->shake(0.1f));
}

// The shot table calls this by name two seconds after a "P" target is hit, so the name here and in
// the table must agree.
void Player_Tps_Controller::rescueGirl() {
  Show(UI, false);
  Show(Map, false);
  Show(rescuegirl, true);
}
// Called by name from three rows of the shot table, each with a delay of three seconds.
void Player_Tps_Controller::LevelComplete() {
  Show(Mission_passed, true);
}

void Player_Tps_Controller::gun_aim_recoil_default() {
  if (cross_hair_script_ref) cross_hair_script_ref->resetpos_crosshair();
}

// The look joystick aims the selected gun, or throws blows bare-handed (and with a gun once a
// blow has started).
void Player_Tps_Controller::follow_action_joystick() {
  if (engine::Touch_joystick_optimise::action_joystick_touch) {
    // Remembered so that letting go can be told from never having touched the stick; the release
    // branch below depends on it.
    action_joystick_pressed = true;
    bool melee_too = true;
    if (!gun_name_selected.empty()) {
      FollowGuide(overview_joystick_guide, 4.0f);
      // Runs before the aiming below, since an empty magazine resets the crosshair and the body
      // should turn to where it then stands.
      selected_gun_animation(gun_name_selected, true);
      if (free_look_cam_script) free_look_cam_script->smooth = 0.0f;
      shoot_pressed = true;
      lock_rotation();
      camera_zoom();
      // Silences walksound and walksound2, leaving the steps to the aiming walk's own events.
      gun_active_check = true;
      melee_too = melee_attack;
    } else {
      m_Animator->SetBool("Melee_attack", true);
      melee_attack = true;
    }

    if (melee_too) melee_targets_near();
  } else if (action_joystick_pressed) {
    if (!gun_name_selected.empty()) {
      shoot_pressed = false;
      camera_zoom_default();
      default_player_rot_pos();
      gun_active_check = false;
      gun_aim_recoil_default();
      m_Animator->SetBool(gun_name_selected, false);
      m_Animator->SetBool("has_gun", false);
    }
    // Runs with or without a gun: it ends the blows and also restores the camera smoothing that
    // aiming set to zero.
    melee_released();
  }
}
