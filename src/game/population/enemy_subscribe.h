#pragma once
// A person's behaviour: a pooled pedestrian, gangster, thug, soldier, officer or seated driver.
// Each frame (late) it turns its behaviour into movement through its navigation agent and a small
// character motor that feeds the animator: walking a waypoint loop, chasing and brawling, running
// away, or nothing while seated or dead. It switches itself off when far from the camera, which
// hands it back to the population manager's pool.
#include <algorithm>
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
#include "game/population/shooting_ai.h"

class Generic_Health_System;
class Path_maker;

enum class AI_Types : int32_t {
  Civilian_AI = 0,
  Police_AI = 1,
  Army_AI = 2,
  Gangster_AI = 3,
  Thugs_AI = 4,
  Sit_in_car = 5,
};
BOROUGH_ENUM(AI_Types, {AI_Types::Civilian_AI, "Civilian_AI"}, {AI_Types::Police_AI, "Police_AI"},
             {AI_Types::Army_AI, "Army_AI"}, {AI_Types::Gangster_AI, "Gangster_AI"},
             {AI_Types::Thugs_AI, "Thugs_AI"}, {AI_Types::Sit_in_car, "Sit_in_car"});

enum class AI_Behaviour_Actions : int32_t {
  Sit_Car = 0,
  Wander = 1,
  Melee_Fight_and_shooting = 2,
  Fear_and_run = 3,
  Death = 4,
};
BOROUGH_ENUM(AI_Behaviour_Actions, {AI_Behaviour_Actions::Sit_Car, "Sit_Car"},
             {AI_Behaviour_Actions::Wander, "Wander"},
             {AI_Behaviour_Actions::Melee_Fight_and_shooting, "Melee_Fight_and_shooting"},
             {AI_Behaviour_Actions::Fear_and_run, "Fear_and_run"},
             {AI_Behaviour_Actions::Death, "Death"});

enum class AI_Behaviour_Wander : int32_t {
  Wandering_forward = 0,
  Wandering_backward = 1,
};
BOROUGH_ENUM(AI_Behaviour_Wander, {AI_Behaviour_Wander::Wandering_forward, "Wandering_forward"},
             {AI_Behaviour_Wander::Wandering_backward, "Wandering_backward"});

// The value names are also the animator's combo flags.
enum class AI_Melee_Combos : int32_t {
  Melee_Combo1 = 0,
  Melee_Combo2 = 1,
  Melee_Combo3 = 2,
  Melee_Combo4 = 3,
};
BOROUGH_ENUM(AI_Melee_Combos, {AI_Melee_Combos::Melee_Combo1, "Melee_Combo1"},
             {AI_Melee_Combos::Melee_Combo2, "Melee_Combo2"},
             {AI_Melee_Combos::Melee_Combo3, "Melee_Combo3"},
             {AI_Melee_Combos::Melee_Combo4, "Melee_Combo4"});

// The wanted level.
enum class five_star_police : int32_t {
  zero_star = 0,
  first_star = 1,
  secnd_star = 2,
  third_star = 3,
  fourth_star = 4,
  fifth_star = 5,
};
BOROUGH_ENUM(five_star_police, {five_star_police::zero_star, "zero_star"},
             {five_star_police::first_star, "first_star"},
             {five_star_police::secnd_star, "secnd_star"},
             {five_star_police::third_star, "third_star"},
             {five_star_police::fourth_star, "fourth_star"},
             {five_star_police::fifth_star, "fifth_star"});

// A person's motor tuning, set per character; the defaults are the player's motor's.
struct ThirdPersonChAI {
  BOROUGH_RECORD(ThirdPersonChAI)

  float m_MovingTurnSpeed = 360.0f;
  float m_StationaryTurnSpeed = 180.0f;
  float m_JumpPower = 12.0f;
  float m_GravityMultiplier = 2.0f;
  float m_RunCycleLegOffset = 0.2f;
  float m_MoveSpeedMultiplier = 1.0f;
  float m_AnimSpeedMultiplier = 1.0f;
  float m_GroundCheckDistance = 0.3f;

  static void Describe(engine::RecordInfo<ThirdPersonChAI>& r) {
    r.field("m_MovingTurnSpeed", &ThirdPersonChAI::m_MovingTurnSpeed)
        .field("m_StationaryTurnSpeed", &ThirdPersonChAI::m_StationaryTurnSpeed)
        .field("m_JumpPower", &ThirdPersonChAI::m_JumpPower)
        .field("m_GravityMultiplier", &ThirdPersonChAI::m_GravityMultiplier)
        .field("m_RunCycleLegOffset", &ThirdPersonChAI::m_RunCycleLegOffset)
        .field("m_MoveSpeedMultiplier", &ThirdPersonChAI::m_MoveSpeedMultiplier)
        .field("m_AnimSpeedMultiplier", &ThirdPersonChAI::m_AnimSpeedMultiplier)
        .field("m_GroundCheckDistance", &ThirdPersonChAI::m_GroundCheckDistance);
  }
};

class EnemySubscribe : public engine::Behaviour {
  BOROUGH_TYPE(EnemySubscribe, engine::Behaviour)
 public:
  // The first person created.
  static inline engine::Ref<EnemySubscribe> subscribe_enemy;
  // World units from the camera past which people despawn; the population manager copies its
  // own radius here at start-up, and this default serves scenes without one.
  static inline int32_t radius_to_destroy_human = 60;
  // The spread and target of the latest shot of any person.
  static inline engine::Vector3 rotation_random_shoot;
  static inline engine::Ref<engine::Transform> get_target_for_bullets_to_go_towards;

  // ----- set per person in the scene -----
  ThirdPersonChAI TP_character_ai;
  std::vector<ShootingAI> ai_shooting;
  bool mission_enemy = false;  // never despawns by distance, never pools itself, walks no path
  AI_Types types_of_ai = AI_Types::Civilian_AI;
  int32_t how_much_it_can_pay = 0;
  std::string must_have_enemy = "Enemy";
  engine::Ref<engine::AudioClip> nearby_soundeffect;
  engine::Ref<engine::GameObject> blood_impact;
  engine::Ref<engine::GameObject> car_blood_impact;
  engine::Ref<engine::AudioClip> blood_impact_sound;
  engine::Ref<engine::AudioClip> fight_sound_1, fight_sound_2, fight_sound_3;
  engine::Ref<engine::AudioClip> run_sound_1, run_sound_2, run_sound_3;
  engine::Ref<engine::AudioClip> walksound_1, walksound_2;
  engine::Ref<engine::ParticleSystem> melee_blood;
  engine::Ref<engine::Transform> Left_hand, Right_hand, Left_foot, Right_foot;
  engine::Ref<engine::AudioClip> left_punch_idle_audio, right_punch_idle_audio;
  engine::Ref<engine::AudioClip> left_kick_idle_audio, right_kick_idle_audio;
  engine::Ref<engine::AudioClip> left_punch_hit_audio, right_punch_hit_audio;
  engine::Ref<engine::AudioClip> left_kick_hit_audio, right_kick_hit_audio;
  float distance_to_shoot = 0.0f;  // greatest remaining path distance to fire from
  engine::Ref<engine::Transform> path_ref;
  int32_t currentnode = 0;
  int32_t GroundLayer = -1;  // area mask for the flight point
  int32_t Enemy_Layer = -1;  // layer mask of the alarm's neighbours
  int32_t shoot_layer = -1;  // layer mask of shot rays
  float min_time_to_melee_attack = 1.0f;
  float max_time_to_melee_attack = 4.0f;

  // ----- run-time state -----
  AI_Behaviour_Actions ai_behaviour_action = AI_Behaviour_Actions::Wander;
  AI_Behaviour_Wander ai_behaviour_wandering = AI_Behaviour_Wander::Wandering_forward;
  engine::Ref<Path_maker> path;
  engine::Ref<engine::Transform> target;
  bool run_away = false;
  bool can_fight = false;
  bool can_shoot_short_guns = false;
  bool can_shoot_big_guns = false;
  bool just_one_time = false;  // the alarm has spread once since activation
  bool start_method_has_passed = false;
  bool once_active = false;  // the gun pose is set in this fight
  bool go_near_to_target = false;
  float time_to_melee_attack = 0.0f;
  float rand = 0.0f;  // the last combo drawn
  std::string melee_combos_name;
  std::string first_melee_combo_name, secnd_melee_combo_name, third_melee_combo_name,
      fourth_melee_combo_name;
  float collider_of_enemy_when_fight_radius = 0.0f;
  float default_stoppingdistance = 0.0f;
  engine::Vector3 target_pos;  // where it flees to; zero means none yet
  engine::Vector3 lookPos;
  engine::Quaternion rotation = engine::Quaternion::identity();
  bool pause_once = false;

  // The gun.
  std::vector<ShootingAI> small_guns_for_random_selection;
  std::vector<ShootingAI> Big_guns_for_random_selection;
  int32_t decide_gun_ai = 0;
  std::string which_gun_animation_will_run;
  int32_t selected_local_bullets = 0;
  int32_t selected_local_bullets_remain_default = 0;
  int32_t selected_max_reload = 0;
  int32_t selected_gun_damage = 0;
  engine::Ref<engine::AudioClip> selected_gun_shoot_sound;
  engine::Ref<engine::AudioClip> selected_reload_sound;
  engine::Ref<engine::GameObject> selected_gun_muzzleeffect;
  engine::Ref<engine::GameObject> selected_gun_muzzle_effect_place;
  engine::Ref<engine::GameObject> Gun_to_be_active_while_shooting_AI;
  bool reload_once = false;
  bool ai_shoot_eventcall_once = false;

  // Cached parts.
  engine::Ref<engine::NavMeshAgent> agent;
  engine::Ref<engine::Animator> m_Animator;
  engine::Ref<engine::Rigidbody> m_Rigidbody;
  engine::Ref<engine::CapsuleCollider> m_Capsule;
  engine::Ref<Generic_Health_System> health_script;
  engine::Ref<engine::AudioSource> audio_source;
  engine::Ref<engine::Transform> enemy_spine;
  engine::Ref<engine::Camera> cam;

  // The motor.
  bool m_IsGrounded = false;
  float m_OrigGroundCheckDistance = 0.0f;
  float m_TurnAmount = 0.0f;
  float m_ForwardAmount = 0.0f;
  engine::Vector3 m_GroundNormal = engine::Vector3::up();
  float m_CapsuleHeight = 0.0f;
  engine::Vector3 m_CapsuleCenter;
  bool m_Crouching = false;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;

  // The alarm raised on the struck person by `fighter`, reaching people within the radius.
  void which_action_behaviour_should_perform_next(engine::GameObject* fighter,
                                                  int32_t surrounding_radius);
  void define_statically_target(engine::Ref<engine::GameObject> Target);
  void driver_sit_in_car_functionality();
  void FindClosestTarget(std::string tag);
  void pickable_disbale_message_call();
  void Scaling_Stopping_distance(float stop_dis);
  void Check_Waypoint_Distance_AI_character();
  // The character motor; `move` is in world space.
  void Move(engine::Vector3 move, bool crouch, bool jump);
  // The animator's root motion, applied to the body.
  void OnAnimatorMove();
  // A random point of the navigation mesh near `origin`, or `origin` itself when there is none.
  engine::Vector3 RandomNavSphere(engine::Vector3 origin, float distance, int32_t layermask);

  // Animation events.
  void walksound();
  void walksound2();
  void walksound_withgun();
  void walksound_withgun2();
  void out_of_car();
  void GetUp_Event();
  void Sound_Method(engine::Ref<engine::AudioClip> fire);

  // The gunfire and its events.
  void Shooting_AI_overall();
  void Change_behaviour_AI_from_shooting_Imediate();
  void Refill_Bullets();
  void bullets_spawn_again_when_finished_and_respawn_enemy();
  void Shoot_Event();
  void ReloadSound();
  void Shoot(engine::GameObject* muzzleEffect, engine::GameObject* muzzleEffectPlace);
  void LeftPunchHitAnim();
  void RightPunchHitAnim();
  void MidKickLeftHitAnim();
  void LeftPunchHitRoundAnim();
  void RightKickMidHitAnim();
  void Left_Punch_Sound_Effect();
  void Right_Punch_Sound_Effect();
  void Left_Kick_Sound_Effect();
  void Right_Kick_Sound_Effect();

  static void Describe(engine::TypeInfo<EnemySubscribe>& t);

 private:
  void SplitGunLists();
  void DrawGun(const std::vector<ShootingAI>& list);
  // The gunfire's parts: where shots leave the body, the animator's gun pose, a hit on the
  // player and one blow of `limb`.
  engine::Vector3 ShotOrigin() const;
  void SetGunPose(bool gun, bool have_bullets, bool reloading);
  void BloodOnPlayer(const engine::Vector3& point);
  void Blow(const engine::Ref<engine::Transform>& limb, const char* reaction,
            const engine::Ref<engine::AudioClip>& hit_clip);
  void DrawTemperament();
  void PauseFrame();
  void WanderFrame();
  void FightFrame();
  void FearFrame();
  void DrawCombo();
  void SetDestination(const engine::Vector3& to);
  float RemainingDistance() const;
  void Despawn();
  float CameraDistance() const;
  engine::GameObject* PlayerBody() const;
  void PlayShout(bool fight);
  engine::Ref<engine::AudioClip> RandomClip(const engine::Ref<engine::AudioClip>& a,
                                            const engine::Ref<engine::AudioClip>& b,
                                            const engine::Ref<engine::AudioClip>& c);
  void CheckGroundStatus();
  // The navigation agent moves the body and keeps it on the mesh.
  bool HeldByAgent() const;
  void HandleAirborneMovement();
  void ScaleCapsuleForCrouching(bool crouch);
  void UpdateAnimator(const engine::Vector3& move);
  bool object_was_pooled_ = false;  // the last disable switched the whole object off
};
