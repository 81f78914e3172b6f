/*
 * Sets the player up from saved progress, runs its per-frame work and reacts to the triggers it
 * enters and leaves. Awake publishes the first instance through `tps_controller`; Start caches
 * components, fills the effect pools and lets stored values replace the scene's. LateUpdate
 * applies earned rewards, stops at the pause flag, then passes control to the joystick, running,
 * knock-back and driving steps. Trigger callbacks show or hide the seat buttons and hand money,
 * cars and guns to their own handlers. Describe ties names to the fields and operations, so its
 * strings matter as much as the members they point to.
 */
#include "game/player/player_tps_controller.h"

#include "engine/reflect/statics.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "game/ads/ads_controller.h"
#include "game/camera/free_look_cam.h"
#include "game/health/generic_health_system.h"
#include "game/health/ragdoll_helper.h"
#include "game/missions/tutorial_ingame.h"
#include "game/player/cross_hair.h"
#include "game/player/player_helpers.h"
#include "game/player/third_person_character.h"
#include "game/progress/progress_keys.h"
#include "game/progress/save_playerpref.h"
#include "game/ui/pause_functionality.h"
#include "game/ui/ui_manager.h"

BOROUGH_REGISTER(Player_Tps_Controller);
// State of the class rather than of one player object. None of these names appears in the field
// chain of Describe; they are registered here one by one instead.
BOROUGH_STATIC(Player_Tps_Controller, tps_controller);
BOROUGH_STATIC(Player_Tps_Controller, isflying);
BOROUGH_STATIC(Player_Tps_Controller, robot_ball);
BOROUGH_STATIC(Player_Tps_Controller, shoot_pressed);
BOROUGH_STATIC(Player_Tps_Controller, not_allowed_to_walk);
BOROUGH_STATIC(Player_Tps_Controller, switch_camera_towards_car);
BOROUGH_STATIC(Player_Tps_Controller, retrieve_now);
BOROUGH_STATIC(Player_Tps_Controller, run_player);
BOROUGH_STATIC(Player_Tps_Controller, nearest_enemy_target_melee);
BOROUGH_STATIC(Player_Tps_Controller, shooting_level);

namespace {

using player_helpers::SetText;
using player_helpers::Show;
using player_helpers::Shown;

// A stored maximum of 0 means none was bought yet: the scene's value, cut to a whole number.
int32_t TruncateToInt(float v) {
  // NaN fails both range tests below, and casting it to an integer is undefined behaviour, so it
  // has to be caught first.
  if (std::isnan(v)) return 0;
  // As a float, 2147483647 rounds up to 2147483648, so `>=` catches every value too big for the
  // cast. The next float below it is 2147483520, which fits.
  if (v >= 2147483647.0f) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  // The fraction is dropped towards zero: 99.9 gives 99 and -0.5 gives 0.
  return static_cast<int32_t>(std::trunc(v));
}

}  // namespace

// A hint the player has just followed: hide it and let the tutorial move on after `delay`.
void Player_Tps_Controller::FollowGuide(const engine::Ref<engine::GameObject>& guide, float delay) {
  // Safe to reach on every frame of a movement: once the hint is hidden, later calls stop at the
  // Shown test, so one hint moves the tutorial on once. The dereference after it relies on Shown
  // being false for an empty reference.
  if (!Tutorial_ingame::tutorial_mode || !Shown(guide)) return;
  guide->SetActive(false);
  // The hint is already hidden by now, so without a tutorial script it still disappears and
  // nothing follows it.
  if (Tutorial_ingame::tutorial_ingame_script)
    Tutorial_ingame::tutorial_ingame_script->next_tutorial(delay);
}

// Dresses the player from the stored outfit index, then makes this object and the main camera
// reachable for the rest of the game code.
void Player_Tps_Controller::Awake() {
  Show(Env, true);
  // The index is signed and comes from the save, so the condition below compares it with 0 before
  // casting it to an unsigned size. With 4 textures, 0 to 3 are accepted; -1 and 4 are not.
  currentIndext = progress_keys::SelectedCloth.Get();
  // A stored index beyond the outfit list keeps the shirt as the scene dressed it.
  if (Player_shirt && currentIndext >= 0 &&
      static_cast<size_t>(currentIndext) < clothes_texture.size())
    Player_shirt->material().mainTexture = clothes_texture[currentIndext];
  world().app.targetFrameRate = 60;
  // The first player to wake keeps the slot; another one waking while it is set does not take it
  // over.
  if (!tps_controller) tps_controller = this;
  cam = engine::Camera::main(world());
}

// Works in stages: adverts, mode defaults, component lookups, effect pools, then saved values over
// the scene's. For the maxima and the upgrade prices a stored 0 counts as never saved, and the
// scene's number stays in force. Optional scene objects such as the camera pivot and the crosshair
// are tested before use.
void Player_Tps_Controller::Start() {
  AdsController::Instance().Attach(world()).InitializeAds();
  AdsController::Instance().HideAllBannerAds();

  // This and the two mode flags are described fields, but the values set here win over whatever
  // they held before Start.
  clip_size_selected = 20;
  shootLevel = false;
  MeleeLevel = true;

  player_from_tag = world().FindWithTag("Player");
  m_Animator = GetComponent<engine::Animator>();
  agent = GetComponent<engine::NavMeshAgent>();
  obstacle_player = GetComponent<engine::NavMeshObstacle>();
  // The free-look script sits on the pivot's parent, not on the pivot itself, so both are tested.
  // If either is missing the reference is left as it was, which is why later uses test it again.
  if (camera_pivot && camera_pivot->transform().parent())
    free_look_cam_script =
        camera_pivot->transform().parent()->gameObject().GetComponent<FreeLookCam>();

  wait = engine::WaitRequest{engine::WaitKind::GameTime, 1.0, {}};

  // There is no null test here: `m_Animator` is marked engine::Required in Describe, and this line
  // and hold_while_paused both count on it being present.
  spine = m_Animator->GetBoneTransform(engine::HumanBodyBones::Spine);

  // The pivot's place is kept relative to its parent, while the player's rotation here and its
  // home position further down are read in world terms. Code that restores them has to write to
  // the matching properties.
  if (camera_pivot) first_pos = camera_pivot->transform().localPosition();
  first_rot_player = transform().eulerAngles();

  if (crosshair) cross_hair_script_ref = crosshair->GetComponent<CrossHair>();
  tp_character = GetComponent<ThirdPersonCharacter>();

  // The first combo needs no purchase, so it is the one selected at the start; the other two are
  // checked against the save further down.
  melee_combo_selected = Melee_Combos_Selection::melee_combo1;
  // Has to come after the lookup of the camera script above. It keeps the camera's own smoothing
  // as the value to return to, and without the script the field keeps its earlier value.
  if (free_look_cam_script) camera_smooth_follow_when_not_shooting = free_look_cam_script->smooth;

  rb = GetComponent<engine::Rigidbody>();
  player_default_home_pos = transform().position();
  ragdoll_script_functionality = GetComponent<RagdollHelper>();

  // Fills the money and gem labels from the save, and refreshes `getting_score` and `gems` on the
  // way.
  show_score_or_money();

  // The impact objects are created up front under one parent and kept in a list for later use. A
  // count of 0 or less creates none, and without a prefab the step is skipped.
  if (blood_impact) {
    engine::Transform* parent = parent_object_in_which_blood_impact_spawned.get();
    for (int32_t i = 0; i < blood_impact_amount_for_pooling; ++i)
      all_blood_impacts_spawned.push_back(world().Instantiate(*blood_impact, parent));
  }
  // The same pooling for muzzle flashes, with its own prefab, parent and count, so either pool can
  // be left out without touching the other.
  if (Muzzle_Flashes1) {
    engine::Transform* parent = parent_defined_for_taking_muzzle_flashes.get();
    for (int32_t i = 0; i < muzzle_flas_amount_for_pooling; ++i)
      all_muzzle_flash_spawned.push_back(world().Instantiate(*Muzzle_Flashes1, parent));
  }

  // The lower-case `health` key holds the bought maximum that Buy_upgrade writes. The capitalised
  // `Health` key is something else: the one-time revive flag that take_reward_flags reads and
  // deletes. Mixing them up would turn a revive into a maximum of 1.
  if (int32_t saved = progress_keys::health.Get(); saved != 0) {
    default_saved_health = saved;
    // A bought maximum also fills the current value, so each start begins at full health: a stored
    // 150 sets both the maximum and the current health to 150.
    player_health = static_cast<float>(saved);
  } else {
    // Only the maximum is cut to a whole number; the current value keeps its fraction. A scene
    // value of 100.5 gives a maximum of 100 and leaves the current health at 100.5.
    default_saved_health = TruncateToInt(player_health);
  }
  SetText(total_health_text_show, std::to_string(default_saved_health) + "%");

  // Follows the same rule as health, and has the same pair of keys: `stamina` is the bought
  // maximum, `Stamina` the reward flag.
  if (int32_t saved = progress_keys::stamina.Get(); saved != 0) {
    default_saved_stamina = saved;
    player_stamina = static_cast<float>(saved);
  } else {
    default_saved_stamina = TruncateToInt(player_stamina);
  }
  SetText(total_stamina_text_show, std::to_string(default_saved_stamina) + "%");

  // Buy_upgrade stores the doubled price after each purchase, so the save holds the price of the
  // next one. With a scene price of 200, two purchases store 400 and then 800, and 800 is what is
  // loaded here.
  if (int32_t price = progress_keys::health_inc_price.Get(); price != 0)
    buy_price_health_storething = price;
  // Written after the choice above, so the button shows the same number that Buy_upgrade will test
  // and charge.
  SetText(show_price_btn_health_text, std::to_string(buy_price_health_storething));
  if (int32_t price = progress_keys::stamina_inc_price.Get(); price != 0)
    buy_price_stamina_storething = price;
  SetText(show_price_btn_stamina_text, std::to_string(buy_price_stamina_storething));

  // An outfit is owned when the entry under its own key holds its texture's name, which is what
  // change_material_texture writes on purchase. Renaming a texture asset therefore cuts the outfit
  // off from an earlier purchase.
  for (const clothes_store_system& outfit : clothes_system) {
    // The name is read from the texture, so an outfit without one can be neither looked up nor
    // marked as owned.
    if (!outfit.texture) continue;
    const std::string& name = outfit.texture->assetName();
    // A nameless texture cannot identify a purchase, so it is passed over before the save is
    // compared.
    if (name.empty() ||
        Save_Playerpref::Get_Save_string(progress_keys::Outfit_bought_key(name)) != name)
      continue;
    // The same swap of buttons that a purchase makes, repeated here so that the market shows owned
    // outfits after a restart.
    Show(outfit.buy_button, false);
    Show(outfit.equipped_btn, true);
  }

  // A gun without an object has no name to file it under; it is left as the scene gave it.
  for (size_t i = 0; i < guns.size(); ++i) {
    const std::string name = guns[i].name();
    if (name.empty()) continue;
    // The outcome is read from the `loaded` member, so the test has to follow directly, before
    // another Load changes it.
    Load(name);
    if (!loaded) {
      const Guns& g = guns[i];
      // Happens when the gun has no record yet: the scene's price, bullets, clip, damage, range
      // and equipped state become its first record. Once a record loads, this is skipped, so later
      // edits to those numbers in the scene do not reach existing saves through this loop.
      Save_ALL(name, g.gun_prize, g.total_bullets, g.clip_size, g.damage, g.gun_Range,
               g.equipped_gun_bool);
      // Loads the record just written, so a new gun goes through the same path as one saved
      // earlier.
      Load(name);
    }
  }

  // Ownership of a combo is stored as the combo's own name, and any other content counts as not
  // bought. The buy button then gives way to the equipped one, as with the outfits.
  if (progress_keys::Combo2.Get() == "Combo2") {
    Show(buy_combo2_btn, false);
    Show(Equipped_combo2_btn, true);
  }
  if (progress_keys::Combo3.Get() == "Combo3") {
    Show(buy_combo3_btn, false);
    Show(Equipped_combo3_btn, true);
  }

  // Set from the scene each start: a flag left over from the shooting level would keep a later
  // city run from ever spending stamina.
  shooting_level = world().scenes().GetActiveScene().name == "third";
}

// Each feature's part of the frame, in this order; a raised pause flag holds everything after the
// rewards.
void Player_Tps_Controller::LateUpdate() {
  // Has to run before the pause test. An earned revive lowers the pause flag itself; were the
  // order reversed, a raised flag would end the frame first and the reward that lowers it would
  // not be read.
  take_reward_flags();
  // On the frame in which a pause ends this call also restores the animator and body, so the steps
  // below already find them released.
  if (hold_while_paused()) return;
  // These steps depend on the character component; without it they are all skipped, while driving
  // below still runs.
  if (tp_character) {
    follow_move_joystick();
    follow_action_joystick();
    follow_run_button();
    // The push is repeated each frame while `fighting_fantasy` is set and stops once the struck
    // body has gone over to its ragdoll. With no ragdoll helper cached the second test cannot stop
    // it, so the push lasts until the flag falls.
    if (fighting_fantasy && !(cache_ragdoll_helper_check_body_collision &&
                              cache_ragdoll_helper_check_body_collision->ragdolled()))
      knock_back_push();
  }
  // Stands outside the character test, since the stages of entering, driving and leaving a car are
  // tied to `Drive` alone.
  if (Drive) drive_stages();
}

// Returns true when the rest of the frame must be skipped. `pause_once` remembers that the
// components were frozen, so they are restored on the first frame after the pause and not on every
// frame, which would override other code that switches the animator or the body.
bool Player_Tps_Controller::hold_while_paused() {
  if (Pause_functionality::pause) {
    // Repeated on every paused frame, so anything that turns the animator back on during the pause
    // is undone at the next LateUpdate.
    m_Animator->set_enabled(false);
    // A kinematic body ignores gravity and forces, so the player stays where it was when the pause
    // began.
    rb->isKinematic = true;
    pause_once = true;
    return true;
  }
  if (pause_once) {
    // Cleared before the ragdoll test, so the restore is used up even when a ragdoll holds the
    // body; from then on the animator and body are left to the ragdoll.
    pause_once = false;
    // A body the ragdoll holds keeps the ragdoll's settings: a dynamic root without its capsule
    // would fall through the ground.
    const RagdollHelper* ragdoll = ragdoll_script_functionality.get();
    // Returns false, not true: the components stay as they are, but the frame's other steps go on.
    if (ragdoll && ragdoll->ragdolled()) return false;
    m_Animator->set_enabled(true);
    // In a car the body stays kinematic after the pause; only the animator comes back.
    if (!Drive) rb->isKinematic = false;
  }
  return false;
}

// Sorts what was entered by its tag. An object has one tag, so at most one of the groups below
// acts on it: seat buttons, money, cars that can be kicked, or guns.
void Player_Tps_Controller::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& obj = other.gameObject();
  const std::string& tag = obj.tag();
  // Pairs the tag of a seat trigger with the button it shows. OnTriggerExit does not read this
  // table, so a new kind of seat needs a row here and a branch there, or its button stays on
  // screen after the player walks away.
  struct SeatButton {
    const char* tag;
    // A pointer to a member rather than to a button, so one constant table serves any player
    // object; `this->*` picks the button of the current one.
    engine::Ref<engine::GameObject> Player_Tps_Controller::*button;
  };
  static constexpr SeatButton kSeats[] = {
      {"car_sit_trigger", &Player_Tps_Controller::car_drive_btn},
      {"car_sit_trigger_Mission", &Player_Tps_Controller::car_drive_btn_m},
      {"car_sit_trigger_P", &Player_Tps_Controller::car_drive_btn_p},
      {"car_sit_trigger_f", &Player_Tps_Controller::car_drive_btn_f},
      {"car_sit_trigger_t", &Player_Tps_Controller::car_drive_btn_t},
  };
  for (const SeatButton& seat : kSeats) {
    if (tag != seat.tag) continue;
    Show(this->*seat.button, true);
    // Holds the latest seat trigger only. Stepping into a second one of another kind replaces it,
    // while the first button stays shown until its own trigger is left.
    object_that_hit = &obj;
  }
  if (tag != "car_sit_trigger_t" && tag == "Money") money_pickup(obj);
  if (tag == "AI_Cars") kick_car_near(obj);
  // Both kinds of gun share one handler, which receives the object itself.
  if (tag == "Pickable_Rifles" || tag == "Pickable_guns") gun_pickup(obj);
}

// Hides the button that matches the trigger being left, and leaves the other seat buttons alone
// because the player may still stand in another trigger.
void Player_Tps_Controller::OnTriggerExit(engine::Collider& other) {
  engine::GameObject& obj = other.gameObject();
  const std::string& tag = obj.tag();
  if (tag == "car_sit_trigger")
    Show(car_drive_btn, false);
  else if (tag == "car_sit_trigger_Mission")
    Show(car_drive_btn_m, false);
  else if (tag == "car_sit_trigger_P")
    Show(car_drive_btn_p, false);
  else if (tag == "car_sit_trigger_f")
    Show(car_drive_btn_f, false);
  else if (tag == "car_sit_trigger_t")
    Show(car_drive_btn_t, false);
  else
    return;
  // Reached only for the five seat tags, since the last branch above returns for everything else;
  // money, guns and cars leaving the trigger do not count as leaving a seat.
  car_sit_trigger_exit(obj);
}

// Reads both balances from the save instead of trusting the cached members, so a caller has to
// store a change before calling this, as change_material_texture and Retrieve_with_money do. A
// score of 250 shows as "$250" on all three labels, while gems carry no sign. The cached
// `getting_score` and `gems` are overwritten as well.
void Player_Tps_Controller::show_score_or_money() {
  getting_score = progress_keys::score.Get();
  const std::string money = "$" + std::to_string(getting_score);
  SetText(total_score_market, money);
  SetText(total_score_gameplay, money);
  SetText(total_score_Quiz, money);
  gems = progress_keys::Gems.Get();
  SetText(Total_gems, std::to_string(gems));
}

// Takes the player out of a car and out of flight before the advert and the loading screen appear,
// so neither state is left running behind them.
void Player_Tps_Controller::menu() {
  if (Drive) {
    // Lowered ahead of Exit_car so that the exit does not start under a raised pause flag, which
    // would keep LateUpdate from reaching the driving stages.
    Pause_functionality::pause = false;
    Exit_car();
  }
  // Called whether or not the player is flying.
  fly_off();
  // Leaving pays nothing: the request is emptied so the advert cannot pay an earlier offer's.
  AdsController::Request_reward(0, 0, 0, 0, 0, 0);
  // Has to stay after the emptied request. The revive offers set the third number of a request and
  // the stamina offer the fourth; with all six at 0 neither is asked for.
  AdsController::Instance().Attach(world()).ShowRewardedAds();
  Show(Loading, true);
  // Repeated for the case where the player was not driving and the branch above did not run.
  Pause_functionality::pause = false;
}

// The three click methods differ only in their clip. They take no arguments and are registered by
// name in Describe, and without an audio source they do nothing.
void Player_Tps_Controller::click_sound_1() {
  if (audio_source) audio_source->PlayOneShot(button_sound_1);
}
void Player_Tps_Controller::click_sound_2() {
  if (audio_source) audio_source->PlayOneShot(button_sound_2);
}
void Player_Tps_Controller::click_sound_3() {
  if (audio_source) audio_source->PlayOneShot(button_sound_3);
}

// Registers the instance fields and the operations that can be called by name. Some names are used
// as plain strings, as with Invoke("Restart", 2.0f) in retrieve_ragdoll, so changing a string here
// can break a call that the compiler cannot check. When a member is renamed, keep its string.
void Player_Tps_Controller::Describe(engine::TypeInfo<Player_Tps_Controller>& t) {
  using C = Player_Tps_Controller;
  // One chained expression up to the last operation. Only `m_Animator` and `rb` are marked
  // engine::Required, matching their use without a null test in hold_while_paused. `wait` is
  // read-only and goes through wait_seconds, because the member itself is a whole wait request and
  // not a number. Watch for near twins such as `player_stamina`, the current value, and `stamina`,
  // the reward flag.
  t.field("player_health", &C::player_health)
      .field("default_saved_health", &C::default_saved_health)
      .field("player_health_increment_storething", &C::player_health_increment_storething)
      .field("buy_price_health_storething", &C::buy_price_health_storething)
      .field("player_stamina", &C::player_stamina)
      .field("default_saved_stamina", &C::default_saved_stamina)
      .field("player_stamina_increment_storething", &C::player_stamina_increment_storething)
      .field("buy_price_stamina_storething", &C::buy_price_stamina_storething)
      .field("stamina", &C::stamina)
      .field("Health", &C::Health)
      .field("getting_score", &C::getting_score)
      .field("gems", &C::gems)
      .field("how_much_person_can_pay", &C::how_much_person_can_pay)
      .field("gun_name_selected", &C::gun_name_selected)
      .field("fire_sound_selected", &C::fire_sound_selected)
      .field("reload_sound_selected", &C::reload_sound_selected)
      .field("muzzle_effect_selected", &C::muzzle_effect_selected)
      .field("muzzle_effect_place_selected", &C::muzzle_effect_place_selected)
      .field("Gun_Selected", &C::Gun_Selected)
      .field("damage_selected", &C::damage_selected)
      .field("range_selected", &C::range_selected)
      .field("total_bullets_selected", &C::total_bullets_selected)
      .field("clip_size_selected", &C::clip_size_selected)
      .field("gun_prize_selected", &C::gun_prize_selected)
      .field("equipped_selected", &C::equipped_selected)
      .field("offset_X_selected", &C::offset_X_selected)
      .field("offset_y_selected", &C::offset_y_selected)
      .field("offset_Z_selected", &C::offset_Z_selected)
      .field("bullets_in_clip", &C::bullets_in_clip)
      .field("loaded", &C::loaded)
      .field("gun_active_check", &C::gun_active_check)
      .field("action_joystick_pressed", &C::action_joystick_pressed)
      .field("melee_attack", &C::melee_attack)
      .field("melee_combo_selected", &C::melee_combo_selected)
      .field("distance_near_enemy_melee", &C::distance_near_enemy_melee)
      .field("must_have_enemy", &C::must_have_enemy)
      .field("fighting_fantasy", &C::fighting_fantasy)
      .field("price_combo_2", &C::price_combo_2)
      .field("price_combo_3", &C::price_combo_3)
      .field("shootLevel", &C::shootLevel)
      .field("MeleeLevel", &C::MeleeLevel)
      .field("cache_rigidbody_enemy", &C::cache_rigidbody_enemy)
      .field("cache_ragdoll_helper_check_body_collision",
             &C::cache_ragdoll_helper_check_body_collision)
      .field("trigger_object_hitting_car", &C::trigger_object_hitting_car)
      .field("cache_rigidbody_trigger_kick_car_object", &C::cache_rigidbody_trigger_kick_car_object)
      .field("hit_front_hurt_boxes", &C::hit_front_hurt_boxes)
      .field("money_pay_off", &C::money_pay_off)
      .field("left_punch_idle_audio", &C::left_punch_idle_audio)
      .field("right_punch_idle_audio", &C::right_punch_idle_audio)
      .field("left_kick_idle_audio", &C::left_kick_idle_audio)
      .field("right_kick_idle_audio", &C::right_kick_idle_audio)
      .field("left_punch_hit_audio", &C::left_punch_hit_audio)
      .field("right_punch_hit_audio", &C::right_punch_hit_audio)
      .field("left_kick_hit_audio", &C::left_kick_hit_audio)
      .field("right_kick_hit_audio", &C::right_kick_hit_audio)
      .field("Slowmotion_soundeffect", &C::Slowmotion_soundeffect)
      .field("Drive", &C::Drive)
      .field("go_towards_car_door", &C::go_towards_car_door)
      .field("car_door_open_smoothness", &C::car_door_open_smoothness)
      .field("car_door_close_smoothness", &C::car_door_close_smoothness)
      .field("get_out_of_car", &C::get_out_of_car)
      .field("close_door_outing_car", &C::close_door_outing_car)
      .field("object_that_hit", &C::object_that_hit)
      .field("car_door", &C::car_door)
      .field("sit_place", &C::sit_place)
      .field("driver", &C::driver)
      .field("target", &C::target)
      .field("zoomcam", &C::zoomcam)
      .field("zoom", &C::zoom)
      .field("zoom_smooth", &C::zoom_smooth)
      .field("default_zoom_cam", &C::default_zoom_cam)
      .field("offset", &C::offset)
      .field("pos_rand", &C::pos_rand)
      .field("first_pos", &C::first_pos)
      .field("first_rot_player", &C::first_rot_player)
      .field("player_default_home_pos", &C::player_default_home_pos)
      .field("camera_smooth_follow_when_not_shooting", &C::camera_smooth_follow_when_not_shooting)
      .field("pause_once", &C::pause_once)
      .field("all_blood_impacts_spawned", &C::all_blood_impacts_spawned)
      .field("all_muzzle_flash_spawned", &C::all_muzzle_flash_spawned)
      .field("blood_impact_amount_for_pooling", &C::blood_impact_amount_for_pooling)
      .field("muzzle_flas_amount_for_pooling", &C::muzzle_flas_amount_for_pooling)
      .field("layer_to_shoot", &C::layer_to_shoot)
      .field("currentIndext", &C::currentIndext)
      .field("m_Animator", &C::m_Animator, engine::Required)
      .field("_animator", &C::_animator)
      .field("shootAnim", &C::shootAnim)
      .field("rb", &C::rb, engine::Required)
      .field("agent", &C::agent)
      .field("obstacle_player", &C::obstacle_player)
      .field("tp_character", &C::tp_character)
      .field("ragdoll_script_functionality", &C::ragdoll_script_functionality)
      .field("spine", &C::spine)
      .field("Left_hand", &C::Left_hand)
      .field("Right_hand", &C::Right_hand)
      .field("Left_foot", &C::Left_foot)
      .field("Right_foot", &C::Right_foot)
      .field("hand", &C::hand)
      .field("bomb", &C::bomb)
      .field("player", &C::player)
      .field("player_from_tag", &C::player_from_tag)
      .field("lookAtPlayer", &C::lookAtPlayer)
      .field("robot_player", &C::robot_player)
      .field("robot_football", &C::robot_football)
      .field("main_cam", &C::main_cam)
      .field("cam", &C::cam)
      .field("camera_pivot", &C::camera_pivot)
      .field("free_look_cam_script", &C::free_look_cam_script)
      .field("crosshair", &C::crosshair)
      .field("cross_hair_script_ref", &C::cross_hair_script_ref)
      .field("shakeit", &C::shakeit)
      .field("clothes_texture", &C::clothes_texture)
      .field("football_textures", &C::football_textures)
      .field("clothes_system", &C::clothes_system)
      .field("Player_shirt", &C::Player_shirt)
      .field("Player_football_render", &C::Player_football_render)
      .field("Player_clone_render_market", &C::Player_clone_render_market)
      .field("guns", &C::guns)
      .field("blood_impact", &C::blood_impact)
      .field("parent_object_in_which_blood_impact_spawned",
             &C::parent_object_in_which_blood_impact_spawned)
      .field("Muzzle_Flashes1", &C::Muzzle_Flashes1)
      .field("parent_defined_for_taking_muzzle_flashes",
             &C::parent_defined_for_taking_muzzle_flashes)
      .field("blood", &C::blood)
      .field("hit", &C::hit)
      .field("hitduck", &C::hitduck)
      .field("hitmango", &C::hitmango)
      .field("rabbit", &C::rabbit)
      .field("car_collide_particle", &C::car_collide_particle)
      .field("melee_blood", &C::melee_blood)
      .field("blast", &C::blast)
      .field("rescuegirl", &C::rescuegirl)
      .field("UI", &C::UI)
      .field("Map", &C::Map)
      .field("audio_source", &C::audio_source)
      .field("audio_source2", &C::audio_source2)
      .field("footstep", &C::footstep)
      .field("car_door_audio_source", &C::car_door_audio_source)
      .field("button_sound_1", &C::button_sound_1)
      .field("button_sound_2", &C::button_sound_2)
      .field("button_sound_3", &C::button_sound_3)
      .field("pickup_sound_effect", &C::pickup_sound_effect)
      .field("walk_sound", &C::walk_sound)
      .field("walk_sound2", &C::walk_sound2)
      .field("jump_start_sound", &C::jump_start_sound)
      .field("blood_impact_sound", &C::blood_impact_sound)
      .field("car_collide_sound", &C::car_collide_sound)
      .field("player_health_bar", &C::player_health_bar)
      .field("player_stamina_bar", &C::player_stamina_bar)
      .field("total_health_text_show", &C::total_health_text_show)
      .field("total_stamina_text_show", &C::total_stamina_text_show)
      .field("show_price_btn_health_text", &C::show_price_btn_health_text)
      .field("show_price_btn_stamina_text", &C::show_price_btn_stamina_text)
      .field("total_score_market", &C::total_score_market)
      .field("total_score_gameplay", &C::total_score_gameplay)
      .field("total_score_Quiz", &C::total_score_Quiz)
      .field("Total_gems", &C::Total_gems)
      .field("money_informer_text", &C::money_informer_text)
      .field("lose_panel", &C::lose_panel)
      .field("health_reward_panel", &C::health_reward_panel)
      .field("stamina_reward_panel", &C::stamina_reward_panel)
      .field("retrieve_money_btn", &C::retrieve_money_btn)
      .field("money_revive_deduction_text", &C::money_revive_deduction_text)
      .field("instant_action_gun_combo_panel", &C::instant_action_gun_combo_panel)
      .field("instant_gun_buttons", &C::instant_gun_buttons)
      .field("Combo_2_instant_btn", &C::Combo_2_instant_btn)
      .field("Combo_3_instant_btn", &C::Combo_3_instant_btn)
      .field("instant_selection_icons", &C::instant_selection_icons)
      .field("bullets_counter_object", &C::bullets_counter_object)
      .field("bullets_in_clip_remain", &C::bullets_in_clip_remain)
      .field("total_bullets", &C::total_bullets)
      .field("CheckNet", &C::CheckNet)
      .field("Loading", &C::Loading)
      .field("Mission_passed", &C::Mission_passed)
      .field("flyon_btn", &C::flyon_btn)
      .field("flyoff_btn", &C::flyoff_btn)
      .field("transform_on_btn", &C::transform_on_btn)
      .field("transform_off_btn", &C::transform_off_btn)
      .field("car_drive_btn", &C::car_drive_btn)
      .field("car_drive_btn_m", &C::car_drive_btn_m)
      .field("car_drive_btn_p", &C::car_drive_btn_p)
      .field("car_drive_btn_f", &C::car_drive_btn_f)
      .field("car_drive_btn_t", &C::car_drive_btn_t)
      .field("car_exit_btn", &C::car_exit_btn)
      .field("kick_btn", &C::kick_btn)
      .field("buy_combo2_btn", &C::buy_combo2_btn)
      .field("Equipped_combo2_btn", &C::Equipped_combo2_btn)
      .field("buy_combo3_btn", &C::buy_combo3_btn)
      .field("Equipped_combo3_btn", &C::Equipped_combo3_btn)
      .field("drive_car_ui", &C::drive_car_ui)
      .field("player_control_ui", &C::player_control_ui)
      .field("move_joystick_guide", &C::move_joystick_guide)
      .field("run_joystick_guide", &C::run_joystick_guide)
      .field("overview_joystick_guide", &C::overview_joystick_guide)
      .field("robot_transform_btn_guide", &C::robot_transform_btn_guide)
      .field("fly_btn_guide", &C::fly_btn_guide)
      .field("buy_gun_guidence_btn", &C::buy_gun_guidence_btn)
      .field("exit_market_guidence", &C::exit_market_guidence)
      .field("instant_pistol_selection_guidence", &C::instant_pistol_selection_guidence)
      .field("instant_selection_guidence", &C::instant_selection_guidence)
      .field("UI_manager", &C::UI_manager)
      .field("Env", &C::Env)
      .readonly("wait", &C::wait_seconds)
      .op("show_score_or_money", &C::show_score_or_money)
      .op("menu", &C::menu)
      .op("click_sound_1", &C::click_sound_1)
      .op("click_sound_2", &C::click_sound_2)
      .op("click_sound_3", &C::click_sound_3)
      .op("player_stamina_functionality", &C::player_stamina_functionality)
      .op("player_stamina_getback", &C::player_stamina_getback)
      .op("walksound", &C::walksound)
      .op("walksound2", &C::walksound2)
      .op("walksound_withgun", &C::walksound_withgun)
      .op("walksound_withgun2", &C::walksound_withgun2)
      .op("walking_sound", &C::walking_sound)
      .op("walking_soundOff", &C::walking_soundOff)
      .op("Jump_Start_Sound", &C::Jump_Start_Sound)
      .op("shoot", &C::shoot)
      .op("Instant_action", &C::Instant_action)
      .op("Equipped", &C::Equipped)
      .op("Equipped_guns_for_instant_action", &C::Equipped_guns_for_instant_action)
      .op("cross_instant_action_panel", &C::cross_instant_action_panel)
      .op("playThrowAnim", &C::playThrowAnim)
      .op("shootingRespawn", &C::shootingRespawn)
      .op("After_reload_bullets_added", &C::After_reload_bullets_added)
      .op("Fire_Sound_Method", &C::Fire_Sound_Method)
      .op("Fire_Sound_Method2", &C::Fire_Sound_Method2)
      .op("Reload", &C::Reload)
      .op("Shoot_Event", &C::Shoot_Event)
      .op("Shoot_Now_Ray", &C::Shoot_Now_Ray)
      .op("gun_aim_recoil", &C::gun_aim_recoil)
      .op("rescueGirl", &C::rescueGirl)
      .op("LevelComplete", &C::LevelComplete)
      .op("ReloadSound", &C::ReloadSound)
      .op("reload_sound", &C::reload_sound)
      .op("Equip_Rifles", &C::Equip_Rifles)
      .op("Equip_Pistols", &C::Equip_Pistols)
      .op("pickBomb", &C::pickBomb)
      .op("throwBomb", &C::throwBomb)
      .op("lock_rotation", &C::lock_rotation)
      .op("default_player_rot_pos", &C::default_player_rot_pos)
      .op("gun_aim_recoil_default", &C::gun_aim_recoil_default)
      .op("camera_zoom", &C::camera_zoom)
      .op("camera_far", &C::camera_far)
      .op("camera_zoom_default", &C::camera_zoom_default)
      .op("camera_instant_default", &C::camera_instant_default)
      .op("zoomIN", &C::zoomIN)
      .op("zoomOUT", &C::zoomOUT)
      .op("fight_combo1_Equipped", &C::fight_combo1_Equipped)
      .op("fight_combo2_Equipped", &C::fight_combo2_Equipped)
      .op("fight_combo3_Equipped", &C::fight_combo3_Equipped)
      .op("fight_combo2_Buy", &C::fight_combo2_Buy)
      .op("fight_combo3_Buy", &C::fight_combo3_Buy)
      .op("super_kick", &C::super_kick)
      .op("knock_back_push", &C::knock_back_push)
      .op("Super_Kick_Event", &C::Super_Kick_Event)
      .op("Left_Punch_Sound_Effect", &C::Left_Punch_Sound_Effect)
      .op("Right_Punch_Sound_Effect", &C::Right_Punch_Sound_Effect)
      .op("Left_Kick_Sound_Effect", &C::Left_Kick_Sound_Effect)
      .op("Right_Kick_Sound_Effect", &C::Right_Kick_Sound_Effect)
      .op("fighting_force", &C::fighting_force)
      .op("slow_mo_effect", &C::slow_mo_effect)
      .op("Heavy_melee_punch_kick", &C::Heavy_melee_punch_kick)
      .op("drive_car", &C::drive_car)
      .op("drive_car_m", &C::drive_car_m)
      .op("drive_car_p", &C::drive_car_p)
      .op("drive_car_f", &C::drive_car_f)
      .op("drive_car_t", &C::drive_car_t)
      .op("Exit_car", &C::Exit_car)
      .op("car_exit_amb", &C::car_exit_amb)
      .op("player_things_recover_after_blast", &C::player_things_recover_after_blast)
      .op("open_door_only_when_there_is_Car", &C::open_door_only_when_there_is_Car)
      .op("door_open_event", &C::door_open_event)
      .op("door_roll_event", &C::door_roll_event)
      .op("door_roll_event1", &C::door_roll_event1)
      .op("out_of_car", &C::out_of_car)
      .op("out_car_door_close", &C::out_car_door_close)
      .op("fly_click", &C::fly_click)
      .op("fly_off", &C::fly_off)
      .op("Transform_to_football", &C::Transform_to_football)
      .op("aftersometime_football", &C::aftersometime_football)
      .op("Transform_back_to_player", &C::Transform_back_to_player)
      .op("player_health_functionality", &C::player_health_functionality)
      .op("player_health_fillup", &C::player_health_fillup)
      .op("player_stamina_fillup", &C::player_stamina_fillup)
      .op("watch_reward_health", &C::watch_reward_health)
      .op("cross_health", &C::cross_health)
      .op("Retrieve_With_Rewarded_video", &C::Retrieve_With_Rewarded_video)
      .op("Retrieve_with_money", &C::Retrieve_with_money)
      .op("watch_reward_stamina", &C::watch_reward_stamina)
      .op("cross_stamina", &C::cross_stamina)
      .op("FillStaminawith_gems", &C::FillStaminawith_gems)
      .op("health_increment_functionality", &C::health_increment_functionality)
      .op("stamina_increment_functionality", &C::stamina_increment_functionality)
      .op("Watch_Revive", &C::Watch_Revive)
      .op("test_reward_health", &C::test_reward_health)
      .op("retrieve_ragdoll", &C::retrieve_ragdoll)
      .op("Restart", &C::Restart)
      .op("money_informer_iterator", &C::money_informer_iterator)
      .op("Load", &C::Load)
      .op("Buy", &C::Buy)
      .op("bullets_increment_store", &C::bullets_increment_store)
      .op("damage_increment_store", &C::damage_increment_store)
      .op("clipsize_increment_store", &C::clipsize_increment_store)
      .op("gunrange_increment_store", &C::gunrange_increment_store)
      .op("change_material_texture", &C::change_material_texture)
      .op("just_show_reel_on_player", &C::just_show_reel_on_player);
  // Passes the same type record on for the melee part. Event names from melee_table::kRows, such
  // as "LeftPunchHitAnim", are not in the chain above.
  describe_melee(t);
  describe_vehicles(t);
}
