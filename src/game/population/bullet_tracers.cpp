/*
 * Moves each tracer by its forward axis times speed times the frame time, after Start has turned
 * it toward its target; a person's tracer takes target and spread from EnemySubscribe's statics.
 */
#include "game/population/bullet_tracers.h"

#include "engine/anim/anim.h"
#include "game/player/player_tps_controller.h"
#include "game/population/enemy_subscribe.h"

BOROUGH_REGISTER(AI_towards_target);
BOROUGH_REGISTER(movethis_towardstarget);

void AI_towards_target::Start() {
  target = EnemySubscribe::get_target_for_bullets_to_go_towards;
  // On foot the tracer flies at the body's chest rather than at its feet.
  if (target && !Player_Tps_Controller::robot_ball)
    if (auto* anim = target->gameObject().GetComponent<engine::Animator>())
      if (engine::Transform* chest = anim->GetBoneTransform(engine::HumanBodyBones::Chest))
        target = chest;
  // A missing target, or one within 0.0001 units, gives no usable direction, so the tracer keeps
  // the heading it already has.
  if (target && (target->position() - transform().position()).sqrMagnitude() > 1e-8f)
    transform().LookAt(*target);
  const float dt = world().time.deltaTime;
  // The spread enters this first step only, so it shifts the path without turning it: at speed 100
  // and a 0.02 second frame, a spread of 0.05 moves it 0.1 units.
  transform().set_position(transform().position() +
                           (transform().forward() + EnemySubscribe::rotation_random_shoot) * speed *
                               dt);
}

void AI_towards_target::LateUpdate() {
  transform().set_position(transform().position() +
                           transform().forward() * speed * world().time.deltaTime);
}

void movethis_towardstarget::Start() {
  target = world().Find("CrossHair");
  if (target && (target->transform().position() - transform().position()).sqrMagnitude() > 1e-8f)
    transform().LookAt(target->transform());
}

void movethis_towardstarget::Update() {
  transform().set_position(transform().position() +
                           transform().forward() * speed * world().time.deltaTime);
}
