/*
 * Drives the ball from FixedUpdate in a fixed order: pause test, joystick axes, push, ground
 * probe, jump, then dash. The dash is a two-state machine kept in hitnow, hit_time and force:
 * steps with the action joystick held charge it, and the first step without it fires. The physics
 * callbacks share only the audio source and the flare with that path. Aiming and payment both go
 * through Player_Tps_Controller::tps_controller and are skipped when it is null.
 */
#include "game/player/third_person_robot_ball.h"

#include "engine/input/input.h"
#include "game/missions/tutorial_ingame.h"
#include "game/player/player_helpers.h"
#include "game/player/player_tps_controller.h"
#include "game/progress/save_playerpref.h"
#include "game/ui/pause_functionality.h"

BOROUGH_REGISTER(third_person_robot_ball);

using engine::Vector3;
using player_helpers::Show;
using player_helpers::Shown;

namespace {
// At this speed or more the move joystick only steers.
constexpr float kSteerOnlySpeed = 13.0f;
constexpr float kSteerForce = 70.0f;
constexpr float kPushScale = 10.0f;
constexpr float kGroundProbeLift = 0.3f;
constexpr float kGroundProbeLength = 1.0f;
constexpr float kJumpSpeed = 7.0f;
constexpr float kDashLift = 5.0f;
constexpr int32_t kFullCharge = 220;
constexpr int32_t kShortCharge = 120;
constexpr int32_t kRestSpin = 5;

// Dropping the height and restoring unit length keeps the camera's pitch from weakening the push:
// a view tilted 60 degrees down has a level forward part of 0.5, which becomes 1 again.
Vector3 Flattened(Vector3 v) {
  v.y = 0.0f;
  return v.normalized();
}
}  // namespace

void third_person_robot_ball::Describe(engine::TypeInfo<third_person_robot_ball>& t) {
  using B = third_person_robot_ball;
  t.field("Cam", &B::Cam, engine::Required)
      .field("layer", &B::layer)
      .field("speed", &B::speed)
      .field("force", &B::force)
      .field("hit_time", &B::hit_time)
      .field("hitnow", &B::hitnow)
      .field("isgrounded", &B::isgrounded)
      .field("rand", &B::rand)
      .field("move_horizontal", &B::move_horizontal, engine::Transient)
      .field("move_vertical", &B::move_vertical, engine::Transient)
      .field("movement", &B::movement, engine::Transient)
      .field("camf", &B::camf, engine::Transient)
      .field("camr", &B::camr, engine::Transient)
      .field("pos", &B::pos, engine::Transient)
      .field("particle_for_collision", &B::particle_for_collision)
      .field("car_collision_audiosource", &B::car_collision_audiosource, engine::Required)
      .field("car_collide_sound", &B::car_collide_sound)
      .field("collect_money_sound", &B::collect_money_sound)
      .field("energy_boost_sound", &B::energy_boost_sound)
      .field("audio_loop_gether_energy", &B::audio_loop_gether_energy)
      .field("gaining_energy_particle", &B::gaining_energy_particle)
      .field("flare_force_particle", &B::flare_force_particle)
      .field("football_force_tutorial_guidence", &B::football_force_tutorial_guidence)
      .field("getting_score", &B::getting_score);
}

void third_person_robot_ball::Start() {
  body_ = GetComponent<engine::Rigidbody>();
  hit_time = 1.0f;
}

void third_person_robot_ball::FixedUpdate() {
  engine::Rigidbody& body = *body_;
  // The return leaves hitnow and hit_time as they are, so a charge begun before the pause goes on
  // or fires after it; the rolling speed is not restored.
  if (Pause_functionality::pause) {
    body.set_velocity(Vector3());
    return;
  }
  const float dt = world().time.deltaTime;
  engine::InputService& in = engine::InputOf(world());
  move_horizontal = in.GetAxis("Horizontal");
  move_vertical = in.GetAxis("Vertical");
  camf = Flattened(Cam->forward());
  camr = Flattened(Cam->right());
  movement = Vector3(move_horizontal, 0.0f, move_vertical);

  // With speed 100, a 0.02 s step and the stick fully forward this is 10 * 100 * 0.02 = 20 along
  // camf.
  pos = (camf * move_vertical + camr * move_horizontal) * (kPushScale * speed * dt);
  // Replaces the push rather than adding to it, so forward and backward input count for nothing
  // here; a full sideways stick gives 70 whatever the step length.
  if (body.velocity().magnitude() >= kSteerOnlySpeed) pos = camr * move_horizontal * kSteerForce;
  body.AddForce(pos);

  const Vector3 here = transform().position();
  // The ray starts 0.3 above the object's position and is 1.0 long, so it reaches 0.7 below it.
  isgrounded = engine::Physics::Raycast(world(), here + Vector3::up() * kGroundProbeLift,
                                        Vector3::down(), kGroundProbeLength, layer)
                   .has_value();
  if (in.GetKeyDown("space") && isgrounded) {
    // Only y is replaced, so the rolling speed survives the jump.
    Vector3 v = body.velocity();
    v.y = kJumpSpeed;
    body.set_velocity(v);
  }

  if (engine::Touch_joystick_optimise::action_joystick_touch) {
    if (Tutorial_ingame::tutorial_mode && Shown(football_force_tutorial_guidence)) {
      // Hidden at once, so that later held steps skip this branch and do not advance the tutorial
      // again.
      football_force_tutorial_guidence->SetActive(false);
      if (Tutorial_ingame::tutorial_ingame_script)
        Tutorial_ingame::tutorial_ingame_script->next_tutorial(5.0f);
    }
    hitnow = true;
    const float spin = static_cast<float>(rand + 1);
    transform().Rotate(Vector3(spin, spin, spin));
    hit_time -= dt;
    Show(gaining_energy_particle, true);
    Show(audio_loop_gether_energy, true);
    // Recomputed on each held step: after 0.4 s hit_time is 0.6 and the factor 120. The release
    // uses the last value set here.
    force = hit_time <= 0.0f ? kFullCharge : kShortCharge;
  } else if (hitnow) {
    Show(audio_loop_gether_energy, false);
    car_collision_audiosource->PlayOneShot(energy_boost_sound);
    // Cleared first so that earlier rolling does not bend the dash.
    body.set_velocity(Vector3());
    const Player_Tps_Controller* player = Player_Tps_Controller::tps_controller.get();
    // The offset is not normalized, so distance counts: a crosshair 10 units away gives 1200 at
    // factor 120 and 2200 at 220.
    if (player && player->crosshair)
      body.AddForce((player->crosshair->transform().position() - here) * static_cast<float>(force));
    Vector3 v = body.velocity();
    v.y = kDashLift;
    body.set_velocity(v);
    hitnow = false;
    Show(gaining_energy_particle, false);
    Show(flare_force_particle, true);
    hit_time = 1.0f;
    rand = kRestSpin;
  }
}

void third_person_robot_ball::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.collider && collision.collider->CompareTag("props")) {
    engine::GameObject& prop = collision.collider->gameObject();
    prop.transform().SetParent(nullptr, true);
    if (auto* prop_body = prop.GetComponent<engine::Rigidbody>()) prop_body->isKinematic = false;
    if (particle_for_collision) particle_for_collision->Play();
    car_collision_audiosource->PlayOneShot(car_collide_sound);
  }
  // Outside the props test, so a dash's flare ends on whatever the ball hits next.
  Show(flare_force_particle, false);
}

void third_person_robot_ball::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Money")) return;
  engine::GameObject& pickup = other.gameObject();
  // The ball and its sensor both report the same pickup; it pays once.
  if (!pickup.activeSelf()) return;
  // Comes before the payment because the activeSelf test above is what turns the second report
  // away.
  pickup.SetActive(false);
  car_collision_audiosource->PlayOneShot(collect_money_sound);
  if (Player_Tps_Controller* player = Player_Tps_Controller::tps_controller.get()) {
    getting_score =
        Save_Playerpref::Add_to_balance(Enum_save_var::score, player->how_much_person_can_pay);
    // The character is hidden while the ball rolls, so the ball runs its pop-up.
    StartCoroutine(player->money_informer_iterator());
    player->show_score_or_money();
  }
  world().Destroy(&pickup);
}
