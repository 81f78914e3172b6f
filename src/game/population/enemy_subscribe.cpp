/*
 * Sets a person up, hands it a temper and a gun, moves it in and out of the pool and spreads an
 * alarm to the people round it. Start caches the components, splits the guns, draws the
 * temperament and then switches street walkers off; until it has run, OnEnable does nothing. Each
 * later enable puts a healthy walker back to wandering on its path. Alarms and seats work by
 * writing ai_behaviour_action and target, which LateUpdate and its steps read, and Despawn ends
 * the round by switching the object off.
 */
#include "game/population/enemy_subscribe.h"

#include <limits>

#include "engine/physics/physics.h"
#include "engine/reflect/statics.h"
#include "game/health/generic_health_system.h"
#include "game/player/player_tps_controller.h"
#include "game/population/ai_manager.h"
#include "game/traffic/path_maker.h"

BOROUGH_REGISTER(EnemySubscribe);
// Shared by all people rather than held by each: a new radius moves everyone's despawn limit, and
// each shooter overwrites the spread and the bullet target of the one before.
BOROUGH_STATIC(EnemySubscribe, subscribe_enemy);
BOROUGH_STATIC(EnemySubscribe, radius_to_destroy_human);
BOROUGH_STATIC(EnemySubscribe, rotation_random_shoot);
BOROUGH_STATIC(EnemySubscribe, get_target_for_bullets_to_go_towards);

// The quoted names are what Invoke and the animation clips call by, as with Refill_Bullets, so a
// renamed op needs its callers changed too.
void EnemySubscribe::Describe(engine::TypeInfo<EnemySubscribe>& t) {
  using E = EnemySubscribe;
  constexpr int kRun = engine::Transient;
  t.field("TP_character_ai", &E::TP_character_ai)
      .field("ai_shooting", &E::ai_shooting)
      .field("mission_enemy", &E::mission_enemy)
      .field("types_of_ai", &E::types_of_ai)
      .field("how_much_it_can_pay", &E::how_much_it_can_pay)
      .field("must_have_enemy", &E::must_have_enemy)
      .field("nearby_soundeffect", &E::nearby_soundeffect)
      .field("blood_impact", &E::blood_impact)
      .field("car_blood_impact", &E::car_blood_impact)
      .field("blood_impact_sound", &E::blood_impact_sound)
      .field("fight_sound_1", &E::fight_sound_1)
      .field("fight_sound_2", &E::fight_sound_2)
      .field("fight_sound_3", &E::fight_sound_3)
      .field("run_sound_1", &E::run_sound_1)
      .field("run_sound_2", &E::run_sound_2)
      .field("run_sound_3", &E::run_sound_3)
      .field("walksound_1", &E::walksound_1)
      .field("walksound_2", &E::walksound_2)
      .field("melee_blood", &E::melee_blood)
      .field("Left_hand", &E::Left_hand)
      .field("Right_hand", &E::Right_hand)
      .field("Left_foot", &E::Left_foot)
      .field("Right_foot", &E::Right_foot)
      .field("left_punch_idle_audio", &E::left_punch_idle_audio)
      .field("right_punch_idle_audio", &E::right_punch_idle_audio)
      .field("left_kick_idle_audio", &E::left_kick_idle_audio)
      .field("right_kick_idle_audio", &E::right_kick_idle_audio)
      .field("left_punch_hit_audio", &E::left_punch_hit_audio)
      .field("right_punch_hit_audio", &E::right_punch_hit_audio)
      .field("left_kick_hit_audio", &E::left_kick_hit_audio)
      .field("right_kick_hit_audio", &E::right_kick_hit_audio)
      .field("distance_to_shoot", &E::distance_to_shoot)
      .field("path_ref", &E::path_ref)
      .field("currentnode", &E::currentnode)
      .field("GroundLayer", &E::GroundLayer)
      .field("Enemy_Layer", &E::Enemy_Layer)
      .field("shoot_layer", &E::shoot_layer)
      .field("min_time_to_melee_attack", &E::min_time_to_melee_attack)
      .field("max_time_to_melee_attack", &E::max_time_to_melee_attack)
      // Written by other components and by scenes that place a person in a given state.
      .field("ai_behaviour_action", &E::ai_behaviour_action)
      .field("ai_behaviour_wandering", &E::ai_behaviour_wandering)
      .field("target", &E::target)
      .field("can_shoot_short_guns", &E::can_shoot_short_guns)
      .field("can_shoot_big_guns", &E::can_shoot_big_guns)
      .field("Gun_to_be_active_while_shooting_AI", &E::Gun_to_be_active_while_shooting_AI)
      // Run-time state, readable by name.
      .field("path", &E::path, kRun)
      .field("run_away", &E::run_away, kRun)
      .field("can_fight", &E::can_fight, kRun)
      .field("just_one_time", &E::just_one_time, kRun)
      .field("start_method_has_passed", &E::start_method_has_passed, kRun)
      .field("once_active", &E::once_active, kRun)
      .field("go_near_to_target", &E::go_near_to_target, kRun)
      .field("time_to_melee_attack", &E::time_to_melee_attack, kRun)
      .field("rand", &E::rand, kRun)
      .field("melee_combos_name", &E::melee_combos_name, kRun)
      .field("first_melee_combo_name", &E::first_melee_combo_name, kRun)
      .field("secnd_melee_combo_name", &E::secnd_melee_combo_name, kRun)
      .field("third_melee_combo_name", &E::third_melee_combo_name, kRun)
      .field("fourth_melee_combo_name", &E::fourth_melee_combo_name, kRun)
      .field("collider_of_enemy_when_fight_radius", &E::collider_of_enemy_when_fight_radius, kRun)
      .field("default_stoppingdistance", &E::default_stoppingdistance, kRun)
      .field("target_pos", &E::target_pos, kRun)
      .field("lookPos", &E::lookPos, kRun)
      .field("rotation", &E::rotation, kRun)
      .field("pause_once", &E::pause_once, kRun)
      .field("small_guns_for_random_selection", &E::small_guns_for_random_selection, kRun)
      .field("Big_guns_for_random_selection", &E::Big_guns_for_random_selection, kRun)
      .field("decide_gun_ai", &E::decide_gun_ai, kRun)
      .field("which_gun_animation_will_run", &E::which_gun_animation_will_run, kRun)
      .field("selected_local_bullets", &E::selected_local_bullets, kRun)
      .field("selected_local_bullets_remain_default", &E::selected_local_bullets_remain_default,
             kRun)
      .field("selected_max_reload", &E::selected_max_reload, kRun)
      .field("selected_gun_damage", &E::selected_gun_damage, kRun)
      .field("selected_gun_shoot_sound", &E::selected_gun_shoot_sound, kRun)
      .field("selected_reload_sound", &E::selected_reload_sound, kRun)
      .field("selected_gun_muzzleeffect", &E::selected_gun_muzzleeffect, kRun)
      .field("selected_gun_muzzle_effect_place", &E::selected_gun_muzzle_effect_place, kRun)
      .field("reload_once", &E::reload_once, kRun)
      .field("ai_shoot_eventcall_once", &E::ai_shoot_eventcall_once, kRun)
      .field("agent", &E::agent, kRun)
      .field("m_Animator", &E::m_Animator, kRun)
      .field("m_Rigidbody", &E::m_Rigidbody, kRun)
      .field("m_Capsule", &E::m_Capsule, kRun)
      .field("health_script", &E::health_script, kRun)
      .field("audio_source", &E::audio_source, kRun)
      .field("enemy_spine", &E::enemy_spine, kRun)
      .field("cam", &E::cam, kRun)
      .field("m_IsGrounded", &E::m_IsGrounded, kRun)
      .field("m_OrigGroundCheckDistance", &E::m_OrigGroundCheckDistance, kRun)
      .field("m_TurnAmount", &E::m_TurnAmount, kRun)
      .field("m_ForwardAmount", &E::m_ForwardAmount, kRun)
      .field("m_GroundNormal", &E::m_GroundNormal, kRun)
      .field("m_CapsuleHeight", &E::m_CapsuleHeight, kRun)
      .field("m_CapsuleCenter", &E::m_CapsuleCenter, kRun)
      .field("m_Crouching", &E::m_Crouching, kRun)
      .op("define_statically_target", &E::define_statically_target)
      .op("driver_sit_in_car_functionality", &E::driver_sit_in_car_functionality)
      .op("FindClosestTarget", &E::FindClosestTarget)
      .op("pickable_disbale_message_call", &E::pickable_disbale_message_call)
      .op("Scaling_Stopping_distance", &E::Scaling_Stopping_distance)
      .op("Check_Waypoint_Distance_AI_character", &E::Check_Waypoint_Distance_AI_character)
      .op("OnAnimatorMove", &E::OnAnimatorMove)
      .op("walksound", &E::walksound)
      .op("walksound2", &E::walksound2)
      .op("walksound_withgun", &E::walksound_withgun)
      .op("walksound_withgun2", &E::walksound_withgun2)
      .op("out_of_car", &E::out_of_car)
      .op("GetUp_Event", &E::GetUp_Event)
      .op("Sound_Method", &E::Sound_Method)
      .op("Shooting_AI_overall", &E::Shooting_AI_overall)
      .op("Change_behaviour_AI_from_shooting_Imediate",
          &E::Change_behaviour_AI_from_shooting_Imediate)
      .op("Refill_Bullets", &E::Refill_Bullets)
      .op("bullets_spawn_again_when_finished_and_respawn_enemy",
          &E::bullets_spawn_again_when_finished_and_respawn_enemy)
      .op("Shoot_Event", &E::Shoot_Event)
      .op("ReloadSound", &E::ReloadSound)
      .op("LeftPunchHitAnim", &E::LeftPunchHitAnim)
      .op("RightPunchHitAnim", &E::RightPunchHitAnim)
      .op("MidKickLeftHitAnim", &E::MidKickLeftHitAnim)
      .op("LeftPunchHitRoundAnim", &E::LeftPunchHitRoundAnim)
      .op("RightKickMidHitAnim", &E::RightKickMidHitAnim)
      .op("Left_Punch_Sound_Effect", &E::Left_Punch_Sound_Effect)
      .op("Right_Punch_Sound_Effect", &E::Right_Punch_Sound_Effect)
      .op("Left_Kick_Sound_Effect", &E::Left_Kick_Sound_Effect)
      .op("Right_Kick_Sound_Effect", &E::Right_Kick_Sound_Effect)
      .readonly("camera_distance", &E::CameraDistance);
}

void EnemySubscribe::Awake() {
  if (!subscribe_enemy) subscribe_enemy = this;
  cam = engine::Camera::main(world());
}

// The order matters: the capsule is measured before any step resizes it, the gun lists are split
// before DrawTemperament draws from them, and start_method_has_passed is set before the object is
// switched off so that the next OnEnable does its full work.
void EnemySubscribe::Start() {
  agent = GetComponent<engine::NavMeshAgent>();
  if (agent) {
    agent->updatePosition = true;
    agent->updateRotation = true;
  }
  m_Animator = GetComponent<engine::Animator>();
  m_Rigidbody = GetComponent<engine::Rigidbody>();
  m_Capsule = GetComponent<engine::CapsuleCollider>();
  health_script = GetComponent<Generic_Health_System>();
  audio_source = GetComponent<engine::AudioSource>();
  if (m_Capsule) {
    // The standing size, which ScaleCapsuleForCrouching restores. The radius is the plain one: a
    // brawl adds 0.3 to it and OnEnable puts it back.
    m_CapsuleHeight = m_Capsule->height;
    m_CapsuleCenter = m_Capsule->center;
    collider_of_enemy_when_fight_radius = m_Capsule->radius;
  }

  first_melee_combo_name = "Melee_Combo1";
  secnd_melee_combo_name = "Melee_Combo2";
  third_melee_combo_name = "Melee_Combo3";
  fourth_melee_combo_name = "Melee_Combo4";
  // DrawCombo clears the flag of this name before choosing another, so it must name a real flag
  // from the start.
  melee_combos_name = first_melee_combo_name;

  if (m_Rigidbody) m_Rigidbody->freezeRotation = true;
  // HandleAirborneMovement cuts the live value to 0.01 while the body rises and takes this copy
  // back once it falls.
  m_OrigGroundCheckDistance = TP_character_ai.m_GroundCheckDistance;
  if (m_Animator) enemy_spine = m_Animator->GetBoneTransform(engine::HumanBodyBones::Spine);

  // Whole numbers from 4 to 9, as the upper bound is excluded. A gunner with a clear shot gives
  // this to its agent as the stopping distance, so it differs from person to person.
  default_stoppingdistance = static_cast<float>(world().random.Range(4, 10));
  SplitGunLists();
  DrawTemperament();

  start_method_has_passed = true;
  // Pooled people wait switched off until something enables them. Seated and mission people stay
  // on, and so miss the set-up in OnEnable until they are next enabled.
  if (types_of_ai != AI_Types::Sit_in_car && !mission_enemy) gameObject().SetActive(false);
}

// Start draws once, so a person keeps its temper through each despawn and return. All flags are
// cleared first, because the cases below set just the one they choose and the alarm reads them
// all.
void EnemySubscribe::DrawTemperament() {
  run_away = can_fight = can_shoot_short_guns = can_shoot_big_guns = false;
  engine::Random& r = world().random;
  switch (types_of_ai) {
    case AI_Types::Civilian_AI:
      (r.Range(0, 2) == 0 ? run_away : can_fight) = true;
      ai_behaviour_action = AI_Behaviour_Actions::Wander;
      break;
    case AI_Types::Police_AI:
      can_shoot_short_guns = true;
      DrawGun(small_guns_for_random_selection);
      ai_behaviour_action = AI_Behaviour_Actions::Wander;
      break;
    case AI_Types::Army_AI:
      can_shoot_big_guns = true;
      DrawGun(Big_guns_for_random_selection);
      ai_behaviour_action = AI_Behaviour_Actions::Wander;
      break;
    case AI_Types::Gangster_AI:
      (r.Range(0, 2) == 0 ? can_fight : can_shoot_short_guns) = true;
      DrawGun(small_guns_for_random_selection);
      ai_behaviour_action = AI_Behaviour_Actions::Wander;
      break;
    case AI_Types::Thugs_AI: {
      const int draw = r.Range(0, 3);
      (draw == 0 ? can_fight : draw == 1 ? can_shoot_short_guns : can_shoot_big_guns) = true;
      DrawGun(Big_guns_for_random_selection);
      ai_behaviour_action = AI_Behaviour_Actions::Wander;
      break;
    }
    case AI_Types::Sit_in_car: {
      // The kind says just that the person sits, so the tag decides whether it is armed and from
      // which list; another tag leaves it without a gun.
      const std::string& tag = gameObject().tag();
      if (tag == "Enemy_Police" || tag == "Enemy_Gangster") {
        can_shoot_short_guns = true;
        DrawGun(small_guns_for_random_selection);
      } else if (tag == "Enemy_Army") {
        can_shoot_big_guns = true;
        DrawGun(Big_guns_for_random_selection);
      }
      driver_sit_in_car_functionality();
      break;
    }
  }
}

// Copies each gun, so later edits to ai_shooting are not seen until this runs again. A gun with
// both flags lands in both lists, one with neither in none.
void EnemySubscribe::SplitGunLists() {
  small_guns_for_random_selection.clear();
  Big_guns_for_random_selection.clear();
  for (const ShootingAI& gun : ai_shooting) {
    if (gun.small_gun) small_guns_for_random_selection.push_back(gun);
    if (gun.big_gun) Big_guns_for_random_selection.push_back(gun);
  }
}

void EnemySubscribe::DrawGun(const std::vector<ShootingAI>& list) {
  if (list.empty()) return;
  // Seeded from the clock's milliseconds, so people drawing in one millisecond from lists of one
  // length carry the same gun. A generator of its own: reseeding the World's would hand every
  // person starting in that millisecond the same temperament too.
  engine::Random draw(static_cast<uint32_t>(world().clock().UnixMillis() % 1000));
  decide_gun_ai = draw.Range(0, static_cast<int>(list.size()));
  const ShootingAI& gun = list[static_cast<size_t>(decide_gun_ai)];
  // The gun object's name doubles as the animator flag for its pose, so renaming the object breaks
  // the pose.
  which_gun_animation_will_run = gun.Gun_object ? gun.Gun_object->name() : std::string();
  selected_local_bullets = selected_local_bullets_remain_default = gun.gun_bullets;
  // Counts magazines, the first included, because Shoot_Event lowers it as one empties and a
  // refill needs it above 0. With gun_bullets 10 and max_reload 2, 10 shots leave 1, a refill
  // gives 10 more, then 0 is left and the person fights by hand.
  selected_max_reload = gun.max_reload;
  selected_gun_damage = gun.gun_damage;
  selected_reload_sound = gun.gun_reload_sound;
  selected_gun_shoot_sound = gun.gun_shoot_sound;
  selected_gun_muzzleeffect = gun.muzzleeffect;
  selected_gun_muzzle_effect_place = gun.muzzle_effect_place;
  Gun_to_be_active_while_shooting_AI = gun.Gun_object;
}

void EnemySubscribe::OnEnable() {
  // Before Start the components are not cached and the radius is not measured, so an early enable
  // must change nothing.
  if (!start_method_has_passed) return;
  just_one_time = false;
  once_active = false;
  if (types_of_ai != AI_Types::Sit_in_car) {
    if (m_Rigidbody) m_Rigidbody->isKinematic = false;
    if (agent) agent->set_enabled(true);
    if (m_Capsule) m_Capsule->set_enabled(true);
    if (path_ref) {
      // Looked up on each enable, so a path_ref changed while the person was off takes effect.
      // Without a Path_maker, path is null and the walk skips its node check.
      path = path_ref->gameObject().GetComponent<Path_maker>();
      if (!path)
        engine::Log::Warningf("EnemySubscribe on {}: path_ref {} has no Path_maker",
                              gameObject().path(), path_ref->gameObject().path());
    }
    // When the whole object comes back from the pool, its health component restores the health
    // in its own enable, which may run after this one: count that health as restored already.
    const bool restoring = object_was_pooled_ && health_script && health_script->enabled();
    // A hurt person whose component alone is switched back on keeps what it was doing: with 40 of
    // 100 health this is false and a fight goes on. Back from the pool with its health component
    // on, the same 40 counts as full.
    const bool full =
        !health_script || restoring ||
        health_script->health >= Generic_Health_System::this_object_default_health_save;
    if (full) {
      ai_behaviour_action = AI_Behaviour_Actions::Wander;
      // The person enabled at count 0 walks forward and those after it backward, so three in a row
      // give forward, backward, backward until count is set to 0 again.
      ai_behaviour_wandering = AI_Manager::count == 0 ? AI_Behaviour_Wander::Wandering_forward
                                                      : AI_Behaviour_Wander::Wandering_backward;
      ++AI_Manager::count;
    }
  }
  // Used up here, or a later enable of the component alone would pass for a return from the pool.
  object_was_pooled_ = false;
  if (m_Capsule) m_Capsule->radius = collider_of_enemy_when_fight_radius;
}

// Tells the two ways of being switched off apart: with the whole object off activeInHierarchy is
// false, with this component alone off it is still true. OnEnable reads the answer.
void EnemySubscribe::OnDisable() {
  object_was_pooled_ = !gameObject().activeInHierarchy();
}

// A null object clears the target: a fighter then stands and waits, and a wanderer keeps the
// destination it has.
void EnemySubscribe::define_statically_target(engine::Ref<engine::GameObject> Target) {
  target = Target ? engine::Ref<engine::Transform>(&Target->transform())
                  : engine::Ref<engine::Transform>();
}

// With the body kinematic and the capsule and agent off, neither physics nor navigation moves the
// person against the car. Sit_Car has no frame step, so LateUpdate does not drive it either.
void EnemySubscribe::driver_sit_in_car_functionality() {
  ai_behaviour_action = AI_Behaviour_Actions::Sit_Car;
  if (m_Animator) m_Animator->SetBool("Sit_Idle_In_Car", true);
  if (m_Rigidbody) m_Rigidbody->isKinematic = true;
  if (m_Capsule) m_Capsule->set_enabled(false);
  if (agent) agent->set_enabled(false);
}

void EnemySubscribe::FindClosestTarget(std::string tag) {
  const engine::Vector3 here = transform().position();
  // Starting from the person itself means a search that finds nothing leaves it standing where it
  // is, not chasing an old target.
  engine::Transform* best = &transform();
  float best_sqr = std::numeric_limits<float>::infinity();
  for (engine::GameObject* go : world().FindGameObjectsWithTag(tag)) {
    if (go == &gameObject() || !go->activeInHierarchy()) continue;
    const float d = (go->transform().position() - here).sqrMagnitude();
    if (d < best_sqr) {
      best_sqr = d;
      best = &go->transform();
    }
  }
  target = best;
  if (agent) agent->stoppingDistance = tag == "Pickable" ? 0.0f : 5.0f;
}

// Looks for another pickable once the one walked to has been switched off; an active one, or a
// target of another tag, is left alone.
void EnemySubscribe::pickable_disbale_message_call() {
  if (!target) return;
  const engine::GameObject& go = target->gameObject();
  if (go.CompareTag("Pickable") && !go.activeInHierarchy()) FindClosestTarget("Pickable");
}

void EnemySubscribe::Scaling_Stopping_distance(float stop_dis) {
  if (agent) agent->stoppingDistance = stop_dis;
}

float EnemySubscribe::CameraDistance() const {
  // Without a camera nobody is ever far from it.
  if (!cam) return 0.0f;
  return engine::Vector3::Distance(transform().position(), cam->transform().position());
}

// Falls back step by step: the football while robot_ball is set, else the robot, then the
// controller's own object; with no controller, AI_Manager::Player. That last may be null, so
// callers check the result.
engine::GameObject* EnemySubscribe::PlayerBody() const {
  Player_Tps_Controller* c = Player_Tps_Controller::tps_controller.get();
  if (!c) return AI_Manager::Player.get();
  engine::GameObject* body =
      Player_Tps_Controller::robot_ball ? c->robot_football.get() : c->robot_player.get();
  return body ? body : &c->gameObject();
}

// The target goes first, so the person does not return still chasing it. The caller runs on after
// the object is off and has to return or test activeInHierarchy.
void EnemySubscribe::Despawn() {
  target.reset();
  gameObject().SetActive(false);
}

// ----- the alarm -----

void EnemySubscribe::which_action_behaviour_should_perform_next(engine::GameObject* fighter,
                                                                int32_t surrounding_radius) {
  // A caller without a fighter (a car with nobody at the wheel) sets people on the player.
  engine::GameObject* foe = fighter ? fighter : PlayerBody();
  engine::Transform* foe_t = foe ? &foe->transform() : nullptr;
  // The circle is alarmed once per enable, even when it holds nobody; the person's own reaction
  // below runs on each call.
  if (!just_one_time) {
    std::vector<EnemySubscribe*> met;
    for (engine::Collider* c :
         engine::Physics::OverlapSphere(world(), transform().position(),
                                        static_cast<float>(surrounding_radius), Enemy_Layer)) {
      // The tag has to contain must_have_enemy: "Enemy" would let "Enemy_Police" and "Enemy_Army"
      // through and keep "Player" out.
      if (c->gameObject().tag().find(must_have_enemy) == std::string::npos) continue;
      EnemySubscribe* e = c->gameObject().GetComponentInParent<EnemySubscribe>();
      // One person can own several colliders, such as ragdoll bones, so met lets each react and
      // shout once.
      if (!e || std::find(met.begin(), met.end(), e) != met.end()) continue;
      met.push_back(e);
      // Flight is tested before fighting. The fields are written directly and not through this
      // method, so the alarm does not run on from person to person.
      if (e->run_away) {
        e->ai_behaviour_action = AI_Behaviour_Actions::Fear_and_run;
        PlayShout(false);
      } else if (e->can_fight || e->can_shoot_short_guns || e->can_shoot_big_guns) {
        e->ai_behaviour_action = AI_Behaviour_Actions::Melee_Fight_and_shooting;
        e->target = foe_t;
        PlayShout(true);
      }
    }
    just_one_time = true;
  }

  switch (types_of_ai) {
    case AI_Types::Civilian_AI:
      if (run_away) {
        ai_behaviour_action = AI_Behaviour_Actions::Fear_and_run;
      } else if (can_fight) {
        ai_behaviour_action = AI_Behaviour_Actions::Melee_Fight_and_shooting;
        target = foe_t;
      }
      break;
    case AI_Types::Gangster_AI:
      if (can_fight || can_shoot_short_guns) {
        ai_behaviour_action = AI_Behaviour_Actions::Melee_Fight_and_shooting;
        target = foe_t;
      }
      break;
    case AI_Types::Police_AI:
    case AI_Types::Army_AI:
      if (can_shoot_short_guns) {
        ai_behaviour_action = AI_Behaviour_Actions::Melee_Fight_and_shooting;
        target = foe_t;
      }
      break;
    case AI_Types::Thugs_AI:
    case AI_Types::Sit_in_car:
      break;
  }
}

// Draws 0 to 2, an equal chance for each clip. An unset clip is returned as it is, so the caller
// has to test it.
engine::Ref<engine::AudioClip> EnemySubscribe::RandomClip(const engine::Ref<engine::AudioClip>& a,
                                                          const engine::Ref<engine::AudioClip>& b,
                                                          const engine::Ref<engine::AudioClip>& c) {
  switch (world().random.Range(0, 3)) {
    case 0:
      return a;
    case 1:
      return b;
    default:
      return c;
  }
}

// With one of the three slots unset, about one shout in three is silent.
void EnemySubscribe::PlayShout(bool fight) {
  engine::Ref<engine::AudioClip> clip =
      fight ? RandomClip(fight_sound_1, fight_sound_2, fight_sound_3)
            : RandomClip(run_sound_1, run_sound_2, run_sound_3);
  if (audio_source && clip) audio_source->PlayOneShot(clip);
}

// ----- animation events -----

void EnemySubscribe::walksound() {
  if (audio_source && walksound_1) audio_source->PlayOneShot(walksound_1);
}

void EnemySubscribe::walksound2() {
  if (audio_source && walksound_2) audio_source->PlayOneShot(walksound_2);
}

// The armed walk and leaving a car make no sound of their own; the clips still call them.
void EnemySubscribe::walksound_withgun() {}
void EnemySubscribe::walksound_withgun2() {}
void EnemySubscribe::out_of_car() {}

void EnemySubscribe::GetUp_Event() {
  if (m_Capsule) m_Capsule->set_enabled(true);
}

// The swing events in the gunfire code pass their clips here, and an unset one is silent.
void EnemySubscribe::Sound_Method(engine::Ref<engine::AudioClip> fire) {
  if (audio_source && fire) audio_source->PlayOneShot(fire);
}
