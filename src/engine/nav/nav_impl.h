#pragma once
// Inside the navigation library only: the Detour state behind NavMeshService.
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <array>
#include <set>
#include <vector>

#include "engine/nav/nav_build.h"
#include "engine/nav/nav_components.h"

namespace engine {

struct NavMeshService::Impl {
  // The crowd parameters of an agent's fields; records the filter and the fields' hash.
  dtCrowdAgentParams AgentParams(NavMeshAgent& a, const NavMeshService& s);
  const dtCrowdAgent* CrowdAgent(int crowd_index) const {
    return crowd_index < 0 || !crowd ? nullptr : crowd->getAgent(crowd_index);
  }

  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtCrowd* crowd = nullptr;
  int crowdCapacity = 0;

  nav::InputGeometry geom;
  nav::TileParams tiles{};
  int tilesX = 0, tilesY = 0;

  // Registered in OnEnable order; every agent and obstacle leaves in OnDisable, before it can be
  // destroyed, so the pointers here are always live.
  std::vector<NavMeshAgent*> agents;
  std::vector<NavMeshAgent*> byIndex;  // crowd slot -> agent (null: free or an obstacle)
  struct ObstacleSlot {
    NavMeshObstacle* obstacle = nullptr;
    bool carved = false;
    nav::CarveVolume volume;
    Vector3 position;
  };
  std::vector<ObstacleSlot> obstacles;
  std::set<int> dirtyTiles;  // ty * tilesX + tx

  std::array<int, DT_CROWD_MAX_QUERY_FILTER_TYPE> filterMasks{};
  int filterCount = 0;

  ~Impl() { Free(); }
  void Free() {
    dtFreeCrowd(crowd);
    crowd = nullptr;
    dtFreeNavMeshQuery(query);
    query = nullptr;
    dtFreeNavMesh(mesh);
    mesh = nullptr;
  }
};

namespace nav {
// A destination is looked for this far around the point asked for, so that a point inside a
// building or on its roof still leads to the nearest reachable place.
inline constexpr float kDestinationHalfExtents[3] = {12.0f, 40.0f, 12.0f};
// Queues the tiles under a carve volume for rebuilding.
void MarkTiles(NavMeshService::Impl& m, const CarveVolume& v);
// The volume an obstacle carves, in Recast space.
CarveVolume ObstacleVolume(const NavMeshObstacle& o);
CarveVolume FootprintOf(const std::vector<Vector3>& world_points);
}  // namespace nav

// For the library's benchmarks: the Detour side of a service and an agent's slot in its crowd.
struct NavMeshInternals {
  static NavMeshService::Impl& Of(NavMeshService& service) { return service.impl(); }
  static int CrowdIndex(const NavMeshAgent& agent) { return agent.crowd_index_; }
};

}  // namespace engine
