/*
 * Turns a city's road slabs into two sorted lists of centre lines, then walks them crossing by
 * crossing to produce steering points for a car. Positions become indices into those lists, so one
 * step of an index is one block, and distance left is counted in blocks rather than metres.
 * Headings are unit steps along x or z, and the same step gives both the next crossing and the
 * offset to the driver's side.
 */
#include "app/autopilot_driving_route.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace app {

namespace {

struct Dir {
  int dx = 0, dz = 0;
  bool operator==(const Dir&) const = default;
  Dir Right() const { return {dz, -dx}; }
  Dir Left() const { return {-dz, dx}; }
  Dir Back() const { return {-dx, -dz}; }
  // The side a driver facing this way keeps to.
  engine::Vector3 Side() const { return {static_cast<float>(dz), 0.0f, static_cast<float>(-dx)}; }
};

// A tie keeps the lower index. An empty list also gives 0, so callers must rule that out before
// indexing with the result.
int Nearest(const std::vector<float>& roads, float at) {
  int best = 0;
  for (int k = 1; k < static_cast<int>(roads.size()); ++k)
    if (std::fabs(roads[k] - at) < std::fabs(roads[best] - at)) best = k;
  return best;
}

// The first road index past `at` in direction `step` (+1 or -1), at least `margin` beyond it;
// -1 when there is none.
int Ahead(const std::vector<float>& roads, float at, int step, float margin) {
  const int n = static_cast<int>(roads.size());
  // The scan starts at the end behind the car, so the first hit is the closest road ahead only
  // because the list is sorted ascending.
  for (int k = step > 0 ? 0 : n - 1; k >= 0 && k < n; k += step)
    if ((roads[k] - at) * static_cast<float>(step) > margin) return k;
  return -1;
}

// Snaps to the longer axis; a tie goes to x, so a zero vector gives +x.
Dir Toward(const engine::Vector3& d) {
  if (std::fabs(d.x) >= std::fabs(d.z)) return {d.x >= 0.0f ? 1 : -1, 0};
  return {0, d.z >= 0.0f ? 1 : -1};
}

}  // namespace

RoadGrid RoadGrid::FromWorld(engine::World& world) {
  RoadGrid grid;
  for (int k = 0;; ++k) {
    engine::GameObject* ew = world.FindAnyNamed("Road_X_" + std::to_string(k));
    engine::GameObject* ns = world.FindAnyNamed("Road_Z_" + std::to_string(k));
    // Numbering may run out for one direction before the other; only a number missing from both
    // ends the search.
    if (!ew && !ns) break;
    if (ew) grid.east_west.push_back(ew->transform().position().z);
    if (ns) grid.north_south.push_back(ns->transform().position().x);
  }
  std::sort(grid.north_south.begin(), grid.north_south.end());
  std::sort(grid.east_west.begin(), grid.east_west.end());
  return grid;
}

std::vector<engine::Vector3> RoadRoute(const RoadGrid& grid, const engine::Vector3& from,
                                       const engine::Vector3& forward,
                                       const engine::Vector3& goal) {
  std::vector<engine::Vector3> out;
  if (grid.empty()) return out;
  const std::vector<float>& xs = grid.north_south;
  const std::vector<float>& zs = grid.east_west;
  const int nx = static_cast<int>(xs.size()), nz = static_cast<int>(zs.size());
  constexpr float kPastCrossing = 4.0f;  // a crossing this close behind the car's centre is behind
  Dir in = Toward(forward);
  int i = Nearest(xs, from.x), j = Nearest(zs, from.z);
  for (int attempt = 0; attempt < 2; ++attempt) {
    // With roads at x 0 and 100, a car at x 97 heading +x skips the one at 100, being only 3
    // metres off.
    const int k = in.dx != 0 ? Ahead(xs, from.x, in.dx, kPastCrossing)
                             : Ahead(zs, from.z, in.dz, kPastCrossing);
    if (k >= 0) {
      (in.dx != 0 ? i : j) = k;
      break;
    }
    in = in.Back();  // at the edge of the grid facing out: turn round
  }
  const int gi = Nearest(xs, goal.x), gj = Nearest(zs, goal.z);
  auto inside = [&](int a, int b) { return a >= 0 && a < nx && b >= 0 && b < nz; };
  auto left_to_go = [&](int a, int b) { return std::abs(a - gi) + std::abs(b - gj); };
  const float keep = grid.keep_right;
  // At each crossing: straight on while that gets nearer, else the turn that gets nearer (the
  // right one on a tie), turning back only where nothing else is open.
  for (int step = 0; step < 4 * (nx + nz); ++step) {
    const engine::Vector3 crossing{xs[static_cast<size_t>(i)], 0.0f, zs[static_cast<size_t>(j)]};
    const bool last = i == gi && j == gj;
    Dir next = in;
    engine::Vector3 beyond = goal - crossing;
    beyond.y = 0.0f;
    if (last) {
      if (beyond.magnitude() > 2.0f) next = Toward(beyond);  // else straight on to it
    } else {
      const int now = left_to_go(i, j);
      auto score = [&](Dir d) {
        // Off the grid costs more than any real block count, so such a step loses to every
        // crossing inside.
        return inside(i + d.dx, j + d.dz) ? left_to_go(i + d.dx, j + d.dz) : 1 << 20;
      };
      if (score(in) >= now) {
        const Dir r = in.Right(), l = in.Left();
        const int sr = score(r), sl = score(l);
        if (std::min(sr, sl) < (1 << 20))
          next = sl < sr ? l : r;
        else if (score(in) >= (1 << 20))
          next = in.Back();
      }
    }
    engine::Vector3 point = crossing + in.Side() * keep;
    // Heading +z and turning right to +x, the point lies 3 metres toward +x and 3 toward -z from
    // the crossing. A turn back is left out because its two offsets would cancel onto the centre
    // line.
    if (!(next == in) && !(next == in.Back())) point = point + next.Side() * keep;
    out.push_back(point);
    if (last) break;
    i += next.dx;
    j += next.dz;
    in = next;
  }
  engine::Vector3 end = goal;
  end.y = 0.0f;
  engine::Vector3 gap = end - out.back();
  gap.y = 0.0f;
  // A goal within 2 metres of the last point adds none, avoiding a tiny final leg.
  if (gap.magnitude() > 2.0f) out.push_back(end);
  return out;
}

float RouteLength(const engine::Vector3& from, const std::vector<engine::Vector3>& route) {
  float metres = 0.0f;
  engine::Vector3 at = from;
  for (const engine::Vector3& p : route) {
    metres += engine::Vector2(p.x - at.x, p.z - at.z).magnitude();
    at = p;
  }
  return metres;
}

}  // namespace app
