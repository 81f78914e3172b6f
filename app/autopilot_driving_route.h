#pragma once
// A car's way through the street grid for the autopilot: the crossings it passes on the way to a
// goal, each made a point on the right-hand half of the road (where the lanes of that direction
// run), and the goal itself at the end. The grid is read from the city's road slabs.
#include <vector>

#include "engine/core/math.h"

namespace engine {
class World;
}

namespace app {

struct RoadGrid {
  std::vector<float> north_south;  // x of each road's centre line running north-south
  std::vector<float> east_west;    // z of each road's centre line running east-west
  float keep_right = 3.0f;         // metres right of the centre line: between the two lanes

  // From the objects named "Road_X_k" (east-west, at z) and "Road_Z_k" (north-south, at x).
  static RoadGrid FromWorld(engine::World& world);
  bool empty() const { return north_south.empty() || east_west.empty(); }
};

// The points to steer for, in order, from a car at `from` facing `forward` to `goal`. The first
// crossing is the next one ahead of the car along the road it faces; the route never turns back
// on itself at a crossing. Empty when the grid is.
std::vector<engine::Vector3> RoadRoute(const RoadGrid& grid, const engine::Vector3& from,
                                       const engine::Vector3& forward, const engine::Vector3& goal);

// Metres along the route from `from`, on the ground.
float RouteLength(const engine::Vector3& from, const std::vector<engine::Vector3>& route);

}  // namespace app
