#include "app/autopilot_jobs.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/hud_lookup.h"
#include "app/ui_bridge.h"
#include "engine/core/world.h"
#include "game/missions/jobs/ambulance_mission.h"
#include "game/missions/jobs/fire_jobs.h"
#include "game/missions/jobs/job_round.h"
#include "game/missions/jobs/taxi_quest.h"
#include "game/player/player_tps_controller.h"
#include "game/traffic/main_car_ai_script.h"
#include "game/ui/ui_manager.h"

namespace app {

const std::array<JobsHand::Kind, JobsHand::kKindCount> JobsHand::kKinds = {{
    {"Taxi", "Taxi", "TaxiInstruction/Close", "Taxi/Lose/Cancel"},
    {"Ambulance", "Ambulance", "AmbulanceInstruction/Close", "Ambulance/Lose/Cancel"},
    {"Fire", "FireTruck", "FirefighterInstruction/Close", "Fire/Lose/Cancel"},
}};

namespace {

// The road grid: centre lines at x and z = -240 + 60 k, k = 0..8; the right-hand lanes lie
// 3 m off the centre line.
constexpr float kHalf = 240.0f;
constexpr float kPitch = 60.0f;
constexpr int kLines = 9;
constexpr float kLane = 3.0f;

constexpr float kPointReached = 7.0f;  // metres: the next point of the route is steered for
constexpr float kCruise = 11.0f;       // metres per second on the straight
constexpr float kCornerSpeed = 6.0f;   // into a sharp turn, and near the goal
constexpr float kSteerDeadband = 3.0f;
constexpr float kLookAhead = 12.0f;  // metres along the leg past the car's own point
constexpr int kPanelFrames = 60 * 8;
constexpr int kOutFrames = 60 * 12;
constexpr int kNoProgressFrames = 60 * 5;
constexpr int kBackFrames = 60 * 2;
constexpr int kGiveUpAfter = 8;  // reversals before the car is left
constexpr int kTapGap = 10;
constexpr int kBookFrames = 60 * 10;  // longer than a round takes to book an unpaid run

float Line(int k) {
  return -kHalf + kPitch * static_cast<float>(k);
}
int NearestLine(float v) {
  return std::clamp(static_cast<int>(std::lround((v + kHalf) / kPitch)), 0, kLines - 1);
}
int CellBelow(float v) {
  return std::clamp(static_cast<int>(std::floor((v + kHalf) / kPitch)), 0, kLines - 2);
}

// A point on a road: a north-south road (x = Line(line)) or an east-west one, with the two
// crossings at the ends of its block-long stretch.
struct OnRoad {
  engine::Vector3 at;
  int ends[2];
};

int Crossing(int i, int j) {
  return i * kLines + j;
}
engine::Vector3 CrossingAt(int id) {
  return {Line(id / kLines), 0.0f, Line(id % kLines)};
}

OnRoad Project(const engine::Vector3& p) {
  const int kx = NearestLine(p.x), kz = NearestLine(p.z);
  const float x = std::clamp(p.x, -kHalf, kHalf), z = std::clamp(p.z, -kHalf, kHalf);
  if (std::fabs(p.x - Line(kx)) <= std::fabs(p.z - Line(kz))) {
    const int j = CellBelow(z);
    return {{Line(kx), 0.0f, z}, {Crossing(kx, j), Crossing(kx, j + 1)}};
  }
  const int i = CellBelow(x);
  return {{x, 0.0f, Line(kz)}, {Crossing(i, kz), Crossing(i + 1, kz)}};
}

float Flat(const engine::Vector3& a, const engine::Vector3& b) {
  return engine::Vector2(a.x - b.x, a.z - b.z).magnitude();
}

engine::Vector3 RightOf(const engine::Vector3& from, const engine::Vector3& to) {
  engine::Vector3 d = to - from;
  d.y = 0.0f;
  const float n = d.magnitude();
  if (n < 1e-3f) return engine::Vector3::zero();
  return {d.z / n, 0.0f, -d.x / n};  // seen from above, x east and z north
}

float Bearing(const engine::Vector3& d) {
  return engine::Mathf::Repeat(std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg, 360.0f);
}

bool Shown(const engine::GameObject* go) {
  return go && go->activeInHierarchy();
}

engine::GameObject* Under(engine::World& world, std::string_view root, std::string_view path) {
  engine::GameObject* r = world.Find(root);
  if (!r) return nullptr;
  engine::Transform* t = r->transform().Find(path);
  return t ? &t->gameObject() : nullptr;
}

bool Tap(engine::World& world, engine::GameObject* go) {
  (void)world;
  if (!Shown(go)) return false;
  UiBridge::Click(*go);
  return true;
}

}  // namespace

std::vector<engine::Vector3> RoadRoute(const engine::Vector3& from, const engine::Vector3& to) {
  const OnRoad a = Project(from), b = Project(to);
  // Nodes: the crossings, then the start and the goal.
  constexpr int kCrossings = kLines * kLines;
  const int start = kCrossings, goal = kCrossings + 1, n = kCrossings + 2;
  auto at = [&](int id) { return id == start ? a.at : id == goal ? b.at : CrossingAt(id); };
  auto neighbours = [&](int id, std::vector<int>& out) {
    out.clear();
    if (id == start) {
      out = {a.ends[0], a.ends[1]};
      if (a.ends[0] == b.ends[0] && a.ends[1] == b.ends[1]) out.push_back(goal);
      return;
    }
    if (id == goal) return;
    const int i = id / kLines, j = id % kLines;
    if (i > 0) out.push_back(Crossing(i - 1, j));
    if (i + 1 < kLines) out.push_back(Crossing(i + 1, j));
    if (j > 0) out.push_back(Crossing(i, j - 1));
    if (j + 1 < kLines) out.push_back(Crossing(i, j + 1));
    if (id == b.ends[0] || id == b.ends[1]) out.push_back(goal);
  };
  std::vector<float> dist(static_cast<size_t>(n), std::numeric_limits<float>::max());
  std::vector<int> prev(static_cast<size_t>(n), -1);
  std::vector<bool> done(static_cast<size_t>(n), false);
  dist[static_cast<size_t>(start)] = 0.0f;
  std::vector<int> next;
  for (;;) {
    int u = -1;
    for (int k = 0; k < n; ++k)
      if (!done[static_cast<size_t>(k)] &&
          (u < 0 || dist[static_cast<size_t>(k)] < dist[static_cast<size_t>(u)]))
        u = k;
    if (u < 0 || dist[static_cast<size_t>(u)] == std::numeric_limits<float>::max() || u == goal)
      break;
    done[static_cast<size_t>(u)] = true;
    neighbours(u, next);
    for (int v : next) {
      const float d = dist[static_cast<size_t>(u)] + Flat(at(u), at(v));
      if (d < dist[static_cast<size_t>(v)]) {
        dist[static_cast<size_t>(v)] = d;
        prev[static_cast<size_t>(v)] = u;
      }
    }
  }
  std::vector<engine::Vector3> centre;
  for (int v = goal; v >= 0; v = prev[static_cast<size_t>(v)]) centre.push_back(at(v));
  std::reverse(centre.begin(), centre.end());
  if (centre.size() < 2 || Flat(centre.front(), a.at) > 1e-3f) return {to};
  // Onto the right-hand side: each corner moves right of both its legs; a point passed straight
  // through is left out.
  std::vector<engine::Vector3> out;
  for (size_t k = 0; k < centre.size(); ++k) {
    const engine::Vector3 in = k > 0 ? RightOf(centre[k - 1], centre[k]) : engine::Vector3::zero();
    const engine::Vector3 on =
        k + 1 < centre.size() ? RightOf(centre[k], centre[k + 1]) : engine::Vector3::zero();
    if (k > 0 && k + 1 < centre.size() && (in - on).magnitude() < 1e-3f) continue;
    const engine::Vector3 shift = (k == 0 ? on : k + 1 == centre.size() ? in : in + on) * kLane;
    out.push_back(centre[k] + shift);
  }
  return out;
}

bool JobsHand::Due(engine::World& world, int frame, bool now) {
  if ((frame < next_job_ && !now) || !UI_Manager::MN) return false;
  const Player_Tps_Controller* player = Player_Tps_Controller::tps_controller.get();
  engine::GameObject* me = world.FindWithTag("Player");
  if (!player || !me || player->Drive || Player_Tps_Controller::isflying ||
      Player_Tps_Controller::robot_ball)
    return false;
  // A kind not yet paid in this run comes first, then the rest in turn.
  for (int pass = 0; pass < 2; ++pass)
    for (size_t k = 0; k < kKinds.size(); ++k) {
      const size_t kind = (kind_ + k) % kKinds.size();
      engine::GameObject* car_go = Under(world, "JobCars", kKinds[kind].car);
      engine::GameObject* round = Under(world, "Jobs", kKinds[kind].name);
      auto* car = car_go ? car_go->GetComponent<main_car_ai_script>() : nullptr;
      const JobRound* job = round ? round->GetComponent<JobRound>() : nullptr;
      if (job && job->completed > 0) paid_[kind] = true;
      if ((pass == 0 && paid_[kind]) || !car || !job || !car_go->activeInHierarchy() ||
          car->check_player || !car->explode_once || !job->settled() ||
          Flat(car_go->transform().position(), me->transform().position()) > reach)
        continue;
      kind_ = kind;
      car_ = car;
      round_ = round;
      return true;
    }
  return false;
}

bool JobsHand::Booked() const {
  const JobRound* job = round_ ? round_->GetComponent<JobRound>() : nullptr;
  return !job || job->completed + job->failed > booked_;
}

void JobsHand::Begin(int frame) {
  active_ = true;
  const JobRound* job = round_ ? round_->GetComponent<JobRound>() : nullptr;
  booked_ = job ? job->completed + job->failed : 0;
  start_ = phase_start_ = frame;
  phase_ = Phase::Board;
  wait_ = 0;
  planned_ = false;
  stuck_count_ = 0;
  backing_ = 0;
  if (main_car_ai_script* car = car_.get()) boarding_.BeginBoarding(*car, frame);
}

bool JobsHand::GoalOf(engine::World& world, engine::Vector3& goal) {
  (void)world;
  engine::GameObject* round = round_.get();
  if (!round) return false;
  // The pickup first; once the passenger is in, the drop or the hospital.
  std::vector<engine::Behaviour*> points;
  for (TaxiQuest* p : round->GetComponentsInChildren<TaxiQuest>()) points.push_back(p);
  for (TaxiQuestComplete* p : round->GetComponentsInChildren<TaxiQuestComplete>())
    points.push_back(p);
  for (AmbulanceMission* p : round->GetComponentsInChildren<AmbulanceMission>())
    points.push_back(p);
  for (FireExtinguish* p : round->GetComponentsInChildren<FireExtinguish>())
    if (!p->colliderObject) points.push_back(p);  // a fire under the water holds the truck
  for (engine::Behaviour* p : points)
    if (p->isActiveAndEnabled()) {
      goal = p->transform().position();
      return true;
    }
  return false;
}

bool JobsHand::Step(engine::World& world, int frame, InputState& s) {
  Player_Tps_Controller* player = Player_Tps_Controller::tps_controller.get();
  main_car_ai_script* car = car_.get();
  if (!active_) return false;  // nothing begun: another manoeuvre's turn
  const Kind& kind = kKinds[kind_];
  auto end = [&] {
    active_ = false;
    next_job_ = frame + gap;
    kind_ = (kind_ + 1) % kKinds.size();
    return false;
  };
  if (!player || !car) {
    // The car went with its scene (a reload), and the job with it: the next is due at once.
    active_ = false;
    next_job_ = frame;
    return false;
  }
  if (wait_ > 0) {
    --wait_;
    return true;
  }
  // A clock run out is given up: the job ends and puts the player out.
  if (Tap(world, Under(world, "JobHUD", kind.clock))) {
    phase_ = Phase::Arrived;
    phase_start_ = frame;
    wait_ = kTapGap;
    return true;
  }
  const bool too_long = frame - start_ > longest_job;
  switch (phase_) {
    case Phase::Board:
      if (boarding_.Step(world, frame, s)) return true;
      if (!car->check_player || !player->Drive) return end();
      phase_ = Phase::Panel;
      phase_start_ = frame;
      return true;
    case Phase::Panel:
      if (Tap(world, HudObject(world, kind.panel))) {
        phase_ = Phase::Drive;
        phase_start_ = frame;
        planned_ = false;
        wait_ = kTapGap;
      } else if (frame - phase_start_ > kPanelFrames) {
        Tap(world, HudObject(world, "DriveUI/Exit"));
        phase_ = Phase::Arrived;
        phase_start_ = frame;
      }
      return true;
    case Phase::Drive:
      if (!round_ || !round_->activeSelf() || !player->Drive || !car->check_player) {
        phase_ = Phase::Arrived;
        phase_start_ = frame;
        return true;
      }
      if (too_long || stuck_count_ > kGiveUpAfter) {
        // Leaving the car ends the job.
        if (car->zVel > 0.5f) {
          s.buttons["Brake"] = true;
          return true;
        }
        Tap(world, HudObject(world, "DriveUI/Exit"));
        phase_ = Phase::Arrived;
        phase_start_ = frame;
        wait_ = kTapGap;
        return true;
      }
      Drive(world, frame, s);
      return true;
    case Phase::Arrived:
      // Out of the car, the hand stays until the round has booked the run: a pay comes a few
      // seconds after the drop, and a scene left before it would lose the job.
      if (!player->Drive) {
        if (Booked() || frame - phase_start_ > kBookFrames) return end();
        return true;
      }
      if (frame - phase_start_ > kOutFrames) {
        if (!Tap(world, HudObject(world, "DriveUI/Exit"))) return end();
        phase_start_ = frame;
        wait_ = kTapGap;
      }
      return true;
  }
  return true;
}

void JobsHand::Drive(engine::World& world, int frame, InputState& s) {
  main_car_ai_script& car = *car_;
  const engine::Vector3 here = car.transform().position();
  engine::Vector3 goal;
  if (!GoalOf(world, goal)) return;  // between two points: hold still
  if (!planned_ || Flat(goal, goal_) > 1.0f) {
    goal_ = goal;
    route_ = RoadRoute(here, goal);
    leg_start_ = here;
    next_ = 0;
    planned_ = true;
    best_left_ = std::numeric_limits<float>::max();
    best_frame_ = frame;
  }
  if (backing_ > 0) {
    --backing_;
    s.buttons["Brake"] = true;
    s.buttons[(stuck_count_ % 2) ? "Left" : "Right"] = true;
    if (backing_ == 0) {
      best_left_ = std::numeric_limits<float>::max();
      best_frame_ = frame;
    }
    return;
  }
  while (next_ + 1 < route_.size() && Flat(route_[next_], here) < kPointReached) ++next_;
  const engine::Vector3 target = route_.empty() ? goal : route_[next_];
  const float left = Flat(target, here);
  // Steer for a point a little ahead on the leg, so that a car off the lane's line comes back
  // to it instead of running alongside.
  const engine::Vector3 from = next_ > 0 ? route_[next_ - 1] : leg_start_;
  engine::Vector3 leg = target - from;
  leg.y = 0.0f;
  engine::Vector3 aim = target;
  if (const float length = leg.magnitude(); length > 1.0f) {
    const engine::Vector3 along = leg / length;
    engine::Vector3 rel = here - from;
    rel.y = 0.0f;
    const float t = std::clamp(engine::Vector3::Dot(rel, along), 0.0f, length);
    aim = from + along * std::min(t + kLookAhead, length);
  }
  if (left < best_left_ - 2.0f) {
    best_left_ = left;
    best_frame_ = frame;
  } else if (frame - best_frame_ > kNoProgressFrames) {
    ++stuck_count_;
    backing_ = kBackFrames;
    return;
  }
  engine::Vector3 to = aim - here;
  to.y = 0.0f;
  const float off = engine::Mathf::DeltaAngle(car.transform().eulerAngles().y, Bearing(to));
  if (off > kSteerDeadband) s.buttons["Right"] = true;
  if (off < -kSteerDeadband) s.buttons["Left"] = true;
  const bool sharp = std::fabs(off) > 40.0f;
  const bool near_goal = next_ + 1 == route_.size() && left < 25.0f;
  const float want = sharp || near_goal ? kCornerSpeed : kCruise;
  if (car.zVel > want + 2.0f)
    s.buttons["Brake"] = true;
  else if (car.zVel < want)
    s.buttons["Race"] = true;
}

}  // namespace app
