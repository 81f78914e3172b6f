#pragma once
// The autopilot's hand at the wheel. Now and then, when a car stands still near the player, it
// walks up to it, taps the drive button its seat trigger shows and leaves the boarding alone
// until the player sits at the wheel; then it holds "Race" and steers with "Left" and "Right"
// through the street grid, crossing to crossing on the right-hand half of the road, to a free
// parking place a few blocks away (or to the goal a mission gave it), slows for a car in front,
// backs out of what holds it, brakes to a stop, taps the exit button and waits until the player
// stands outside again. A car that drives off, a boarding that ends on its own and a visit that
// runs too long all end the visit; a player still seated then is asked out through the exit
// button. With no car standing near it stops one of the traffic: it runs onto the lane a few
// nodes ahead of a car, waits until the car has braked for it, steps round to the driver's side
// and taps the drive button as the car rolls on, which holds the car for the boarding (its
// driver is pulled out). Now and then, in free play, a visit shoots a car instead: one standing
// or passing in sight, beyond the reach of its blast, until it blows up. Its generator is its
// own, so the autopilot's other choices stay as they were.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "app/autopilot_driving_route.h"
#include "app/input_bridge.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/random.h"

namespace engine {
class World;
class Transform;
}  // namespace engine
class main_car_ai_script;
class Path_maker;

namespace app {

class DrivingHand {
 public:
  explicit DrivingHand(uint32_t seed);
  // A visit is due at `frame` (or at once with `now`) and a car stands near enough to walk to;
  // it remembers the car.
  bool Due(engine::World& world, int frame, bool now = false);
  // Starts a visit at `frame` with the car Due found.
  void Begin(int frame);
  // Starts a visit to `car` alone that ends once the player sits at its wheel: the caller
  // drives (the side jobs).
  void BeginBoarding(main_car_ai_script& car, int frame);
  // One frame of the visit, writing the hands into `s`; false once it is over.
  bool Step(engine::World& world, int frame, InputState& s);
  // The player is in a car or on the way to one.
  static bool Busy();

  // The first visit falls between these game frames; the next ones follow at these gaps.
  int first_from = 60 * 150, first_to = 60 * 210;
  int gap_from = 60 * 120, gap_to = 60 * 240;
  int longest_visit = 60 * 180;
  // The first visit that shoots a car falls between these game frames, the next ones follow at
  // these gaps; it needs no goal and no wanted car.
  int shoot_first_from = 60 * 240, shoot_first_to = 60 * 420;
  int shoot_gap_from = 60 * 240, shoot_gap_to = 60 * 420;
  // The visit begun shoots a car rather than drives one: the caller puts a gun in hand.
  bool shooting() const { return phase_ == Phase::Shoot; }
  static constexpr float kDefaultReach = 320.0f;
  float reach = kDefaultReach;  // metres to a car worth walking to

  // The visits that follow drive to `goal` and get out there (a mission's destination) instead
  // of to a parking place; `arrived` tells whether the last one got there.
  void SetGoal(const engine::Vector3& goal);
  void ClearGoal();
  const std::optional<engine::Vector3>& goal() const { return goal_; }
  bool arrived() const { return arrived_; }
  // The car the next visits take when it can be taken (a mission's own car), whatever stands
  // nearer.
  void Want(main_car_ai_script* car);
  // Cars this says yes to are not taken (those a mission has already placed, say).
  std::function<bool(const main_car_ai_script&)> avoid;
  // Places a free drive may leave its car: the objects under "ParkingSpots" (read once).
  const std::vector<engine::Vector3>& parking(engine::World& world);
  // The points the current drive steers for.
  const std::vector<engine::Vector3>& route() const { return route_; }

 private:
  enum class Phase { Approach, Board, Drive, Stop, Leave, Hail, Shoot };
  void Approach(engine::World& world, int frame, InputState& s);
  void Hail(engine::World& world, int frame, InputState& s);
  // Walks toward `goal` along the mesh's path (asked anew now and then); false once it stands
  // within `near` metres of it.
  bool WalkTo(engine::World& world, int frame, const engine::Vector3& goal, float near,
              InputState& s);
  // A traffic car within hailing distance, and the lane node to stop it at.
  main_car_ai_script* CarToHail(engine::World& world, const engine::Vector3& at);
  // A car in sight between the blast's reach and the gun's, to shoot.
  main_car_ai_script* CarToShoot(engine::World& world, const engine::Vector3& at);
  void Shoot(engine::World& world, int frame, InputState& s);
  bool TapDriveButton(engine::World& world, int frame, float fastest);
  void Drive(engine::World& world, InputState& s);
  void PickLane(engine::World& world);
  void PlanRoute(engine::World& world);
  bool CarAhead(engine::World& world, const main_car_ai_script& car) const;

  engine::Random random_;
  int next_visit_ = 0;
  int visit_start_ = 0;
  int phase_start_ = 0;
  int wait_ = 0;
  Phase phase_ = Phase::Approach;
  engine::Ref<main_car_ai_script> car_;
  engine::Ref<Path_maker> lane_;
  int node_ = 0;
  float metres_left_ = 0.0f;
  engine::Vector3 last_;
  bool over_ = false;
  bool board_only_ = false;
  std::vector<engine::Vector3> corners_;  // the walk to the door, from the mesh
  size_t corner_ = 0;
  int planned_ = 0;
  float closest_ = 0.0f;  // metres, the nearest the walk has come to the door
  int closest_frame_ = 0;
  float stuck_metres_ = 0.0f;  // metres still to drive when the car last got somewhere
  int stuck_frame_ = 0;
  std::optional<engine::Vector3> goal_;
  bool arrived_ = false;
  engine::Ref<main_car_ai_script> wanted_;
  RoadGrid grid_;
  std::vector<engine::Vector3> parking_;
  std::vector<engine::Vector3> route_;
  size_t route_next_ = 0;
  int reverse_frames_ = 0;  // frames of backing out still to play
  int reverses_ = 0;        // backings out in this drive
  int drive_frame_ = 0;     // frames since the drive began
  bool hail_ = false;       // the car found is one of the traffic, to be stopped first
  enum class HailStage { Run, Wait, Aside } hail_stage_ = HailStage::Run;
  engine::Vector3 hail_at_;      // where to stand in the car's way
  int hail_frame_ = 0;           // when the stage began
  engine::Random shoot_random_;  // its own: the drives' choices stay as they were
  bool shoot_ = false;           // the car found is to be shot
  int next_shoot_ = 0;           // when a visit that shoots a car is next due
  bool firing_ = false;
};

}  // namespace app
