#include "app/autopilot_driving.h"

#include <cmath>
#include <string_view>

#include "app/hud_lookup.h"
#include "app/ui_bridge.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/camera.h"
#include "engine/physics/rigidbody.h"
#include "game/player/player_tps_controller.h"
#include "game/traffic/main_car_ai_script.h"
#include "game/traffic/path_maker.h"

namespace app {

namespace {

constexpr float kLookTurn = 1.5f;       // degrees per frame per unit of "Mouse X" (the rig's)
constexpr float kStanding = 1.5f;       // metres per second: a car this slow can be walked to
constexpr float kDrivenOff = 4.0f;      // a car faster than this while walked to has gone
constexpr float kNodeReached = 7.0f;    // metres: the next node of the lane is steered for
constexpr float kCruise = 11.0f;        // metres per second held on the straight
constexpr float kCornerSpeed = 6.0f;    // slower than this into a sharp turn
constexpr float kSteerDeadband = 3.0f;  // degrees
constexpr int kApproachFrames = 60 * 120;
constexpr int kReplanFrames = 120;      // the walk's path is asked anew this often
constexpr float kCornerReached = 1.0f;  // metres: the next corner of the path is walked to
constexpr int kBoardFrames = 60 * 12;
constexpr int kLeaveFrames = 60 * 8;
constexpr int kTapGap = 10;
constexpr int kNoProgressFrames = 60 * 8;
constexpr int kStuckDriveFrames = 60 * 6;  // a drive that gets nowhere for this long stops  // a
                                           // walk that gets no closer for this long gives up

const char* const kDriveButtons[] = {"Gameplay/Drive", "Gameplay/DriveMission",
                                     "Gameplay/DrivePolice", "Gameplay/DriveFire",
                                     "Gameplay/DriveTaxi"};

// A job car's instruction panel, shown after boarding while a job may start; its OK hands the
// exit button back.
const char* const kJobInstructions[] = {"AmbulanceInstruction/Close", "CopInstruction/Close",
                                        "FirefighterInstruction/Close", "TaxiInstruction/Close"};

bool Shown(const engine::GameObject* go) {
  return go && go->activeInHierarchy();
}

float Bearing(const engine::Vector3& d) {
  return engine::Mathf::Repeat(std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg, 360.0f);
}

float Speed(const main_car_ai_script& car) {
  const engine::Rigidbody* body = car.GetComponent<engine::Rigidbody>();
  return body ? body->velocity().magnitude() : 0.0f;
}

// A car the player may take: whole, not a chasing police car, not already the player's.
bool Takeable(const main_car_ai_script& car) {
  return car.gameObject().activeInHierarchy() && car.explode_once && !car.police_car &&
         !car.check_player && car.car_Trigger && !car.car_Trigger->tag().empty() &&
         car.car_Trigger->tag() != "Untagged";
}

engine::Transform* DoorPoint(const main_car_ai_script& car) {
  if (!car.car_Trigger || car.car_Trigger->transform().childCount() < 2) return nullptr;
  return car.car_Trigger->transform().GetChild(1);
}

}  // namespace

DrivingHand::DrivingHand(uint32_t seed) : random_(seed ^ 0x2545f491u) {
  next_visit_ = random_.Range(first_from, first_to);
}

bool DrivingHand::Busy() {
  const Player_Tps_Controller* p = Player_Tps_Controller::tps_controller.get();
  return p && p->Drive;
}

bool DrivingHand::Due(engine::World& world, int frame, bool now) {
  if (frame < next_visit_ && !now) return false;
  engine::GameObject* me = world.FindWithTag("Player");
  if (!me || Player_Tps_Controller::isflying || Player_Tps_Controller::robot_ball || Busy())
    return false;
  const engine::Vector3 at = me->transform().position();
  main_car_ai_script* best = nullptr;
  float best_d = reach * reach;
  for (main_car_ai_script* car : world.FindObjectsOfType<main_car_ai_script>(false)) {
    if (!Takeable(*car) || Speed(*car) > kStanding) continue;
    const float d = (car->transform().position() - at).sqrMagnitude();
    if (d < best_d) {
      best = car;
      best_d = d;
    }
  }
  car_ = best;
  return best != nullptr;
}

void DrivingHand::Begin(int frame) {
  visit_start_ = phase_start_ = frame;
  phase_ = Phase::Approach;
  wait_ = 0;
  over_ = false;
  lane_ = {};
  corners_.clear();
  corner_ = 0;
  planned_ = -kReplanFrames;
  closest_ = 1e9f;
  closest_frame_ = frame;
  metres_left_ = random_.Range(150.0f, 350.0f);
  next_visit_ = frame + random_.Range(gap_from, gap_to);
}

bool DrivingHand::Step(engine::World& world, int frame, InputState& s) {
  if (over_) return false;
  Player_Tps_Controller* player = Player_Tps_Controller::tps_controller.get();
  main_car_ai_script* car = car_.get();
  if (!player || !car) return false;
  // However the visit went, a player still seated is asked out before the autopilot moves on.
  if (frame - visit_start_ > longest_visit && phase_ != Phase::Leave) {
    if (!player->Drive) return false;
    phase_ = Phase::Stop;
  }
  if (wait_ > 0) {
    --wait_;
    return true;
  }
  switch (phase_) {
    case Phase::Approach:
      Approach(world, frame, s);
      break;
    case Phase::Board:
      // Hands off: the joystick would cancel the walk to the door.
      if (car->check_player && player->Drive) {
        phase_ = Phase::Drive;
        phase_start_ = frame;
        stuck_metres_ = metres_left_;
        stuck_frame_ = frame;
        last_ = car->transform().position();
        PickLane(world);
      } else if (!player->Drive || frame - phase_start_ > kBoardFrames) {
        return player->Drive ? (phase_ = Phase::Stop, true) : false;
      }
      break;
    case Phase::Drive:
      if (!player->Drive || !car->explode_once) return false;  // thrown out by a blast
      Drive(world, s);
      // A car held against something for a while is left where it stands.
      if (metres_left_ < stuck_metres_ - 2.0f) {
        stuck_metres_ = metres_left_;
        stuck_frame_ = frame;
      }
      if (metres_left_ <= 0.0f || frame - stuck_frame_ > kStuckDriveFrames) phase_ = Phase::Stop;
      break;
    case Phase::Stop:
      if (!player->Drive) return false;
      if (car->zVel > 0.5f) {
        s.buttons["Brake"] = true;
        break;
      }
      for (const char* ok : kJobInstructions)
        if (engine::GameObject* button = HudObject(world, ok); Shown(button)) {
          UiBridge::Click(*button);
          wait_ = kTapGap;
          return true;
        }
      if (engine::GameObject* exit = HudObject(world, "DriveUI/Exit"); Shown(exit)) {
        UiBridge::Click(*exit);
        phase_ = Phase::Leave;
        phase_start_ = frame;
        wait_ = kTapGap;
      } else if (frame - phase_start_ > kLeaveFrames) {
        return false;  // no exit offered (a job holds it): the job's own buttons end it
      }
      break;
    case Phase::Leave:
      if (!player->Drive || frame - phase_start_ > kLeaveFrames) return false;
      break;
  }
  return true;
}

void DrivingHand::Approach(engine::World& world, int frame, InputState& s) {
  // Any seat trigger met on the way will do: a passing car is held by the boarding.
  for (const char* path : kDriveButtons)
    if (engine::GameObject* button = HudObject(world, path); Shown(button)) {
      const Player_Tps_Controller* player = Player_Tps_Controller::tps_controller.get();
      main_car_ai_script* met =
          player && player->object_that_hit
              ? player->object_that_hit->GetComponentInParent<main_car_ai_script>()
              : nullptr;
      if (!met || !Takeable(*met) || Speed(*met) > kStanding) continue;  // driving past
      car_ = met;
      UiBridge::Click(*button);
      phase_ = Phase::Board;
      phase_start_ = frame;
      wait_ = kTapGap;
      return;
    }
  main_car_ai_script& car = *car_;
  if (!Takeable(car) || Speed(car) > kDrivenOff || frame - phase_start_ > kApproachFrames) {
    over_ = true;
    return;
  }
  engine::GameObject* me = world.FindWithTag("Player");
  engine::Camera* cam = engine::Camera::main(world);
  if (!me || !cam) return;
  const engine::Vector3 here = me->transform().position();
  // The door point first; from there the seat trigger is a step away.
  engine::Transform* door = DoorPoint(car);
  const engine::Vector3 goal = door ? door->position() : car.transform().position();
  if (frame - planned_ >= kReplanFrames || corner_ >= corners_.size()) {
    corners_ = engine::NavMesh::CalculatePath(world, here, goal).corners;
    corner_ = 0;
    planned_ = frame;
  }
  engine::Vector3 next = goal;
  while (corner_ < corners_.size()) {
    engine::Vector3 d = corners_[corner_] - here;
    d.y = 0.0f;
    if (d.magnitude() > kCornerReached) {
      next = corners_[corner_];
      break;
    }
    ++corner_;
  }
  engine::Vector3 to = next - here;
  to.y = 0.0f;
  engine::Vector3 left = goal - here;
  left.y = 0.0f;
  if (left.magnitude() < closest_ - 1.0f) {
    closest_ = left.magnitude();
    closest_frame_ = frame;
  } else if (frame - closest_frame_ > kNoProgressFrames) {
    over_ = true;
    return;
  }
  if (left.magnitude() < 1.0f) {
    to = car.transform().position() - here;
    to.y = 0.0f;
  }
  const float yaw = cam->transform().eulerAngles().y;
  const float off = engine::Mathf::DeltaAngle(yaw, Bearing(to));
  s.axes["Mouse X"] = engine::Mathf::Clamp(off / (kLookTurn * 4.0f), -1.0f, 1.0f);
  if (std::fabs(off) < 60.0f) {
    s.axes["Vertical"] = 1.0f;
    s.move_joystick = true;
    if (left.magnitude() > 8.0f) s.buttons["Run"] = true;
  }
}

// The lane whose node is nearest the car, from the first node ahead of it.
void DrivingHand::PickLane(engine::World& world) {
  lane_ = {};
  main_car_ai_script& car = *car_;
  const engine::Vector3 at = car.transform().position();
  float best = 1e12f;
  for (Path_maker* lane : world.FindObjectsOfType<Path_maker>(false)) {
    if (!lane->gameObject().name().starts_with("Drive_")) continue;
    const int n = lane->node_count();
    for (int i = 0; i < n; ++i) {
      engine::Transform* node = lane->optimized_list_of_nodes[static_cast<size_t>(i)].get();
      if (!node) continue;
      const float d = (node->position() - at).sqrMagnitude();
      if (d < best) {
        best = d;
        lane_ = lane;
        node_ = i;
      }
    }
  }
  if (Path_maker* lane = lane_.get()) {
    engine::Transform* node = lane->optimized_list_of_nodes[static_cast<size_t>(node_)].get();
    if (node && engine::Vector3::Dot(node->position() - at, car.transform().forward()) < 0.0f)
      node_ = lane->NextNode(node_);
  }
}

void DrivingHand::Drive(engine::World& world, InputState& s) {
  (void)world;
  main_car_ai_script& car = *car_;
  const engine::Vector3 now = car.transform().position();
  metres_left_ -= engine::Vector2(now.x - last_.x, now.z - last_.z).magnitude();
  last_ = now;
  Path_maker* lane = lane_.get();
  engine::Transform* node =
      lane && lane->node_count() > 0
          ? lane->optimized_list_of_nodes[static_cast<size_t>(node_ % lane->node_count())].get()
          : nullptr;
  if (!node) {
    s.buttons["Race"] = true;  // no lane: straight on
    return;
  }
  engine::Vector3 to = node->position() - now;
  to.y = 0.0f;
  if (to.magnitude() < kNodeReached) {
    node_ = lane->NextNode(node_);
    return;
  }
  const float off = engine::Mathf::DeltaAngle(car.transform().eulerAngles().y, Bearing(to));
  if (off > kSteerDeadband) s.buttons["Right"] = true;
  if (off < -kSteerDeadband) s.buttons["Left"] = true;
  const float speed = car.zVel;
  const bool sharp = std::fabs(off) > 40.0f;
  if (sharp && speed > kCornerSpeed)
    s.buttons["Brake"] = true;
  else if (speed < (sharp ? kCornerSpeed : kCruise))
    s.buttons["Race"] = true;
}

}  // namespace app
