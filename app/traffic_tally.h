#pragma once
// What the traffic did in a run, read from the cars' state after every frame: how many traffic
// cars were out (most at once, and on average per frame), the metres they drove, how often one
// started braking, how often a horn sounded, the farthest a car strayed from its lane's line, and
// how many cars ever sank below the road (which must never happen).
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/traffic/main_car_ai_script.h"

namespace engine {
class World;
}

namespace app {

struct TrafficFigures {
  int64_t cars_active_max = 0;
  double cars_active_mean = 0.0;
  double metres_driven = 0.0;
  int64_t brakes = 0;
  int64_t honks = 0;
  double farthest_from_lane = 0.0;  // metres, from the line through the lane's nodes
  int64_t below_ground = 0;         // cars, each counted once
};

class TrafficTally {
 public:
  // A car whose root is lower than this (the roads lie at 0) has fallen through the world.
  static constexpr float kBelowGround = -1.0f;

  void AfterFrame(engine::World& world);
  const TrafficFigures& figures() const { return figures_; }

  // The horizontal distance from `p` to the closed line through `nodes`; 0 without nodes.
  static float DistanceToLoop(const engine::Vector3& p,
                              const std::vector<engine::Ref<engine::Transform>>& nodes);

 private:
  struct Car {
    engine::Ref<main_car_ai_script> script;
    bool was_active = false;
    bool was_braking = false;
    bool sank = false;
    engine::Vector3 last;
  };
  TrafficFigures figures_;
  std::map<engine::ObjectId, Car> cars_;
  size_t sounds_seen_ = 0;
  int64_t frames_ = 0;
  int64_t active_sum_ = 0;
};

}  // namespace app
