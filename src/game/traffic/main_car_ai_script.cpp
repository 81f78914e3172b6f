/*
 * Drives one car through its life: Start gathers its parts, draws a driver and saves its settings,
 * and OnEnable restores it to new each time it is placed from the pool. LateUpdate then runs once
 * per frame: pause, damage and tyre count first, then one driving mode, chosen in the order
 * player, mission or scenery, police, traffic. The player, scenery and traffic modes end in
 * ForceModel, which turns inputX and inputY into forces and rotation. `check_player` says who
 * drives, while `once` remembers that the player's settings are loaded and have to be swapped
 * back. The brake and horn operations are called from outside and act through `isbrake`.
 */
#include "game/traffic/main_car_ai_script.h"

#include <algorithm>
#include <cmath>

#include "engine/core/layers.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/reflect/statics.h"
#include "game/health/generic_health_system.h"
#include "game/player/player_tps_controller.h"
#include "game/population/enemy_subscribe.h"
#include "game/traffic/path_maker.h"
#include "game/ui/pause_functionality.h"
#include "game/ui/widgets.h"

BOROUGH_REGISTER(main_car_ai_script);
BOROUGH_STATIC(main_car_ai_script, radius_to_destroy_vehicle);

using widgets::Show;

namespace {

constexpr float kNodeReach = 3.0f;  // a node this close counts as reached
constexpr float kDrivePerHorsepower = 400.0f;
constexpr float kPressPerSpeed = -250.0f;  // a plain force: not scaled by the frame time
constexpr float kGripPerSlide = -140.0f;
constexpr float kDownForcePerSpeed = -5000.0f;
constexpr float kTurnLimitPerSpeed = 0.2f;  // a standing car cannot turn
constexpr float kLaneSteeringRate = 0.2f;
constexpr float kPlayerSteeringScale = 0.03f;
// From the centre to full lock takes a third of a second.
constexpr float kPlayerAxisRate = 3.0f;  // per second
constexpr float kPlayerSeatTriggerRadius = 3.0f;
// A car blocked from second 0 sounds its horn at 1 and 6, then at 18 and 23, and so on until the
// brake is released.
constexpr float kHornFirstDelay = 1.0f;
constexpr float kHornSecondDelay = 5.0f;
constexpr float kHornRepeatDelay = 12.0f;

// Gives null for a missing object as well as for one without a sphere, so callers need a single
// check.
engine::SphereCollider* Sphere(const engine::Ref<engine::GameObject>& go) {
  return go ? go->GetComponent<engine::SphereCollider>() : nullptr;
}

}  // namespace

// The names given to `op` are the strings that Invoke and IsInvoking use for the delayed steps;
// rename both together.
void main_car_ai_script::Describe(engine::TypeInfo<main_car_ai_script>& t) {
  using C = main_car_ai_script;
  constexpr int kRun = engine::Transient;
  t.field("mission_car", &C::mission_car)
      .field("environment_car", &C::environment_car)
      .field("police_car", &C::police_car)
      .field("horsepower", &C::horsepower)
      .field("steering", &C::steering)
      .field("tireGrip", &C::tireGrip)
      .field("player_horse_power", &C::player_horse_power)
      .field("player_steering", &C::player_steering)
      .field("player_tire_grip", &C::player_tire_grip)
      .field("Sensor_collider", &C::Sensor_collider)
      .field("main_body_collider", &C::main_body_collider)
      .field("center_of_mass", &C::center_of_mass)
      .field("car_audio_source", &C::car_audio_source)
      .field("car_collision_audiosource", &C::car_collision_audiosource)
      .field("car_horn", &C::car_horn)
      .field("car_collide_sound", &C::car_collide_sound)
      .field("human_collide_sound", &C::human_collide_sound)
      .field("car_Trigger", &C::car_Trigger)
      .field("car_sit_transform", &C::car_sit_transform)
      .field("car_door", &C::car_door)
      .field("Drivers", &C::Drivers)
      .field("target", &C::target)
      .field("Body", &C::Body)
      .field("Wheel_Meshes", &C::Wheel_Meshes)
      .field("Wheel_Colliders", &C::Wheel_Colliders)
      .field("Exploded_objects_parent", &C::Exploded_objects_parent)
      .field("all_exploding_objects", &C::all_exploding_objects)
      .field("car_health_down_smoke", &C::car_health_down_smoke)
      .field("collision_particle", &C::collision_particle)
      .field("tag_must", &C::tag_must)
      .field("path_ref", &C::path_ref)
      .field("currentnode", &C::currentnode)
      .field("path", &C::path, kRun)
      .field("next_node", &C::next_node, kRun)
      .field("isbrake", &C::isbrake, kRun)
      .field("check_player", &C::check_player, kRun)
      .field("once", &C::once, kRun)
      .field("inputY", &C::inputY, kRun)
      .field("inputX", &C::inputX, kRun)
      .field("car_speed_axis", &C::car_speed_axis, kRun)
      .field("xVel", &C::xVel, kRun)
      .field("zVel", &C::zVel, kRun)
      .field("touchLB", &C::touchLB, kRun)
      .field("touchLF", &C::touchLF, kRun)
      .field("touchRB", &C::touchRB, kRun)
      .field("touchRF", &C::touchRF, kRun)
      .field("tiresOnGround", &C::tiresOnGround, kRun)
      .field("FtiresOnGround", &C::FtiresOnGround, kRun)
      .field("BtiresOnGround", &C::BtiresOnGround, kRun)
      .field("horsepower_save", &C::horsepower_save, kRun)
      .field("steering_save", &C::steering_save, kRun)
      .field("tiregrip_save", &C::tiregrip_save, kRun)
      .field("car_trigger_radius", &C::car_trigger_radius, kRun)
      .field("police_idle_pos", &C::police_idle_pos, kRun)
      .field("Driver", &C::Driver, kRun)
      .field("Player_Driver", &C::Player_Driver, kRun)
      .field("driver_enemy_subscribe_script", &C::driver_enemy_subscribe_script, kRun)
      .field("driver_anim", &C::driver_anim, kRun)
      .field("driver_rigid", &C::driver_rigid, kRun)
      .field("driver_capsule", &C::driver_capsule, kRun)
      .field("driver_agent", &C::driver_agent, kRun)
      .field("driver_health_system", &C::driver_health_system, kRun)
      .field("rand_numb_generator_for_driver", &C::rand_numb_generator_for_driver, kRun)
      .field("car_rigidbody", &C::car_rigidbody, kRun)
      .field("cam", &C::cam, kRun)
      .field("start_method_has_passed", &C::start_method_has_passed, kRun)
      .field("pause_once", &C::pause_once, kRun)
      .field("Car_health", &C::Car_health)
      .field("car_health_smoke_bool", &C::car_health_smoke_bool, kRun)
      .field("explode_once", &C::explode_once)
      .field("def_pos_for_exploded_objects", &C::def_pos_for_exploded_objects, kRun)
      .field("rigid_for_exploded_objects", &C::rigid_for_exploded_objects, kRun)
      .field("particle_for_collision", &C::particle_for_collision, kRun)
      .field("not_more_police", &C::not_more_police, kRun)
      .field("police_distance_measure_sqrt", &C::police_distance_measure_sqrt, kRun)
      .field("blast_surrounding", &C::blast_surrounding, kRun)
      .field("point_hit", &C::point_hit, kRun)
      .field("rot", &C::rot, kRun)
      .field("pos", &C::pos, kRun)
      .op("BrakeApply", &C::BrakeApply)
      .op("No_Brake", &C::No_Brake)
      .op("BrakeApply_whenplayergetoutofcar", &C::BrakeApply_whenplayergetoutofcar)
      .op("Explode", &C::Explode)
      .op("after_blast", &C::after_blast)
      .op("clean_up_after_blast", &C::clean_up_after_blast)
      .op("Horn_first_step", &C::Horn_first_step)
      .op("Horn_second_step", &C::Horn_second_step);
}

// ----- start-up and re-activation -----

void main_car_ai_script::Start() {
  car_rigidbody = GetComponent<engine::Rigidbody>();
  // The marker's local position is passed on unchanged, so it has to hang directly under the car
  // to mean the intended point.
  if (car_rigidbody && center_of_mass)
    car_rigidbody->set_centerOfMass(center_of_mass->transform().localPosition());
  if (collision_particle && collision_particle->transform().childCount() > 0)
    particle_for_collision = collision_particle->transform()
                                 .GetChild(0)
                                 ->gameObject()
                                 .GetComponent<engine::ParticleSystem>();
  cam = engine::Camera::main(world());
  // From here on OnEnable does its work. Before this the driver and the cached components do not
  // exist yet, so an earlier activation is ignored.
  start_method_has_passed = true;
  scene_mission_car_ = mission_car;

  const bool five_star = gameObject().CompareTag("Five_Star");
  if (five_star) {
    if (target) FaceTowards(target->position());
  } else if (!mission_car && !environment_car) {
    // Start carries on after this call, so a pooled car still gets its driver, radius and saved
    // settings before it is first placed.
    gameObject().SetActive(false);  // waits in the pool until placed
  }

  // Kept because PlayerDrivingFrame changes the radius and TrafficFrame has to put it back.
  if (engine::SphereCollider* sphere = Sphere(car_Trigger)) car_trigger_radius = sphere->radius;
  if (car_Trigger && car_Trigger->transform().childCount() > 1)
    police_idle_pos = car_Trigger->transform().GetChild(1);

  def_pos_for_exploded_objects.clear();
  rigid_for_exploded_objects.clear();
  for (const auto& part : all_exploding_objects) {
    // An empty part still gets an entry in both lists, so that index i means the same part in all
    // three.
    def_pos_for_exploded_objects.push_back(part ? part->transform().localPosition()
                                                : engine::Vector3());
    rigid_for_exploded_objects.emplace_back(part ? part->GetComponent<engine::Rigidbody>()
                                                 : nullptr);
  }

  DrawDriver();

  // PlayerDrivingFrame overwrites these three settings; the copies let TrafficFrame restore them
  // once the player has left.
  horsepower_save = horsepower;
  steering_save = steering;
  tiregrip_save = tireGrip;
  inputY = xVel = zVel = 0.0f;
}

// The last of several templates is never drawn: the draw excludes it.
void main_car_ai_script::DrawDriver() {
  const int32_t n = static_cast<int32_t>(Drivers.size());
  // The draw comes before the early return, so the index is set even for a car that gets no
  // driver.
  rand_numb_generator_for_driver = n > 1 ? world().random.Range(0, n - 1) : 0;
  // Scenery cars stay without a driver; `Driver` remains null and OnEnable then skips the seating.
  if (n == 0 || environment_car) return;
  const engine::GameObject* original =
      Drivers[static_cast<size_t>(rand_numb_generator_for_driver)].get();
  if (!original) return;
  const engine::Transform* seat =
      car_sit_transform ? &car_sit_transform->transform() : &transform();
  engine::GameObject* copy = world().Instantiate(*original, seat->position(), seat->rotation());
  Driver = copy;
  // The components are looked up once and reused at every seating. Any of them may be null, and
  // SeatDriver tests each one.
  driver_enemy_subscribe_script = copy->GetComponent<EnemySubscribe>();
  driver_anim = copy->GetComponent<engine::Animator>();
  driver_rigid = copy->GetComponent<engine::Rigidbody>();
  driver_capsule = copy->GetComponent<engine::CapsuleCollider>();
  driver_agent = copy->GetComponent<engine::NavMeshAgent>();
  driver_health_system = copy->GetComponent<Generic_Health_System>();
  if (gameObject().CompareTag("Five_Star")) {
    // This car is not seated by a later placement, so its driver is put in the seat and shown at
    // once.
    if (car_sit_transform) {
      copy->transform().SetPositionAndRotation(seat->position(), seat->rotation());
      copy->transform().SetParent(&car_sit_transform->transform());
    }
    copy->SetActive(true);
    if (main_body_collider)
      main_body_collider->set_layer(engine::LayerMask::NameToLayer("five_star_cop"));
  } else {
    copy->SetActive(false);  // the car's placement seats it
  }
}

// Undoes what an explosion left behind: the body moves again, the whole car replaces its parts,
// and smoke and explosion are armed once more. It relies on Start having run.
void main_car_ai_script::OnEnable() {
  if (!start_method_has_passed) return;
  Car_health = 100.0f;
  if (car_rigidbody) car_rigidbody->isKinematic = false;
  Show(Exploded_objects_parent, false);
  Show(Body, true);
  Show(Wheel_Meshes, true);
  Show(Wheel_Colliders, true);
  car_health_smoke_bool = true;
  explode_once = true;
  // Cleared before the driver is seated, so a car last used by the player comes back as an
  // ordinary one.
  check_player = false;

  if (Driver) SeatDriver();
  isbrake = false;

  if (environment_car) return;
  // Police cars follow no lane, so they leave before the path lookup and need no `path_ref`.
  if (police_car) {
    Show(Sensor_collider, false);
    if (main_body_collider)
      main_body_collider->set_layer(engine::LayerMask::NameToLayer("five_star_cop"));
    return;
  }
  // Looked up at every activation, because the lane may differ from one placement to the next.
  path = path_ref ? path_ref->gameObject().GetComponent<Path_maker>() : nullptr;
  if (!path) {
    // Warns at most once per car, and not for mission cars, which do not follow a lane.
    if (!warned_no_path_ && !mission_car)
      engine::Log::Warningf("main_car_ai_script on {}: no lane (path_ref) to follow; the car waits",
                            gameObject().path());
    warned_no_path_ = true;
    return;
  }
  // A car placed on its current node would get no direction from it, so it is turned towards the
  // one after. A negative index leaves the rotation alone.
  const int32_t after = path->NextNode(currentnode);
  if (after >= 0)
    if (engine::Transform* node = path->optimized_list_of_nodes[static_cast<size_t>(after)].get())
      FaceTowards(node->position());
}

// Expects `Driver` to be set; the caller checks it. `types_of_ai` is in place before activation,
// so code run by SetActive already sees it, and the action is set afterwards so that it replaces
// whatever activation may have chosen.
void main_car_ai_script::SeatDriver() {
  engine::GameObject* driver = Driver.get();
  if (car_sit_transform) {
    engine::Transform& seat = car_sit_transform->transform();
    driver->transform().SetPositionAndRotation(seat.position(), seat.rotation());
    driver->transform().SetParent(&seat);
  }
  if (auto* person = driver_enemy_subscribe_script.get())
    person->types_of_ai = AI_Types::Sit_in_car;
  driver->SetActive(true);
  if (auto* person = driver_enemy_subscribe_script.get())
    person->ai_behaviour_action = AI_Behaviour_Actions::Sit_Car;
  if (driver_anim) driver_anim->SetBool("Sit_Idle_In_Car", true);
  // Body, capsule and agent are all switched off, or physics and navigation would pull the driver
  // out of the moving seat.
  if (driver_rigid) driver_rigid->isKinematic = true;
  if (driver_capsule) driver_capsule->set_enabled(false);
  if (driver_agent) driver_agent->set_enabled(false);
  if (driver_health_system) driver_health_system->health = 100;
}

// Turns the car about the vertical only: the height difference is dropped, so a node up a slope
// does not tip the nose. Any pitch or roll the car had is lost too.
void main_car_ai_script::FaceTowards(const engine::Vector3& point) {
  engine::Vector3 d = point - transform().position();
  d.y = 0.0f;
  // A point straight above or below, within 0.0001 units sideways, has no direction to normalise;
  // the car keeps its heading.
  if (d.sqrMagnitude() <= 1e-8f) return;
  transform().set_rotation(engine::Quaternion::LookRotation(d.normalized()));
}

// ----- the operations -----

// One waiting horn per car: a blocker with two colliders (the player's body and its trigger)
// enters twice, and a second sequence would sound every horn twice at once.
void main_car_ai_script::BrakeApply() {
  if (check_player) return;
  isbrake = true;
  if (!IsInvoking("Horn_first_step") && !IsInvoking("Horn_second_step"))
    Invoke("Horn_first_step", kHornFirstDelay);
}

// A car the player has pressed drive for keeps the boarding's hold: the player walking round
// from in front of it to its door leaves the sensor, and the car would drive off from the player.
void main_car_ai_script::No_Brake() {
  if (check_player) return;
  const Player_Tps_Controller* player = Player_Tps_Controller::tps_controller.get();
  if (player && player->Drive && player->car_ai_get_components.get() == this) return;
  isbrake = false;
}

// Holds the car without starting the horn. The caller must clear `check_player` first, or the call
// does nothing; the pitch goes back to 1 because driving had shifted it.
void main_car_ai_script::BrakeApply_whenplayergetoutofcar() {
  if (check_player) return;
  isbrake = true;
  if (car_audio_source) car_audio_source->pitch = 1.0f;
}

void main_car_ai_script::Horn_first_step() {
  // Returning here ends the chain, as nothing else queues the next horn until BrakeApply is called
  // again. Releasing the brake therefore needs no cancelling.
  if (check_player || !isbrake || !car_audio_source || !car_audio_source->enabled() ||
      !gameObject().activeInHierarchy())
    return;
  car_audio_source->PlayOneShot(car_horn);
  Invoke("Horn_second_step", kHornSecondDelay);
}

void main_car_ai_script::Horn_second_step() {
  // The brake is tested when the horn is due, not when it was queued. Released at second 2 and
  // pressed again at 4, the step waiting for second 6 still sounds.
  if (!isbrake || check_player) return;
  if (car_audio_source) car_audio_source->PlayOneShot(car_horn);
  Invoke("Horn_first_step", kHornRepeatDelay);
}

// ----- the per-frame step -----

void main_car_ai_script::LateUpdate() {
  // A paused frame does nothing more, so damage, steering and forces all stand still.
  if (Paused()) return;
  DamageCheck();
  // Has to come before the driving modes, since ForceModel chooses its forces by these counts.
  CountTyres();
  if (check_player) {
    PlayerDrivingFrame();
    return;
  }
  if (mission_car || environment_car) {
    // These cars get no throttle here, but still need ForceModel for grip, down force and falling.
    inputY = 0.0f;
    ForceModel();
  } else if (police_car) {
    PoliceStep();
  } else {
    TrafficFrame();
  }
}

// Returns true when the frame must be skipped. `pause_once` limits the release to the first frame
// after a pause; clearing isKinematic in every frame would undo the hold Explode puts on a wreck.
bool main_car_ai_script::Paused() {
  if (Pause_functionality::pause) {
    if (car_rigidbody) car_rigidbody->isKinematic = true;
    pause_once = true;
    return true;
  }
  if (pause_once) {
    if (car_rigidbody) car_rigidbody->isKinematic = false;
    pause_once = false;
  }
  return false;
}

// Adds up the four touch flags. With both front tyres and one rear tyre down the counts are 2, 1
// and 3, and ForceModel then treats the car as not fully grounded.
void main_car_ai_script::CountTyres() {
  FtiresOnGround = static_cast<int32_t>(touchLF) + static_cast<int32_t>(touchRF);
  BtiresOnGround = static_cast<int32_t>(touchLB) + static_cast<int32_t>(touchRB);
  tiresOnGround = FtiresOnGround + BtiresOnGround;
}

void main_car_ai_script::SetTriggerRadius(float radius) {
  if (engine::SphereCollider* sphere = Sphere(car_Trigger)) sphere->radius = radius;
}

void main_car_ai_script::PlayerDrivingFrame() {
  // Runs in the first frame with the player at the wheel; TrafficFrame clears `once`, so a later
  // boarding runs it again.
  if (!once) {
    SetTriggerRadius(kPlayerSeatTriggerRadius);
    horsepower = player_horse_power;
    steering = player_steering;
    tireGrip = player_tire_grip;
    if (environment_car) {
      // A scenery car may be carried by a parent object, so it is detached and its body released
      // before it can be driven.
      transform().SetParent(nullptr);
      if (car_rigidbody) car_rigidbody->isKinematic = false;
    }
    if (police_car && main_body_collider)
      main_body_collider->set_layer(engine::LayerMask::NameToLayer("Enemy"));
    // Emptied first, so that a seat without an active child does not leave the previous player
    // here. Blast uses this to spare the player driving the car.
    Player_Driver.reset();
    if (car_sit_transform)
      for (engine::Transform* child : car_sit_transform->transform().children())
        if (child->gameObject().activeSelf()) {
          Player_Driver = &child->gameObject();
          break;
        }
    once = true;
  }
  PlayerButtons();
  ForceModel();
  // Uses the zVel that ForceModel has just measured. At 20 forward with a power of 40 the pitch is
  // 1.5, and in reverse it falls below 1. A power of zero would divide by zero.
  if (car_audio_source && player_horse_power != 0.0f)
    car_audio_source->pitch = zVel / player_horse_power + 1.0f;
}

void main_car_ai_script::PlayerButtons() {
  const engine::InputService& in = engine::InputOf(world());
  // "Race" wins when both pedals are held; with neither the car coasts.
  inputY = in.GetButton("Race") ? 1.0f : in.GetButton("Brake") ? -1.0f : 0.0f;
  const float dt = world().time.deltaTime;
  const bool left = in.GetButton("Left");
  const bool right = in.GetButton("Right");
  if (left) {
    // The limit is tested before the step, so the axis can pass it by one step: at 60 frames per
    // second a step is 0.05, and -0.98 becomes -1.03. Going straight from right to left runs back
    // through zero, without a jump.
    if (car_speed_axis > -1.0f) car_speed_axis -= kPlayerAxisRate * dt;
  } else if (right) {
    if (car_speed_axis < 1.0f) car_speed_axis += kPlayerAxisRate * dt;
  } else {
    // Letting go centres the steering at once instead of easing back.
    car_speed_axis = 0.0f;
    inputX = 0.0f;
    return;
  }
  // A full axis with a steering of 10 gives 0.3. ForceModel multiplies by steering again, so below
  // its limit the turn grows with the square of that setting.
  inputX = car_speed_axis * steering * kPlayerSteeringScale;
}

void main_car_ai_script::TrafficFrame() {
  // The player drove last, so the car's own settings and trigger size come back before any force
  // is worked out.
  if (once) {
    horsepower = horsepower_save;
    steering = steering_save;
    tireGrip = tiregrip_save;
    SetTriggerRadius(car_trigger_radius);
  }
  once = false;
  engine::Transform* node = CurrentNode();
  // Traffic is either at full throttle or at none; without a node it stays at none.
  inputY = isbrake || !node ? 0.0f : 1.0f;
  if (node) {
    WaypointStep();
    if (!gameObject().activeSelf()) return;  // despawned
    // The node is fetched again because WaypointStep may have moved on to the next one, and
    // steering should already aim there.
    if ((node = CurrentNode())) SteeringStep(node->position());
  }
  ForceModel();
}

// Gives null without a lane, for an empty lane or for an empty node entry. It also writes the
// wrapped index back to `currentnode`.
engine::Transform* main_car_ai_script::CurrentNode() {
  Path_maker* lane = path.get();
  if (!lane || lane->node_count() == 0) return nullptr;
  const int32_t n = lane->node_count();
  // The second addition handles negative values, as % keeps the sign: with 5 nodes, 7 becomes 2
  // and -1 becomes 4.
  if (currentnode < 0 || currentnode >= n) currentnode = ((currentnode % n) + n) % n;
  return lane->optimized_list_of_nodes[static_cast<size_t>(currentnode)].get();
}

// Advances along the lane, then sends the car back to the pool when it is too far from the camera.
// Callers must check activeSelf afterwards. `path` is not tested here because a node from
// CurrentNode implies one.
void main_car_ai_script::WaypointStep() {
  const engine::Vector3 here = transform().position();
  if (engine::Transform* node = CurrentNode();
      node && engine::Vector3::Distance(here, node->position()) < kNodeReach) {
    const int32_t next = path->NextNode(currentnode);
    // `next_node` only ever follows a step forward; when the lane leads back to a lower index it
    // keeps its value.
    if (next > currentnode) next_node = next;
    currentnode = next;
  }
  // Without a main camera there is no distance to judge by, so the car stays.
  if (cam && engine::Vector3::Distance(here, cam->transform().position()) >
                 static_cast<float>(radius_to_destroy_vehicle))
    gameObject().SetActive(false);  // back to the pool
}

void main_car_ai_script::SteeringStep(const engine::Vector3& toward) {
  // In the car's own space x is sideways, so x over the distance is the sine of the bearing. A
  // node at (3, 0, 4) gives 0.6 to the right, one straight ahead gives 0.
  const engine::Vector3 r = transform().InverseTransformPoint(toward);
  const float length = r.magnitude();
  if (length <= 0.0f) return;
  // The last argument is the share of the way to go: steering 10 at a frame time of 0.02 gives
  // 0.04, so the wheel eases towards the node.
  inputX = engine::Mathf::SmoothStep(inputX, r.x / length,
                                     steering * kLaneSteeringRate * world().time.deltaTime);
}

void main_car_ai_script::ForceModel() {
  engine::Rigidbody* body = car_rigidbody.get();
  if (!body) return;
  engine::Transform& self = transform();
  const float dt = world().time.deltaTime;
  // In the car's own axes, x is the sideways slide and z the speed along the nose, negative in
  // reverse.
  const engine::Vector3 v = self.InverseTransformDirection(body->velocity());
  xVel = v.x;
  zVel = v.z;
  const float speed = std::fabs(zVel);

  // Forward throttle needs a front tyre on the ground; without one neither branch applies and no
  // drive force is added. The player's zero or reverse input always comes here. A coasting traffic
  // car with a rear tyre down goes to the branch below.
  if ((inputY > 0.0f && FtiresOnGround > 0) ||
      (inputY <= 0.0f && (BtiresOnGround == 0 || check_player))) {
    body->AddForce(self.forward() * (inputY * horsepower * kDrivePerHorsepower * dt));
  } else if (inputY <= 0.0f) {
    body->AddForce(self.up() * (speed * kPressPerSpeed));
  }

  if (tiresOnGround == 4) {
    // Pushes against the slide: drifting right at 2 with a tireGrip of 1 and a frame time of 0.02
    // gives -5.6 along the right axis.
    body->AddForce(self.right() * (xVel * tireGrip * kGripPerSlide * dt));
    // Grows with speed to hold the car on the road: 10 units per second at a frame time of 0.02
    // gives 1000 downwards.
    body->AddForce(self.up() * (speed * kDownForcePerSpeed * dt));
  } else {
    body->AddForce(self.up() * -dt);
    // With any tyre off the ground the car gets its weight as an additional force, so it comes
    // down sooner.
    body->AddForce(engine::Physics::gravity(world()) * body->mass);
  }

  // The turn is capped by speed: at 0.1 units per second the limit is 0.02, so a wanted 0.06 is
  // cut to 0.02 and the car turns 0.04 degrees this frame.
  const float limit = speed * kTurnLimitPerSpeed;
  const float s = std::clamp(inputX * dt * steering, -limit, limit);
  engine::Vector3 spin = body->angularVelocity();
  // Yaw from physics is removed so that only the rotation below changes the heading; pitch and
  // roll stay with the simulation.
  spin.y = 0.0f;
  body->set_angularVelocity(spin);
  // Rolling backwards swaps the sign, as a car in reverse swings the other way for the same wheel
  // position.
  self.Rotate(engine::Vector3::up(), zVel < 0.0f ? -2.0f * s : 2.0f * s);
}
