#pragma once
// The player's robot-ball form, on the ball object. Each physics step the move joystick pushes
// the ball along the camera's flattened axes (only sideways once it rolls at 13 units per
// second or more); holding the action joystick charges a dash that its release fires toward the
// crosshair, with factor 220 after a full second of charge and 120 before. Props the ball hits
// are knocked loose, money it touches pays. While the pause flag is up the ball stands still.
#include <cstdint>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/ui.h"

class third_person_robot_ball : public engine::Behaviour {
  BOROUGH_TYPE(third_person_robot_ball, engine::Behaviour)
 public:
  engine::Ref<engine::Transform> Cam;  // orients the push
  int32_t layer = 0;                   // layer mask: the ground of the jump test
  float speed = 0.0f;                  // push strength
  int32_t force = 0;                   // dash factor of the current charge
  float hit_time = 1.0f;               // charge time left, seconds
  bool hitnow = false;                 // a charge is under way
  bool isgrounded = false;
  int32_t rand = 5;  // spin while charging: degrees per physics step, minus one
  float move_horizontal = 0.0f;
  float move_vertical = 0.0f;
  engine::Vector3 movement;
  engine::Vector3 camf;
  engine::Vector3 camr;
  engine::Vector3 pos;
  engine::Ref<engine::ParticleSystem> particle_for_collision;
  engine::Ref<engine::AudioSource> car_collision_audiosource;
  engine::Ref<engine::AudioClip> car_collide_sound;
  engine::Ref<engine::AudioClip> collect_money_sound;
  engine::Ref<engine::AudioClip> energy_boost_sound;
  engine::Ref<engine::GameObject> audio_loop_gether_energy;
  engine::Ref<engine::GameObject> gaining_energy_particle;
  engine::Ref<engine::GameObject> flare_force_particle;
  engine::Ref<engine::GameObject> football_force_tutorial_guidence;
  int32_t getting_score = 0;

  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;

  static void Describe(engine::TypeInfo<third_person_robot_ball>& t);

 private:
  engine::Ref<engine::Rigidbody> body_;
};
