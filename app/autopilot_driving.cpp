#include "app/autopilot_driving.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "app/hud_lookup.h"
#include "app/ui_bridge.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/camera.h"
#include "engine/physics/physics.h"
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
constexpr int kJobApproachFrames = 60 * 300;  // a job car may stand across the city
constexpr int kReplanFrames = 120;            // the walk's path is asked anew this often
constexpr float kCornerReached = 1.0f;        // metres: the next corner of the path is walked to
constexpr int kBoardFrames = 60 * 12;
constexpr int kLeaveFrames = 60 * 8;
constexpr int kTapGap = 10;
constexpr int kNoProgressFrames = 60 * 8;
constexpr int kStuckDriveFrames = 60 * 3;  // a drive that gets nowhere this long backs out
constexpr int kReverseFrames = 90;
constexpr int kMostReverses = 4;     // then the car is left where it stands
constexpr float kArrive = 3.0f;      // metres from the last point of the route
constexpr float kSlowing = 0.7f;     // metres per second of speed per metre still to go
constexpr float kAhead = 9.0f;       // metres: a car this far in front is waited for
constexpr float kSpotTaken = 6.0f;   // a parking place with a car this near is taken
constexpr float kShortest = 150.0f;  // metres: a free drive goes at least this far
constexpr float kLongest = 520.0f;
constexpr float kNearby = 40.0f;     // metres: a car standing this near is walked to at once
constexpr float kHailRange = 70.0f;  // metres to a driving car worth running in front of
constexpr float kRunSpeed = 5.0f;    // metres per second the player covers running
constexpr float kHailSpeed = 5.0f;   // a car rolling on slower than this is held by the tap
constexpr int kHailStageFrames = 60 * 15;
constexpr float kShootNearest = 19.0f;   // metres: outside the 15 m of a car's blast
constexpr float kShootFarthest = 28.0f;  // and well inside a pistol's reach from the camera
constexpr int kShootFrames = 60 * 20;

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

DrivingHand::DrivingHand(uint32_t seed)
    : random_(seed ^ 0x2545f491u), shoot_random_(seed ^ 0x5bd1e995u) {
  next_visit_ = random_.Range(first_from, first_to);
  next_shoot_ = -1;  // drawn at the first look, from the fields as then set
}

bool DrivingHand::Busy() {
  const Player_Tps_Controller* p = Player_Tps_Controller::tps_controller.get();
  return p && p->Drive;
}

void DrivingHand::SetGoal(const engine::Vector3& goal) {
  goal_ = goal;
}

void DrivingHand::ClearGoal() {
  goal_.reset();
}

void DrivingHand::Want(main_car_ai_script* car) {
  wanted_ = car;
}

const std::vector<engine::Vector3>& DrivingHand::parking(engine::World& world) {
  parking_.clear();
  if (engine::GameObject* spots = world.FindAnyNamed("ParkingSpots"))
    for (int k = 0; k < spots->transform().childCount(); ++k)
      parking_.push_back(spots->transform().GetChild(k)->position());
  return parking_;
}

bool DrivingHand::Due(engine::World& world, int frame, bool now) {
  if (next_shoot_ < 0) next_shoot_ = shoot_random_.Range(shoot_first_from, shoot_first_to);
  shoot_ = false;
  hail_ = false;
  const bool shoot_due = frame >= next_shoot_ && !goal_ && !wanted_;
  if (frame < next_visit_ && !now && !shoot_due) return false;
  engine::GameObject* me = world.FindWithTag("Player");
  if (!me || Player_Tps_Controller::isflying || Player_Tps_Controller::robot_ball || Busy())
    return false;
  const engine::Vector3 at = me->transform().position();
  if (shoot_due)
    if (main_car_ai_script* car = CarToShoot(world, at)) {
      car_ = car;
      shoot_ = true;
      return true;
    }
  if (frame < next_visit_ && !now) return false;
  if (main_car_ai_script* car = wanted_.get();
      car && Takeable(*car) && Speed(*car) <= kStanding &&
      (car->transform().position() - at).magnitude() < reach) {
    car_ = car;
    return true;
  }
  if (wanted_) return false;
  main_car_ai_script* best = nullptr;
  float best_d = reach * reach;
  for (main_car_ai_script* car : world.FindObjectsOfType<main_car_ai_script>(false)) {
    if (!Takeable(*car) || Speed(*car) > kStanding || (avoid && avoid(*car))) continue;
    const float d = (car->transform().position() - at).sqrMagnitude();
    if (d < best_d) {
      best = car;
      best_d = d;
    }
  }
  // A car standing a few steps away is taken; else one of the traffic passing near is stopped
  // rather than a long walk made to one standing far off.
  car_ = best;
  if (!best || best_d > kNearby * kNearby)
    if (main_car_ai_script* passing = CarToHail(world, at)) {
      car_ = passing;
      hail_ = true;
    }
  return car_.get() != nullptr;
}

main_car_ai_script* DrivingHand::CarToHail(engine::World& world, const engine::Vector3& at) {
  main_car_ai_script* best = nullptr;
  float best_d = kHailRange;
  for (main_car_ai_script* car : world.FindObjectsOfType<main_car_ai_script>(false)) {
    if (!Takeable(*car) || car->mission_car || car->environment_car || !car->path ||
        Speed(*car) < 2.0f || (avoid && avoid(*car)))
      continue;
    const float d = (car->transform().position() - at).magnitude();
    if (d < best_d) {
      best = car;
      best_d = d;
    }
  }
  if (!best) return nullptr;
  // The first node ahead that the player reaches well before the car.
  Path_maker& lane = *best->path;
  const int n = lane.node_count();
  if (n == 0) return nullptr;
  int k = best->currentnode % n;
  engine::Vector3 from = best->transform().position();
  float car_metres = 0.0f;
  for (int step = 0; step < 6; ++step, k = lane.NextNode(k)) {
    engine::Transform* node = lane.optimized_list_of_nodes[static_cast<size_t>(k)].get();
    if (!node) return nullptr;
    car_metres += (node->position() - from).magnitude();
    from = node->position();
    const float mine = (node->position() - at).magnitude();
    if (car_metres > 12.0f && mine / kRunSpeed + 1.5f < car_metres / 8.0f) {
      hail_at_ = node->position();
      return best;
    }
  }
  return nullptr;
}

void DrivingHand::BeginBoarding(main_car_ai_script& car, int frame) {
  const int next = next_visit_;
  hail_ = false;
  shoot_ = false;
  Begin(frame);
  next_visit_ = next;
  car_ = &car;
  board_only_ = true;
}

main_car_ai_script* DrivingHand::CarToShoot(engine::World& world, const engine::Vector3& at) {
  engine::Camera* cam = engine::Camera::main(world);
  if (!cam) return nullptr;
  const engine::Vector3 eye = cam->transform().position();
  const int walls = engine::LayerMask::GetMask({"Buildings", "Props"});
  main_car_ai_script* best = nullptr;
  float best_d = kShootFarthest;
  for (main_car_ai_script* car : world.FindObjectsOfType<main_car_ai_script>(false)) {
    // One of the traffic, which the pool places again: a parked car blown up is gone for good.
    if (!Takeable(*car) || car->mission_car || car->environment_car || !car->path ||
        car->car_Trigger->tag() != "car_sit_trigger" || (avoid && avoid(*car)))
      continue;
    const engine::Vector3 p = car->transform().position() + engine::Vector3::up() * 0.7f;
    const float d = (p - at).magnitude();
    if (d < kShootNearest || d >= best_d) continue;
    const engine::Vector3 los = p - eye;
    if (engine::Physics::Raycast(world, eye, los, los.magnitude(), walls,
                                 engine::QueryTriggerInteraction::Ignore))
      continue;  // a wall or a prop in the way
    best = car;
    best_d = d;
  }
  return best;
}

void DrivingHand::Shoot(engine::World& world, int frame, InputState& s) {
  main_car_ai_script& car = *car_;
  engine::GameObject* me = world.FindWithTag("Player");
  engine::Camera* cam = engine::Camera::main(world);
  const Player_Tps_Controller* player = Player_Tps_Controller::tps_controller.get();
  if (!car.explode_once || !me || !cam || !player || frame - phase_start_ > kShootFrames ||
      !car.gameObject().activeInHierarchy()) {
    over_ = true;  // blown up, or given up
    return;
  }
  const engine::Vector3 p = car.transform().position() + engine::Vector3::up() * 0.7f;
  const float d = (p - me->transform().position()).magnitude();
  if (d < kShootNearest - 2.0f || d > kShootFarthest + 10.0f) {
    over_ = true;  // come too near its blast, or driven out of reach
    return;
  }
  // The shot goes from the camera through the crosshair: that line is brought onto the car.
  const engine::Vector3 eye = cam->transform().position();
  engine::Vector3 now = cam->transform().forward();
  if (player->crosshair) {
    const engine::Vector3 c = player->crosshair->transform().position() - eye;
    if (c.sqrMagnitude() > 1e-6f) now = c;
  }
  const engine::Vector3 want = p - eye;
  auto pitch = [](const engine::Vector3& v) {
    return std::atan2(v.y, std::sqrt(v.x * v.x + v.z * v.z)) * engine::Mathf::Rad2Deg;
  };
  const float yaw_off = engine::Mathf::DeltaAngle(Bearing(now), Bearing(want));
  const float pitch_off = pitch(want) - pitch(now);
  s.axes["Mouse X"] = engine::Mathf::Clamp(yaw_off / (kLookTurn * 4.0f), -1.0f, 1.0f);
  s.axes["Mouse Y"] = engine::Mathf::Clamp(pitch_off / (kLookTurn * 4.0f), -1.0f, 1.0f);
  const float off = std::max(std::fabs(yaw_off), std::fabs(pitch_off));
  // Fire once on target, and keep the trigger down through the small corrections after.
  if (off < 4.0f) firing_ = true;
  if (off > 15.0f) firing_ = false;
  s.action_joystick = firing_;
}

void DrivingHand::Begin(int frame) {
  if (shoot_) {
    board_only_ = false;
    visit_start_ = phase_start_ = frame;
    phase_ = Phase::Shoot;
    wait_ = 0;
    over_ = false;
    firing_ = false;
    next_shoot_ = frame + shoot_random_.Range(shoot_gap_from, shoot_gap_to);
    return;
  }
  board_only_ = false;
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
  arrived_ = false;
  route_.clear();
  route_next_ = 0;
  reverse_frames_ = 0;
  reverses_ = 0;
  if (hail_) {
    phase_ = Phase::Hail;
    hail_stage_ = HailStage::Run;
    hail_frame_ = frame;
  }
}

bool DrivingHand::Step(engine::World& world, int frame, InputState& s) {
  if (over_) return false;
  Player_Tps_Controller* player = Player_Tps_Controller::tps_controller.get();
  main_car_ai_script* car = car_.get();
  if (!player || !car) return false;
  // However the visit went, a player still seated is asked out before the autopilot moves on.
  if (frame - visit_start_ > (board_only_ ? kJobApproachFrames : longest_visit) &&
      phase_ != Phase::Leave) {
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
    case Phase::Hail:
      Hail(world, frame, s);
      break;
    case Phase::Shoot:
      Shoot(world, frame, s);
      break;
    case Phase::Board:
      // Hands off: the joystick would cancel the walk to the door.
      if (car->check_player && player->Drive) {
        if (board_only_) {
          over_ = true;
          return false;
        }
        phase_ = Phase::Drive;
        phase_start_ = frame;
        stuck_metres_ = metres_left_;
        stuck_frame_ = frame;
        last_ = car->transform().position();
        drive_frame_ = 0;
        PlanRoute(world);
        if (route_.empty()) PickLane(world);
      } else if (!player->Drive || frame - phase_start_ > kBoardFrames) {
        return player->Drive ? (phase_ = Phase::Stop, true) : false;
      }
      break;
    case Phase::Drive:
      if (!player->Drive || !car->explode_once) return false;  // thrown out by a blast
      if (!car->check_player) {  // a mission's trigger has asked the player out
        phase_ = Phase::Leave;
        phase_start_ = frame;
        arrived_ = goal_.has_value();
        break;
      }
      Drive(world, s);
      ++drive_frame_;
      // A car held against something backs out a few times, then is left where it stands.
      if (metres_left_ < stuck_metres_ - 2.0f || reverse_frames_ > 0) {
        stuck_metres_ = metres_left_;
        stuck_frame_ = frame;
      }
      if (frame - stuck_frame_ > kStuckDriveFrames) {
        if (++reverses_ > kMostReverses) {
          phase_ = Phase::Stop;
        } else {
          reverse_frames_ = kReverseFrames;
          stuck_frame_ = frame;
        }
      }
      if (metres_left_ <= 0.0f) phase_ = Phase::Stop;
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

bool DrivingHand::TapDriveButton(engine::World& world, int frame, float fastest) {
  // Any seat trigger met on the way will do: a passing car is held by the boarding.
  for (const char* path : kDriveButtons)
    if (engine::GameObject* button = HudObject(world, path); Shown(button)) {
      const Player_Tps_Controller* player = Player_Tps_Controller::tps_controller.get();
      main_car_ai_script* met =
          player && player->object_that_hit
              ? player->object_that_hit->GetComponentInParent<main_car_ai_script>()
              : nullptr;
      // A boarding asked for (a side job's car) takes that car alone, whatever is avoided.
      if (board_only_ ? met != car_.get()
                      : !met || !Takeable(*met) || Speed(*met) > fastest || (avoid && avoid(*met)))
        continue;  // driving past, or one to leave alone
      car_ = met;
      UiBridge::Click(*button);
      phase_ = Phase::Board;
      phase_start_ = frame;
      wait_ = kTapGap;
      return true;
    }
  return false;
}

bool DrivingHand::WalkTo(engine::World& world, int frame, const engine::Vector3& goal, float near,
                         InputState& s) {
  engine::GameObject* me = world.FindWithTag("Player");
  engine::Camera* cam = engine::Camera::main(world);
  if (!me || !cam) return true;
  const engine::Vector3 here = me->transform().position();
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
  engine::Vector3 left = goal - here;
  left.y = 0.0f;
  if (left.magnitude() < near) return false;
  engine::Vector3 to = next - here;
  to.y = 0.0f;
  const float yaw = cam->transform().eulerAngles().y;
  const float off = engine::Mathf::DeltaAngle(yaw, Bearing(to));
  s.axes["Mouse X"] = engine::Mathf::Clamp(off / (kLookTurn * 4.0f), -1.0f, 1.0f);
  if (std::fabs(off) < 60.0f) {
    s.axes["Vertical"] = 1.0f;
    s.move_joystick = true;
    if (left.magnitude() > 8.0f) s.buttons["Run"] = true;
  }
  return true;
}

void DrivingHand::Approach(engine::World& world, int frame, InputState& s) {
  if (TapDriveButton(world, frame, kStanding)) return;
  main_car_ai_script& car = *car_;
  if (!Takeable(car) || Speed(car) > kDrivenOff ||
      frame - phase_start_ > (board_only_ ? kJobApproachFrames : kApproachFrames)) {
    over_ = true;
    return;
  }
  engine::GameObject* me = world.FindWithTag("Player");
  if (!me) return;
  // The door point first; from there the seat trigger is a step away.
  engine::Transform* door = DoorPoint(car);
  const engine::Vector3 goal = door ? door->position() : car.transform().position();
  engine::Vector3 left = goal - me->transform().position();
  left.y = 0.0f;
  if (left.magnitude() < closest_ - 1.0f) {
    closest_ = left.magnitude();
    closest_frame_ = frame;
  } else if (frame - closest_frame_ > kNoProgressFrames) {
    over_ = true;
    return;
  }
  // At the door the car itself is walked into, which its seat trigger meets.
  if (!WalkTo(world, frame, goal, 1.0f, s))
    WalkTo(world, frame, car.transform().position(), 0.0f, s);
}

void DrivingHand::Hail(engine::World& world, int frame, InputState& s) {
  main_car_ai_script& car = *car_;
  engine::GameObject* me = world.FindWithTag("Player");
  if (!me || !Takeable(car) || frame - hail_frame_ > kHailStageFrames) {
    over_ = true;
    return;
  }
  const engine::Vector3 here = me->transform().position();
  const engine::Vector3 at = car.transform().position();
  // A car that has gone past the player is let go.
  const bool passed = engine::Vector3::Dot(here - at, car.transform().forward()) < -2.0f;
  switch (hail_stage_) {
    case HailStage::Run:
      if (passed) {
        over_ = true;
        return;
      }
      // Standing still as soon as the car brakes for the player: walking on, the player would
      // leave its sensor again before the car has stopped.
      if ((car.isbrake && (at - here).magnitude() < 12.0f) ||
          !WalkTo(world, frame, hail_at_, 0.8f, s)) {
        s.axes["Vertical"] = 0.0f;
        s.move_joystick = false;
        s.buttons["Run"] = false;
        hail_stage_ = HailStage::Wait;
        hail_frame_ = frame;
      }
      break;
    case HailStage::Wait:
      // Standing in the lane: the car's front sensor brakes it.
      if (passed) {
        over_ = true;
        return;
      }
      if (Speed(car) < 0.5f && (at - here).magnitude() < 12.0f) {
        hail_stage_ = HailStage::Aside;
        hail_frame_ = frame;
        planned_ = -kReplanFrames;
      }
      break;
    case HailStage::Aside: {
      if (TapDriveButton(world, frame, kHailSpeed)) return;
      if (frame - hail_frame_ > 60 * 6) {
        over_ = true;
        return;
      }
      // The driver's side, a little ahead of the door: the seat trigger is met on the way.
      const engine::Vector3 beside =
          at - car.transform().right() * 1.6f + car.transform().forward() * 0.8f;
      WalkTo(world, frame, beside, 0.2f, s);
      s.buttons["Run"] = false;
      break;
    }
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

void DrivingHand::PlanRoute(engine::World& world) {
  route_.clear();
  route_next_ = 0;
  main_car_ai_script& car = *car_;
  const RoadGrid grid = RoadGrid::FromWorld(world);
  if (grid.empty()) return;
  const engine::Vector3 at = car.transform().position();
  const engine::Vector3 ahead = car.transform().forward();
  if (goal_) {
    route_ = RoadRoute(grid, at, ahead, *goal_);
  } else {
    // A free parking place a few blocks away, else a crossing as far.
    std::vector<std::vector<engine::Vector3>> options;
    for (const engine::Vector3& spot : parking(world)) {
      bool taken = false;
      for (main_car_ai_script* other : world.FindObjectsOfType<main_car_ai_script>(false))
        if (other != &car && (other->transform().position() - spot).magnitude() < kSpotTaken)
          taken = true;
      if (taken) continue;
      std::vector<engine::Vector3> r = RoadRoute(grid, at, ahead, spot);
      const float metres = RouteLength(at, r);
      if (metres >= kShortest && metres <= kLongest) options.push_back(std::move(r));
    }
    if (options.empty()) {
      const size_t i =
          static_cast<size_t>(random_.Range(1, static_cast<int>(grid.north_south.size()) - 1));
      const size_t j =
          static_cast<size_t>(random_.Range(1, static_cast<int>(grid.east_west.size()) - 1));
      options.push_back(RoadRoute(grid, at, ahead, {grid.north_south[i], 0.0f, grid.east_west[j]}));
    }
    route_ =
        std::move(options[static_cast<size_t>(random_.Range(0, static_cast<int>(options.size())))]);
  }
  metres_left_ = RouteLength(at, route_) * 1.5f + 50.0f;
}

bool DrivingHand::CarAhead(engine::World& world, const main_car_ai_script& car) const {
  const engine::Transform& t = car.transform();
  const engine::Vector3 nose = t.position() + t.forward() * 2.6f + engine::Vector3::up() * 0.8f;
  const int vehicles = engine::LayerMask::GetMask({"Vehicles"});
  for (float side : {-0.7f, 0.7f})
    if (engine::Physics::Raycast(world, nose + t.right() * side, t.forward(), kAhead, vehicles,
                                 engine::QueryTriggerInteraction::Ignore))
      return true;
  return false;
}

void DrivingHand::Drive(engine::World& world, InputState& s) {
  main_car_ai_script& car = *car_;
  const engine::Vector3 now = car.transform().position();
  metres_left_ -= engine::Vector2(now.x - last_.x, now.z - last_.z).magnitude();
  last_ = now;
  if (reverse_frames_ > 0) {
    --reverse_frames_;
    s.buttons["Brake"] = true;  // the brake pedal backs up once the car stands
    s.buttons[reverses_ % 2 ? "Left" : "Right"] = true;
    return;
  }
  engine::Vector3 target;
  bool last = false;
  if (!route_.empty()) {
    while (route_next_ + 1 < route_.size()) {
      engine::Vector3 d = route_[route_next_] - now;
      d.y = 0.0f;
      if (d.magnitude() > kNodeReached) break;
      ++route_next_;
    }
    target = route_[route_next_];
    last = route_next_ + 1 == route_.size();
  } else {
    Path_maker* lane = lane_.get();
    engine::Transform* node =
        lane && lane->node_count() > 0
            ? lane->optimized_list_of_nodes[static_cast<size_t>(node_ % lane->node_count())].get()
            : nullptr;
    if (!node) {
      s.buttons["Race"] = true;  // no lane: straight on
      return;
    }
    target = node->position();
    if ((engine::Vector3(target.x, 0, target.z) - engine::Vector3(now.x, 0, now.z)).magnitude() <
        kNodeReached) {
      node_ = lane->NextNode(node_);
      return;
    }
  }
  engine::Vector3 to = target - now;
  to.y = 0.0f;
  const float left = to.magnitude();
  if (last && left < kArrive) {
    arrived_ = goal_.has_value();
    metres_left_ = 0.0f;  // there: stop and get out
    return;
  }
  const float off = engine::Mathf::DeltaAngle(car.transform().eulerAngles().y, Bearing(to));
  if (off > kSteerDeadband) s.buttons["Right"] = true;
  if (off < -kSteerDeadband) s.buttons["Left"] = true;
  const float speed = car.zVel;
  const bool sharp = std::fabs(off) > 40.0f;
  float want = sharp ? kCornerSpeed : kCruise;
  if (last) want = std::min(want, std::max(2.0f, left * kSlowing));
  if (CarAhead(world, car)) want = std::min(want, 2.0f);
  if ((sharp && speed > kCornerSpeed + 1.0f) || speed > want + 3.0f)
    s.buttons["Brake"] = true;
  else if (speed < want)
    s.buttons["Race"] = true;
}

}  // namespace app
