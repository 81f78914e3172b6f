#pragma once
// The autopilot's hand at the wheel. Now and then, when a car stands still near the player, it
// walks up to it, taps the drive button its seat trigger shows and leaves the boarding alone
// until the player sits at the wheel; then it holds "Race" and steers with "Left" and "Right"
// along the nearest lane's nodes for a few hundred metres, brakes to a stop, taps the exit button
// and waits until the player stands outside again. A car that drives off, a boarding that ends on
// its own and a visit that runs too long all end the visit; a player still seated then is asked
// out through the exit button. Its generator is its own, so the autopilot's other choices stay as
// they were.
#include <cstdint>
#include <vector>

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
  // One frame of the visit, writing the hands into `s`; false once it is over.
  bool Step(engine::World& world, int frame, InputState& s);
  // The player is in a car or on the way to one.
  static bool Busy();

  // The first visit falls between these game frames; the next ones follow at these gaps.
  int first_from = 60 * 150, first_to = 60 * 210;
  int gap_from = 60 * 120, gap_to = 60 * 240;
  int longest_visit = 60 * 180;
  float reach = 250.0f;  // metres to a car worth walking to

 private:
  enum class Phase { Approach, Board, Drive, Stop, Leave };
  void Approach(engine::World& world, int frame, InputState& s);
  void Drive(engine::World& world, InputState& s);
  void PickLane(engine::World& world);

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
  std::vector<engine::Vector3> corners_;  // the walk to the door, from the mesh
  size_t corner_ = 0;
  int planned_ = 0;
  float closest_ = 0.0f;  // metres, the nearest the walk has come to the door
  int closest_frame_ = 0;
  float stuck_metres_ = 0.0f;  // metres still to drive when the car last got somewhere
  int stuck_frame_ = 0;
};

}  // namespace app
