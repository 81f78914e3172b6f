#pragma once
// The autopilot's side jobs. When a job is due, the player is free for one (`MN`) and a job car
// stands at hand, it takes the taxi, the ambulance or the fire truck, a kind not yet paid in
// this run first and otherwise in turn: it walks to the car and boards it (the driving hand's
// boarding), taps the instruction panel's OK, and drives on the roads to the job's live point
// (the pickup, then the drop or the hospital; the fire), keeping to the right-hand lanes along
// the shortest way through the crossings. The job itself puts the player out on arrival; at a
// fire it holds the truck still while the water runs.
// A clock run out is given up on its lose panel; a car that gets nowhere backs off and tries
// again, and after too long the player leaves the car, which ends the job.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/autopilot_driving.h"
#include "app/input_bridge.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine
class main_car_ai_script;

namespace app {

// The shortest way on the city's road grid from `from` to `to`, as the points to steer for on
// the right-hand side of the road: first onto the nearest road, then corner by corner.
std::vector<engine::Vector3> RoadRoute(const engine::Vector3& from, const engine::Vector3& to);

class JobsHand {
 public:
  explicit JobsHand(DrivingHand& boarding) : boarding_(boarding) {}
  // A job is due at `frame` (or at once with `now`), the player is free for one and its car
  // stands within reach.
  bool Due(engine::World& world, int frame, bool now = false);
  void Begin(int frame);
  // The job has been due for long: the story may rest for it.
  // Kinds of job paid at least once in this run.
  int paid_kinds() const {
    int n = 0;
    for (bool p : paid_) n += p ? 1 : 0;
    return n;
  }
  bool Overdue(int frame) const { return frame >= next_job_ + overdue; }
  // One frame of the job, writing the hands into `s`; false once it is over.
  bool Step(engine::World& world, int frame, InputState& s);

  int first_from = 60 * 180;  // frames before the first job: the first minutes are free play
  int gap = 60 * 45;          // frames from the end of one job to the next one due
  int overdue = 60 * 60;      // frames past due before the story rests for a job
  float reach = 400.0f;       // metres to a job car worth walking to
  int longest_job = 60 * 420;

  struct Kind {
    const char* name;   // the job's round, under /Jobs
    const char* car;    // the job car, under /JobCars
    const char* panel;  // its instruction panel's OK, under /HUD
    const char* clock;  // its clock's lose panel's give-up button, under /JobHUD
  };
  static constexpr size_t kKindCount = 3;
  static const std::array<Kind, kKindCount> kKinds;

 private:
  enum class Phase { Board, Panel, Drive, Arrived };
  void Drive(engine::World& world, int frame, InputState& s);
  bool GoalOf(engine::World& world, engine::Vector3& goal);
  bool Booked() const;  // the round has booked this run (or is gone)

  DrivingHand& boarding_;
  int next_job_ = first_from;
  size_t kind_ = 0;
  std::array<bool, kKindCount> paid_{};  // kinds paid at least once in this run
  bool active_ = false;                  // between Begin and the job's end
  Phase phase_ = Phase::Board;
  int start_ = 0;
  int phase_start_ = 0;
  int wait_ = 0;
  int booked_ = 0;  // the round's runs booked when this one began
  engine::Ref<main_car_ai_script> car_;
  engine::Ref<engine::GameObject> round_;
  std::vector<engine::Vector3> route_;
  size_t next_ = 0;
  engine::Vector3 goal_;
  engine::Vector3 leg_start_;  // where the car stood when the route was planned
  bool planned_ = false;
  float best_left_ = 0.0f;  // metres: the nearest the car has come to the next point
  int best_frame_ = 0;
  int backing_ = 0;  // frames of reversing still to do
  int stuck_count_ = 0;
};

}  // namespace app
