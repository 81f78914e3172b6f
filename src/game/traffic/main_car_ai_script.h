#pragma once
// Every car of the city, traffic, parked, mission or police: its driver, its lane, its forces.
//
// A car is a rigid body pushed by forces computed here each frame, after all other per-frame work
// (the wheels have written their ground contact by then). The traffic car follows its lane's
// waypoint loop with full throttle, brakes while its front sensor holds the player or another
// car, honks while it waits, and switches itself off (back to the pool) once farther from the
// main camera than `radius_to_destroy_vehicle`. Once the player has taken the seat the same
// forces follow the "Race", "Brake", "Left" and "Right" buttons with the player's tuning.
//
// Force model, per frame (dt = frame time; forces are applied at the next physics step):
//   drive     inputY × forward × horsepower × 400 × dt, needing a front tyre down for throttle;
//             a traffic car at throttle 0 with a back tyre down is pressed onto the road instead
//             by up × |zVel| × -250
//   grip      all four tyres down: right × xVel × tireGrip × -140 × dt and a down-force of
//             up × |zVel| × -5000 × dt; otherwise the car's weight once more (double gravity)
//   steering  a turn of 2 × inputX × dt × steering degrees, at most 0.4 × |zVel|, mirrored while
//             reversing; the spin about the vertical is cleared
// What slows a car at throttle 0 besides that (drag, friction) is its rigid body's.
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

class EnemySubscribe;
class Generic_Health_System;
class Path_maker;

class main_car_ai_script : public engine::Behaviour {
  BOROUGH_TYPE(main_car_ai_script, engine::Behaviour)
 public:
  // World units from the main camera past which a traffic car returns to the pool; the
  // population manager copies its car radius here at start-up, this default serves scenes
  // without one.
  static inline int32_t radius_to_destroy_vehicle = 120;

  // ----- set per car in the scene -----
  bool mission_car = false;      // parked: never drives itself, never despawns
  bool environment_car = false;  // parked scenery: never drives itself, no driver
  bool police_car = false;       // chases `target` instead of following a lane
  float horsepower = 0.0f, steering = 0.0f, tireGrip = 0.0f;
  float player_horse_power = 0.0f, player_steering = 0.0f, player_tire_grip = 0.0f;
  engine::Ref<engine::GameObject> Sensor_collider;
  engine::Ref<engine::GameObject> main_body_collider;
  engine::Ref<engine::GameObject> center_of_mass;     // its local position is the centre of mass
  engine::Ref<engine::AudioSource> car_audio_source;  // engine and horn
  engine::Ref<engine::AudioSource> car_collision_audiosource;
  engine::Ref<engine::AudioClip> car_horn, car_collide_sound, human_collide_sound;
  engine::Ref<engine::GameObject> car_Trigger;        // boarding sphere; child 1 is the door point
  engine::Ref<engine::GameObject> car_sit_transform;  // the seated driver is its child
  engine::Ref<engine::GameObject> car_door;  // local Euler (0, 0, 0) closed, (0, 45, 0) open
  std::vector<engine::Ref<engine::GameObject>> Drivers;  // driver templates
  engine::Ref<engine::Transform> target;                 // a police car's chase target
  // The wreck's looks: the intact body, wheels and wheel colliders give way to the burnt parts.
  engine::Ref<engine::GameObject> Body;
  engine::Ref<engine::GameObject> Wheel_Meshes;
  engine::Ref<engine::GameObject> Wheel_Colliders;
  engine::Ref<engine::GameObject> Exploded_objects_parent;
  std::vector<engine::Ref<engine::GameObject>> all_exploding_objects;
  engine::Ref<engine::GameObject> car_health_down_smoke;
  engine::Ref<engine::GameObject> collision_particle;  // its first child's particles
  std::string tag_must = "Enemy";

  // ----- run-time state -----
  engine::Ref<engine::Transform> path_ref;  // the lane, set by whoever places the car
  engine::Ref<Path_maker> path;
  int32_t currentnode = 0;         // the node driven to
  int32_t next_node = 0;           // informational
  bool isbrake = false;            // hold still
  bool check_player = false;       // the player drives
  bool once = false;               // the player's driving values are applied
  float inputY = 0.0f;             // throttle: 1 forward, 0 none, -1 reverse
  float inputX = 0.0f;             // steering
  float car_speed_axis = 0.0f;     // the player's steering axis, -1 to 1
  float xVel = 0.0f, zVel = 0.0f;  // sideways and forward speed in the car's frame
  bool touchLB = false, touchLF = false, touchRB = false, touchRF = false;  // by the wheels
  int32_t tiresOnGround = 0, FtiresOnGround = 0, BtiresOnGround = 0;
  float horsepower_save = 0.0f, steering_save = 0.0f, tiregrip_save = 0.0f;
  float car_trigger_radius = 0.0f;
  engine::Ref<engine::Transform> police_idle_pos;  // the door point
  engine::Ref<engine::GameObject> Driver;          // the seated driver made at start-up
  engine::Ref<engine::GameObject> Player_Driver;   // the player's object while it drives
  engine::Ref<EnemySubscribe> driver_enemy_subscribe_script;
  engine::Ref<engine::Animator> driver_anim;
  engine::Ref<engine::Rigidbody> driver_rigid;
  engine::Ref<engine::CapsuleCollider> driver_capsule;
  engine::Ref<engine::NavMeshAgent> driver_agent;
  engine::Ref<Generic_Health_System> driver_health_system;
  int32_t rand_numb_generator_for_driver = 0;
  engine::Ref<engine::Rigidbody> car_rigidbody;
  engine::Ref<engine::Camera> cam;
  bool start_method_has_passed = false;
  bool pause_once = false;
  float Car_health = 100.0f;
  // The damage state.
  bool car_health_smoke_bool = true;  // the smoke is armed
  bool explode_once = true;           // the explosion is armed
  std::vector<engine::Vector3> def_pos_for_exploded_objects;
  std::vector<engine::Ref<engine::Rigidbody>> rigid_for_exploded_objects;
  engine::Ref<engine::ParticleSystem> particle_for_collision;
  bool not_more_police = false;  // the officer has left the police car
  float police_distance_measure_sqrt = 0.0f;
  // The latest blast's colliders and the latest contact.
  std::vector<engine::Ref<engine::Collider>> blast_surrounding;
  engine::Vector3 point_hit;
  engine::Quaternion rot;
  engine::Vector3 pos;

  void Start() override;
  void OnEnable() override;
  void LateUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  // From the front sensor: unless the player drives, hold still and honk from 1 s on (unless
  // the horn is already waiting to sound).
  void BrakeApply();
  // From the front sensor: unless the player drives or is boarding this car, drive on.
  void No_Brake();
  // While the player steps out: hold still with the engine at rest.
  void BrakeApply_whenplayergetoutofcar();
  // Blows the car up, once until it is placed again: the wreck replaces the body, a seated
  // driver dies, the parts fly and the blast throws and hurts what is near.
  void Explode();
  // 0.2 s after the explosion: normal time again, the smoke off, the player thrown out.
  void after_blast();
  // 5 s after that: the parts back in place and the car back in the pool.
  void clean_up_after_blast();
  // Takes `damage` from the car whose collider is `hit` (found on its grandparent or root).
  static main_car_ai_script* CarOf(engine::Collider& hit);
  // The two alternating steps of the horn while the car waits: honk, then 5 s later honk again,
  // then 12 s later the first step again.
  void Horn_first_step();
  void Horn_second_step();

  // The car faces `point`, kept upright.
  void FaceTowards(const engine::Vector3& point);

  static void Describe(engine::TypeInfo<main_car_ai_script>& t);

 private:
  void DrawDriver();
  void SeatDriver();
  bool Paused();
  void CountTyres();
  void PlayerDrivingFrame();
  void PlayerButtons();
  void TrafficFrame();
  void WaypointStep();
  void SteeringStep(const engine::Vector3& toward);
  void ForceModel();
  // The damage check (smoke, explosion) and a police car's chase, in the per-frame step.
  void DamageCheck();
  void PoliceStep();
  void ChaseTest(float distance);
  void DeployStep();
  void Blast();
  void PlayCollision(const engine::Ref<engine::AudioClip>& clip);
  void MoveParticle(const engine::Collision& collision, bool play);
  void SetTriggerRadius(float radius);
  engine::Transform* CurrentNode();
  bool warned_no_path_ = false;
  // The scene's own parked mark, given back when the wreck returns to the pool: a traffic car the
  // player left parked comes back as traffic, not parked on the lane node it is placed on.
  bool scene_mission_car_ = false;
};
