#pragma once
// The player's hub: health, stamina, the money display, the selected gun, melee and driving
// state. It reads the touch joysticks and the run button once per frame, after all other
// per-frame work, and is the one object through which the rest of the game reaches the player
// (`tps_controller`, claimed by the first controller created while it is empty).
//
// The gun market's operations (Load, Save_ALL, Buy and the four upgrades) are defined with the
// catalogue in game/weapons/player_gun_market.cpp.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/anim.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/nav/nav_components.h"
#include "engine/physics/camera.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/ui.h"
#include "game/progress/clothes_store_system.h"
#include "game/weapons/guns.h"

class ThirdPersonCharacter;
class RagdollHelper;
class FreeLookCam;
class CrossHair;
class UI_Manager;
class main_car_ai_script;

// The melee combo in use.
enum class Melee_Combos_Selection : int32_t {
  melee_combo1 = 0,
  melee_combo2 = 1,
  melee_combo3 = 2,
  melee_combo4 = 3,
};
BOROUGH_ENUM(Melee_Combos_Selection, {Melee_Combos_Selection::melee_combo1, "melee_combo1"},
             {Melee_Combos_Selection::melee_combo2, "melee_combo2"},
             {Melee_Combos_Selection::melee_combo3, "melee_combo3"},
             {Melee_Combos_Selection::melee_combo4, "melee_combo4"});

class Player_Tps_Controller : public engine::Behaviour {
  BOROUGH_TYPE(Player_Tps_Controller, engine::Behaviour)
 public:
  // ----- shared static fields (one copy for the process; a fresh World clears them) -----
  static inline engine::Ref<Player_Tps_Controller> tps_controller;
  static inline bool isflying = false;
  static inline bool robot_ball = false;
  static inline bool shoot_pressed = false;
  static inline bool not_allowed_to_walk = false;
  static inline bool switch_camera_towards_car = false;
  static inline bool retrieve_now = false;
  static inline bool run_player = false;
  static inline engine::Ref<engine::Transform> nearest_enemy_target_melee;
  static inline bool shooting_level = false;

  // ----- health, stamina, balances -----
  float player_health = 0.0f;
  int32_t default_saved_health = 0;
  int32_t player_health_increment_storething = 0;
  int32_t buy_price_health_storething = 0;
  float player_stamina = 0.0f;
  int32_t default_saved_stamina = 0;
  int32_t player_stamina_increment_storething = 0;
  int32_t buy_price_stamina_storething = 0;
  // This frame's values of the pending-reward flags "Stamina" and "Health".
  int32_t stamina = 0;
  int32_t Health = 0;
  // Working copies of the balances, refreshed from the store before every use.
  int32_t getting_score = 0;
  int32_t gems = 0;
  int32_t how_much_person_can_pay = 0;

  // ----- the selected gun (empty name: bare hands) -----
  std::string gun_name_selected;
  engine::Ref<engine::AudioClip> fire_sound_selected;
  engine::Ref<engine::AudioClip> reload_sound_selected;
  engine::Ref<engine::GameObject> muzzle_effect_selected;
  engine::Ref<engine::GameObject> muzzle_effect_place_selected;
  engine::Ref<engine::GameObject> Gun_Selected;
  int32_t damage_selected = 0;
  int32_t range_selected = 0;
  int32_t total_bullets_selected = 0;  // the stock outside the magazine
  int32_t clip_size_selected = 0;
  int32_t gun_prize_selected = 0;
  bool equipped_selected = false;
  int32_t offset_X_selected = 0;
  int32_t offset_y_selected = 0;
  int32_t offset_Z_selected = 0;
  int32_t bullets_in_clip = 0;
  bool loaded = false;  // whether the last gun-file Load found its file
  bool gun_active_check = false;
  bool action_joystick_pressed = true;

  // ----- melee -----
  bool melee_attack = false;
  Melee_Combos_Selection melee_combo_selected = Melee_Combos_Selection::melee_combo1;
  float distance_near_enemy_melee = engine::Mathf::Infinity;  // squared
  std::string must_have_enemy = "Enemy";
  bool fighting_fantasy = false;
  int32_t price_combo_2 = 0;
  int32_t price_combo_3 = 0;
  bool shootLevel = false;
  bool MeleeLevel = false;
  engine::Ref<engine::Rigidbody> cache_rigidbody_enemy;
  engine::Ref<RagdollHelper> cache_ragdoll_helper_check_body_collision;
  engine::Ref<engine::GameObject> trigger_object_hitting_car;
  engine::Ref<engine::Rigidbody> cache_rigidbody_trigger_kick_car_object;
  std::vector<engine::Ref<engine::Collider>> hit_front_hurt_boxes;  // found by the last hit test
  engine::Ref<engine::GameObject> money_pay_off;  // the pickup template a knock-back leaves
  engine::Ref<engine::AudioClip> left_punch_idle_audio;
  engine::Ref<engine::AudioClip> right_punch_idle_audio;
  engine::Ref<engine::AudioClip> left_kick_idle_audio;
  engine::Ref<engine::AudioClip> right_kick_idle_audio;
  engine::Ref<engine::AudioClip> left_punch_hit_audio;
  engine::Ref<engine::AudioClip> right_punch_hit_audio;
  engine::Ref<engine::AudioClip> left_kick_hit_audio;
  engine::Ref<engine::AudioClip> right_kick_hit_audio;
  engine::Ref<engine::AudioClip> Slowmotion_soundeffect;

  // ----- the car sequence -----
  bool Drive = false;
  bool go_towards_car_door = false;
  bool car_door_open_smoothness = false;
  bool car_door_close_smoothness = false;
  bool get_out_of_car = false;
  bool close_door_outing_car = false;
  engine::Ref<engine::GameObject> object_that_hit;
  engine::Ref<engine::Transform> car_door;
  engine::Ref<engine::Transform> sit_place;
  engine::Ref<engine::GameObject> driver;
  engine::Ref<engine::Transform> target;
  engine::Ref<main_car_ai_script> car_ai_get_components;
  engine::Ref<engine::NavMeshObstacle> object_hit_obstacle_car_ai;
  // Shown while a job car's seat trigger holds the player; the job objects and their
  // instruction panels.
  engine::Ref<engine::GameObject> car_m;
  engine::Ref<engine::GameObject> near_bullet_sound;
  engine::Ref<engine::GameObject> Taxi;
  engine::Ref<engine::GameObject> Ambulance;
  engine::Ref<engine::GameObject> FireFighter;
  engine::Ref<engine::GameObject> AmbulanceInstruction;
  engine::Ref<engine::GameObject> CopInstruction;
  engine::Ref<engine::GameObject> FirefighterInstruction;
  engine::Ref<engine::GameObject> TaxiInstruction;
  engine::Ref<engine::AudioClip> car_door_open_sound;
  engine::Ref<engine::AudioClip> car_door_close_sound;

  // ----- camera -----
  bool zoomcam = false;
  int32_t zoom = 72;
  int32_t zoom_smooth = 5;
  int32_t default_zoom_cam = 65;
  engine::Vector3 offset;
  engine::Vector3 pos_rand;
  engine::Vector3 first_pos;
  engine::Vector3 first_rot_player;
  engine::Vector3 player_default_home_pos;
  float camera_smooth_follow_when_not_shooting = 0.0f;

  bool pause_once = false;
  // The lose panel took the HUD's `MN` from a free player; the revive that ends it gives it back.
  bool lose_panel_took_mn = false;
  // The 1-second wait made at start-up and reused by timed sequences: co_await WaitAwaiter{wait}.
  engine::WaitRequest wait;

  // ----- effect pools -----
  std::vector<engine::Ref<engine::GameObject>> all_blood_impacts_spawned;
  std::vector<engine::Ref<engine::GameObject>> all_muzzle_flash_spawned;
  int32_t blood_impact_amount_for_pooling = 0;
  int32_t muzzle_flas_amount_for_pooling = 0;
  int32_t layer_to_shoot = 0;  // layer mask

  int32_t currentIndext = 0;

  // ----- scene references: character -----
  engine::Ref<engine::Animator> m_Animator;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::Animator> shootAnim;
  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<engine::NavMeshAgent> agent;
  engine::Ref<engine::NavMeshObstacle> obstacle_player;
  engine::Ref<ThirdPersonCharacter> tp_character;
  engine::Ref<RagdollHelper> ragdoll_script_functionality;
  engine::Ref<engine::Transform> spine;
  engine::Ref<engine::Transform> Left_hand;
  engine::Ref<engine::Transform> Right_hand;
  engine::Ref<engine::Transform> Left_foot;
  engine::Ref<engine::Transform> Right_foot;
  engine::Ref<engine::GameObject> hand;
  engine::Ref<engine::GameObject> bomb;
  engine::Ref<engine::Transform> player;
  engine::Ref<engine::GameObject> player_from_tag;
  engine::Ref<engine::Transform> lookAtPlayer;
  engine::Ref<engine::GameObject> robot_player;
  engine::Ref<engine::GameObject> robot_football;

  // ----- scene references: camera -----
  engine::Ref<engine::Camera> main_cam;
  engine::Ref<engine::Camera> cam;
  engine::Ref<engine::GameObject> camera_pivot;
  engine::Ref<FreeLookCam> free_look_cam_script;
  engine::Ref<engine::GameObject> crosshair;
  engine::Ref<CrossHair> cross_hair_script_ref;
  engine::Ref<engine::GameObject> shakeit;

  // ----- scene references: looks -----
  std::vector<engine::Ref<engine::Texture>> clothes_texture;
  std::vector<engine::Ref<engine::Texture>> football_textures;
  std::vector<clothes_store_system> clothes_system;
  engine::Ref<engine::Renderer> Player_shirt;
  engine::Ref<engine::Renderer> Player_football_render;
  engine::Ref<engine::Renderer> Player_clone_render_market;

  // ----- scene references: guns and effects -----
  std::vector<Guns> guns;
  engine::Ref<engine::GameObject> blood_impact;
  engine::Ref<engine::Transform> parent_object_in_which_blood_impact_spawned;
  engine::Ref<engine::GameObject> Muzzle_Flashes1;
  engine::Ref<engine::Transform> parent_defined_for_taking_muzzle_flashes;
  engine::Ref<engine::GameObject> blood;
  engine::Ref<engine::GameObject> hit;
  engine::Ref<engine::GameObject> hitduck;
  engine::Ref<engine::GameObject> hitmango;
  engine::Ref<engine::GameObject> rabbit;
  engine::Ref<engine::GameObject> car_collide_particle;
  engine::Ref<engine::ParticleSystem> melee_blood;
  // The story shots' scene objects: the barrel's blast and the rescued hostage, the HUD and the
  // minimap hidden for the rescue.
  engine::Ref<engine::GameObject> blast;
  engine::Ref<engine::GameObject> rescuegirl;
  engine::Ref<engine::GameObject> UI;
  engine::Ref<engine::GameObject> Map;

  // ----- scene references: audio -----
  engine::Ref<engine::AudioSource> audio_source;
  engine::Ref<engine::AudioSource> audio_source2;
  engine::Ref<engine::AudioSource> footstep;
  engine::Ref<engine::AudioSource> car_door_audio_source;
  engine::Ref<engine::AudioClip> button_sound_1;
  engine::Ref<engine::AudioClip> button_sound_2;
  engine::Ref<engine::AudioClip> button_sound_3;
  engine::Ref<engine::AudioClip> pickup_sound_effect;
  engine::Ref<engine::AudioClip> walk_sound;
  engine::Ref<engine::AudioClip> walk_sound2;
  engine::Ref<engine::AudioClip> jump_start_sound;
  engine::Ref<engine::AudioClip> blood_impact_sound;
  engine::Ref<engine::AudioClip> car_collide_sound;

  // ----- scene references: interface -----
  engine::Ref<engine::Image> player_health_bar;
  engine::Ref<engine::Image> player_stamina_bar;
  engine::Ref<engine::Text> total_health_text_show;
  engine::Ref<engine::Text> total_stamina_text_show;
  engine::Ref<engine::Text> show_price_btn_health_text;
  engine::Ref<engine::Text> show_price_btn_stamina_text;
  engine::Ref<engine::Text> total_score_market;
  engine::Ref<engine::Text> total_score_gameplay;
  engine::Ref<engine::Text> total_score_Quiz;
  engine::Ref<engine::Text> Total_gems;
  std::vector<engine::Ref<engine::GameObject>> money_informer_text;
  engine::Ref<engine::GameObject> lose_panel;
  engine::Ref<engine::GameObject> health_reward_panel;
  engine::Ref<engine::GameObject> stamina_reward_panel;
  engine::Ref<engine::Button> retrieve_money_btn;         // the lose panel's money revive
  engine::Ref<engine::Text> money_revive_deduction_text;  // its price
  engine::Ref<engine::GameObject> instant_action_gun_combo_panel;
  std::vector<engine::Ref<engine::GameObject>> instant_gun_buttons;  // same order as guns
  engine::Ref<engine::GameObject> Combo_2_instant_btn;
  engine::Ref<engine::GameObject> Combo_3_instant_btn;
  std::vector<engine::Ref<engine::GameObject>> instant_selection_icons;  // named like the guns
  engine::Ref<engine::GameObject> bullets_counter_object;
  engine::Ref<engine::Text> bullets_in_clip_remain;
  engine::Ref<engine::Text> total_bullets;  // " / " and the stock
  engine::Ref<engine::GameObject> CheckNet;
  engine::Ref<engine::GameObject> Loading;
  engine::Ref<engine::GameObject> Mission_passed;
  engine::Ref<engine::GameObject> flyon_btn;
  engine::Ref<engine::GameObject> flyoff_btn;
  engine::Ref<engine::GameObject> transform_on_btn;
  engine::Ref<engine::GameObject> transform_off_btn;
  engine::Ref<engine::GameObject> car_drive_btn;
  engine::Ref<engine::GameObject> car_drive_btn_m;
  engine::Ref<engine::GameObject> car_drive_btn_p;
  engine::Ref<engine::GameObject> car_drive_btn_f;
  engine::Ref<engine::GameObject> car_drive_btn_t;
  engine::Ref<engine::GameObject> car_exit_btn;
  engine::Ref<engine::GameObject> kick_btn;
  engine::Ref<engine::GameObject> buy_combo2_btn;
  engine::Ref<engine::GameObject> Equipped_combo2_btn;
  engine::Ref<engine::GameObject> buy_combo3_btn;
  engine::Ref<engine::GameObject> Equipped_combo3_btn;
  engine::Ref<engine::GameObject> drive_car_ui;
  engine::Ref<engine::GameObject> player_control_ui;
  engine::Ref<engine::GameObject> move_joystick_guide;
  engine::Ref<engine::GameObject> run_joystick_guide;
  engine::Ref<engine::GameObject> overview_joystick_guide;
  engine::Ref<engine::GameObject> robot_transform_btn_guide;
  engine::Ref<engine::GameObject> fly_btn_guide;
  engine::Ref<engine::GameObject> buy_gun_guidence_btn;
  engine::Ref<engine::GameObject> exit_market_guidence;
  engine::Ref<engine::GameObject> instant_pistol_selection_guidence;
  engine::Ref<engine::GameObject> instant_selection_guidence;
  engine::Ref<UI_Manager> UI_manager;
  engine::Ref<engine::GameObject> Env;

  // ----- lifecycle -----
  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // ----- this controller's own operations -----
  // Redraws the money and gem texts from the store.
  void show_score_or_money();
  // Leaves for the main menu (a button).
  void menu();
  void click_sound_1();
  void click_sound_2();
  void click_sound_3();

  // ----- locomotion: stamina and footsteps -----
  // Spends stamina (not in the shooting level); returns the stamina after the change.
  float player_stamina_functionality(float amount_of_energy);
  // Gives stamina back while below the maximum (uncapped by design); returns the stamina.
  float player_stamina_getback(float amount_of_energy);
  void walksound();
  void walksound2();
  void walksound_withgun();
  void walksound_withgun2();
  void walking_sound();
  void walking_soundOff();
  void Jump_Start_Sound();

  // ----- gunplay -----
  void shoot();
  void Instant_action();
  void Equipped(std::string name_of_weapon);
  void Equipped_guns_for_instant_action(std::string name);
  void cross_instant_action_panel();
  void playThrowAnim();
  // Grows a shooting-gallery target back to full size.
  void shootingRespawn(engine::Ref<engine::Transform> target);
  void After_reload_bullets_added();
  void Fire_Sound_Method2(engine::Ref<engine::AudioClip> clip);
  void Shoot_Event();
  void ReloadSound();
  void reload_sound();
  void Equip_Rifles();
  void Equip_Pistols();
  void pickBomb();
  void throwBomb();
  void selected_gun_animation(std::string name, bool trigger);
  // Fills the magazine from the stock.
  void bullet_clips_calculation_startup(int32_t total_bullets, int32_t clip_size);
  void Reload(bool reload);
  void lock_rotation();
  void default_player_rot_pos();
  void gun_aim_recoil_default();
  void gun_pickup(engine::GameObject& pickup);
  // One shot through the crosshair; a miss still uses a bullet.
  void Shoot_Now_Ray();
  void Shoot_Muzzle(engine::GameObject* muzzleEffect, engine::GameObject* muzzleEffectPlace);
  void Fire_Sound_Method(engine::Ref<engine::AudioClip> clip);
  void gun_aim_recoil();
  void rescueGirl();
  void LevelComplete();

  // ----- camera -----
  void camera_zoom();
  void camera_far();
  void camera_zoom_default();
  void camera_instant_default();
  void zoomIN();
  void zoomOUT();

  // ----- melee -----
  void fight_combo1_Equipped(engine::Ref<engine::GameObject> instant_selection_Icon_display);
  void fight_combo2_Equipped(engine::Ref<engine::GameObject> instant_selection_Icon_display);
  void fight_combo3_Equipped(engine::Ref<engine::GameObject> instant_selection_Icon_display);
  void fight_combo2_Buy();
  void fight_combo3_Buy();
  void super_kick();
  void Super_Kick_Event();
  void knock_back_push();
  void kick_car_near(engine::GameObject& car);
  // The combo animations' hit events: one row of the hit table (player_melee_table.h) each.
  template <size_t Row>
  void melee_hit_event() {
    melee_hit(Row);
  }
  void melee_hit(size_t row);
  // The whoosh events: lunge at the lock, then the swing's sound.
  void Left_Punch_Sound_Effect();
  void Right_Punch_Sound_Effect();
  void Left_Kick_Sound_Effect();
  void Right_Kick_Sound_Effect();
  void melee_whoosh(const engine::Ref<engine::AudioClip>& clip);
  engine::Routine fighting_force(engine::Ref<engine::GameObject> enemy_object);
  engine::Routine slow_mo_effect();
  void Heavy_melee_punch_kick();
  static void describe_melee(engine::TypeInfo<Player_Tps_Controller>& t);

  // ----- vehicles -----
  void drive_car();
  void drive_car_m();
  void drive_car_p();
  void drive_car_f();
  void drive_car_t();
  void Exit_car();
  void car_exit_amb();
  void player_things_recover_after_blast();
  void open_door_only_when_there_is_Car();
  void door_open_event();
  void door_roll_event();
  void door_roll_event1();
  void out_of_car();
  void out_car_door_close();
  void car_sit_trigger_exit(engine::GameObject& trigger);
  void car_drive_door_functionality(engine::Ref<engine::GameObject> object_that_collide);
  // The motor, the input reader and the capsule enabled = `active`; the body kinematic = !active.
  void character_components(bool active);
  void car_door_functionality_when_needed();
  void Open_car_door();
  void ambulanceMission();
  void CopMission();
  void FireFMission();
  void TaxiMission();
  static void describe_vehicles(engine::TypeInfo<Player_Tps_Controller>& t);
  void walk_to_car_door_stage();
  void door_open_and_seat_stage();
  void door_close_stage();
  void step_out_stage();
  void final_door_close_stage();

  // ----- flight and robot ball -----
  void fly_click();
  void fly_off();
  void Transform_to_football();
  // 1 s after the ball button: the character hidden, the ball shown in the outfit's colours.
  void aftersometime_football();
  void Transform_back_to_player();

  // ----- death, revive, upgrades, money pickups -----
  // Hurts the player; returns the new health.
  float player_health_functionality(float damage);
  void player_health_fillup();
  void player_stamina_fillup();
  void watch_reward_health();
  void cross_health();
  void Retrieve_With_Rewarded_video();
  void Retrieve_with_money();
  void watch_reward_stamina();
  void cross_stamina();
  void FillStaminawith_gems();
  void health_increment_functionality();
  void stamina_increment_functionality();
  void Watch_Revive();
  void test_reward_health();
  void retrieve_ragdoll();
  void Restart();
  // The SDK's completion callback of the simple rewarded entry; nothing reaches it.
  void CompleteMethod(bool completed, std::string advertiser);
  void money_pickup(engine::GameObject& pickup);
  engine::Routine money_informer_iterator();

  // ----- the gun market (defined in game/weapons/player_gun_market.cpp) -----
  void Load(std::string filename);
  void Save_ALL(std::string filename, int32_t gun_prize, int32_t total_bullets, int32_t clip_size,
                int32_t damage, int32_t gun_range, bool equipped);
  void Buy(std::string name_of_weapon);
  void bullets_increment_store(std::string name_of_weapon);
  void damage_increment_store(std::string name_of_weapon);
  void clipsize_increment_store(std::string name_of_weapon);
  void gunrange_increment_store(std::string name_of_weapon);

  // ----- the outfit market -----
  void change_material_texture(std::string texture_to_be_selected);
  void just_show_reel_on_player(std::string texture_to_be_selected);

  float wait_seconds() const { return static_cast<float>(wait.seconds); }

  static void Describe(engine::TypeInfo<Player_Tps_Controller>& t);

 private:
  // LateUpdate's parts, each in its feature's file.
  void take_reward_flags();       // revive
  void give_back_mn();            // revive
  bool hold_while_paused();       // core: true while the pause flag holds the player
  void follow_move_joystick();    // locomotion
  void follow_run_button();       // locomotion
  void follow_action_joystick();  // gunplay, handing blows to melee
  void melee_targets_near();      // melee
  void melee_released();          // melee
  void drive_stages();            // vehicles
  // The drive buttons' shared steps; a job button also schedules its instruction operation.
  void board(const engine::Ref<engine::GameObject>& button, const char* job_operation,
             bool hide_exit);
  void set_rig_update_mode(int32_t mode);
  void rig_targets_player();
  void make_upright();
  void door_sound(const engine::Ref<engine::AudioClip>& clip);
  static void FollowGuide(const engine::Ref<engine::GameObject>& guide, float delay);
};
