// A person's per-frame work: the pause, walking its loop, the fight and the flight.
#include <cmath>

#include "game/player/player_tps_controller.h"
#include "game/population/enemy_subscribe.h"
#include "game/traffic/path_maker.h"
#include "game/ui/pause_functionality.h"

using engine::Vector3;

namespace {

constexpr float kNodeReach = 3.0f;  // a walker this close to its node takes the next one
constexpr int32_t kForwardDespawnExtra = 30;
constexpr int32_t kFightDespawnExtra = 20;
constexpr float kBrawlStop = 2.0f;
constexpr float kCloseIn = 1.1f;  // a brawler slides in until this close
constexpr float kFleeRadius = 80.0f;

bool Grounded(const engine::Animator* anim) {
  return !anim || anim->GetCurrentAnimatorStateInfo(0).IsName("Grounded");
}

}  // namespace

// Seated people skip the pause: their agent is off and their body kinematic, and the resume block
// would switch the agent on and free the body. For the others a pause ends the frame before any
// step runs.
void EnemySubscribe::LateUpdate() {
  if (!cam) cam = engine::Camera::main(world());
  const bool seated = types_of_ai == AI_Types::Sit_in_car;
  if (Pause_functionality::pause && !seated) {
    if (m_Animator) m_Animator->set_enabled(false);
    if (agent) agent->set_enabled(false);
    if (m_Rigidbody) m_Rigidbody->isKinematic = true;
    pause_once = true;
    return;
  }
  // pause_once makes the resume run once, in the first frame after the pause, so a component
  // switched off later for another reason stays off.
  if (pause_once) {
    if (m_Animator) m_Animator->set_enabled(true);
    if (agent) agent->set_enabled(true);
    if (m_Rigidbody) m_Rigidbody->isKinematic = false;
    pause_once = false;
  }

  switch (ai_behaviour_action) {
    case AI_Behaviour_Actions::Wander:
      WanderFrame();
      break;
    case AI_Behaviour_Actions::Melee_Fight_and_shooting:
      FightFrame();
      break;
    case AI_Behaviour_Actions::Fear_and_run:
      FearFrame();
      break;
    case AI_Behaviour_Actions::Sit_Car:
    case AI_Behaviour_Actions::Death:
      break;
  }
}

void EnemySubscribe::WanderFrame() {
  if (!agent || !start_method_has_passed || mission_enemy) return;
  // The waypoint check may despawn the person, so the activity test comes after it and keeps a
  // switched-off agent from being steered.
  Check_Waypoint_Distance_AI_character();
  if (!gameObject().activeInHierarchy() || !agent->enabled()) return;
  if (target) SetDestination(target->position());
  if (RemainingDistance() > agent->stoppingDistance) {
    TP_character_ai.m_AnimSpeedMultiplier = 1.0f;
    agent->speed = 0.5f;
    Move(agent->desiredVelocity(), false, false);
  } else {
    Move(Vector3(), false, false);
  }
}

void EnemySubscribe::Check_Waypoint_Distance_AI_character() {
  const bool forward = ai_behaviour_wandering == AI_Behaviour_Wander::Wandering_forward;
  if (path && path->node_count() > 0) {
    const int32_t n = path->node_count();
    // Brings an index outside the path into 0..n-1, negative ones too: with n = 5, -1 gives (-1 +
    // 5) % 5 = 4 and 7 gives 2. The array access below relies on it.
    if (currentnode < 0 || currentnode >= n) currentnode = ((currentnode % n) + n) % n;
    engine::Transform* node = path->optimized_list_of_nodes[static_cast<size_t>(currentnode)].get();
    if (node && Vector3::Distance(transform().position(), node->position()) < kNodeReach) {
      currentnode = forward ? path->NextNode(currentnode) : path->PreviousNode(currentnode);
      target = path->optimized_list_of_nodes[static_cast<size_t>(currentnode)];
    }
  }
  // With a radius of 100, a forward walker leaves beyond 130 and a backward one beyond 100.
  const float limit =
      static_cast<float>(radius_to_destroy_human) + (forward ? kForwardDespawnExtra : 0);
  if (!mission_enemy && CameraDistance() > limit) Despawn();
}

void EnemySubscribe::FightFrame() {
  if (!mission_enemy &&
      (CameraDistance() > static_cast<float>(radius_to_destroy_human + kFightDespawnExtra) ||
       Player_Tps_Controller::retrieve_now)) {
    Despawn();
    return;
  }
  // Every caller that starts a fight names a target; one lost since stands and waits.
  if (!agent || !agent->enabled() || !target) return;
  const float dt = world().time.deltaTime;
  SetDestination(target->position());
  // Written again each frame because Shooting_AI_overall may have left 1 or
  // default_stoppingdistance here; the test below then splits walking from blows at 2 units.
  agent->stoppingDistance = kBrawlStop;

  if (RemainingDistance() > agent->stoppingDistance) {
    TP_character_ai.m_AnimSpeedMultiplier = 1.0f;
    agent->speed = 0.9f;
    Move(agent->desiredVelocity(), false, false);
    if (m_Capsule) m_Capsule->radius = collider_of_enemy_when_fight_radius;
    if (m_Animator) m_Animator->SetBool("Melee_attack", false);
    go_near_to_target = false;

    const bool short_gunner =
        (types_of_ai == AI_Types::Police_AI || types_of_ai == AI_Types::Gangster_AI) &&
        can_shoot_short_guns;
    const bool big_gunner = types_of_ai == AI_Types::Army_AI && can_shoot_big_guns;
    if (!short_gunner && !big_gunner) return;
    // The gun comes up once per fight; Change_behaviour_AI_from_shooting_Imediate and OnEnable
    // clear once_active so that it can be raised again.
    if (!once_active) {
      if (big_gunner && Gun_to_be_active_while_shooting_AI)
        Gun_to_be_active_while_shooting_AI->SetActive(true);
      if (m_Animator) {
        m_Animator->SetBool("has_short_guns", short_gunner);
        m_Animator->SetBool("has_big_guns", big_gunner);
      }
      once_active = true;
    }
    // A gunner turns on the player even when the alarm named someone else.
    if (engine::GameObject* body = PlayerBody()) target = &body->transform();
    Shooting_AI_overall();
    return;
  }

  agent->speed = 0.0f;
  Move(Vector3(), false, false);
  if (m_Animator) m_Animator->SetBool("Melee_attack", true);
  if (!go_near_to_target) {
    const Vector3 here = transform().position();
    const Vector3 there = target->position();
    if (Vector3::Distance(here, there) > kCloseIn) {
      // Slides at 2 units a second, so going from 2.0 down to 1.1 takes about 0.45 s against a
      // still target. Warp takes the agent along; otherwise Update would pull so small a step back
      // to the agent's position.
      transform().set_position(Vector3::MoveTowards(here, there, 2.0f * dt));
      agent->Warp(transform().position());
      if (m_Animator) {
        m_Animator->SetBool("has_short_guns", false);
        m_Animator->SetBool("has_big_guns", false);
      }
    } else {
      Change_behaviour_AI_from_shooting_Imediate();
      go_near_to_target = true;
      DrawCombo();
    }
  }
  // A drawn delay of 1.5 s keeps the combo's flag off for 1.5 s, then on for about 1 s until the
  // timer reaches -1, where DrawCombo clears it and draws the next.
  time_to_melee_attack -= dt;
  if (time_to_melee_attack <= 0.0f && m_Animator) m_Animator->SetBool(melee_combos_name, true);
  if (time_to_melee_attack <= -1.0f) DrawCombo();
  if (m_Capsule) m_Capsule->radius = collider_of_enemy_when_fight_radius + 0.3f;

  lookPos = target->position() - transform().position();
  lookPos.y = 0.0f;
  if (lookPos.sqrMagnitude() > 1e-8f) {
    rotation = engine::Quaternion::LookRotation(lookPos);
    transform().set_rotation(
        engine::Quaternion::Slerp(transform().rotation(), rotation, dt * 250.0f));
  }
}

// Clears the old combo's flag before the name is replaced, since afterwards nothing would know
// which flag to clear. The range excludes 4, so combo indexes the four names as 0 to 3.
void EnemySubscribe::DrawCombo() {
  engine::Random& r = world().random;
  time_to_melee_attack = r.Range(min_time_to_melee_attack, max_time_to_melee_attack);
  const int combo = r.Range(0, 4);
  rand = static_cast<float>(combo);
  if (m_Animator) m_Animator->SetBool(melee_combos_name, false);
  const std::string* names[] = {&first_melee_combo_name, &secnd_melee_combo_name,
                                &third_melee_combo_name, &fourth_melee_combo_name};
  melee_combos_name = *names[combo];
}

// A target_pos of zero means no flight point is chosen yet. One frame picks a point from a guess
// within 80 units once the person is grounded, later frames run to it, and arrival sets it to zero
// so that the next is picked.
void EnemySubscribe::FearFrame() {
  if (!agent) return;
  if (!mission_enemy && CameraDistance() > static_cast<float>(radius_to_destroy_human)) Despawn();
  const bool grounded = Grounded(m_Animator.get());
  if (target_pos == Vector3::zero()) {
    if (grounded) target_pos = RandomNavSphere(transform().position(), kFleeRadius, GroundLayer);
    return;
  }
  if (!gameObject().activeInHierarchy() || !grounded || !agent->enabled()) return;
  SetDestination(target_pos);
  if (RemainingDistance() > agent->stoppingDistance) {
    agent->speed = 1.5f;
    TP_character_ai.m_AnimSpeedMultiplier = 1.2f;
    Move(agent->desiredVelocity(), false, false);
  } else {
    Move(Vector3(), false, false);
    target_pos = Vector3::zero();
  }
}
