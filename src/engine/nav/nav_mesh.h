#pragma once
// Navigation: a tiled navigation mesh built from a scene's static geometry, a crowd of agents
// moving over it, obstacles that carve it, and path queries. Recast and Detour stay behind this
// header; every position here is in world space (y up, left-handed).
//
// The mesh is built from the colliders (non-trigger, enabled, with no Rigidbody on their object
// or an ancestor) of objects carrying NavMeshStatic, each with that component's area. It is built
// lazily: after a scene loads or unloads it is rebuilt before the next query or agent update;
// Build() builds it at once.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"

namespace engine {

class NavMeshAgent;
class NavMeshObstacle;

namespace NavMeshArea {
inline constexpr int kWalkable = 0;
inline constexpr int kNotWalkable = 1;  // marks volumes the mesh must never cover (buildings)
inline constexpr int kJump = 2;
inline constexpr int kCount = 32;
}  // namespace NavMeshArea

namespace NavMeshAreas {
inline constexpr int AllAreas = -1;
}

enum class NavMeshPathStatus { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

struct NavMeshHit {
  Vector3 position;
  float distance = 0;
  int mask = 0;  // the area bit of the polygon hit
  int area = 0;
};

struct NavMeshPath {
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
  std::vector<Vector3> corners;  // from the start to the (reachable) end; empty when invalid
  float length() const;
};

// One polygon of the mesh, for drawing.
struct NavMeshPolygon {
  std::vector<Vector3> vertices;  // world space, in order around the polygon
  int area = 0;
};

struct NavMeshBuildSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentClimb = 0.4f;
  float agentSlope = 45.0f;  // degrees
  float cellSize = 0.3f;
  float cellHeight = 0.2f;
  int tileSize = 128;  // cells along a tile's side
  int threads = 0;     // 0: the machine's cores, at most 8
};

struct NavMeshBuildStats {
  int tiles = 0;
  int polygons = 0;
  int triangles = 0;    // input triangles
  bool cached = false;  // the tiles were read from the cache folder, not built
  double seconds = 0;
};

class NavMeshService final : public WorldService, public WorldObserver {
 public:
  explicit NavMeshService(World& world);
  ~NavMeshService() override;
  int order() const override { return 20; }
  void Animate(float dt) override;
  void SceneUnloading(int scene) override;
  void SceneLoaded(const std::string& name) override;

  // Builds the mesh now from the world's static geometry (replacing the old one); agents are
  // placed again on the new mesh.
  const NavMeshBuildStats& Build();
  // Builds only when the geometry was marked changed since the last build.
  void EnsureBuilt();
  void MarkDirty() { dirty_ = true; }
  bool built() const { return !dirty_; }
  const NavMeshBuildStats& stats() const { return stats_; }
  // For benchmarks: while on, the wall time spent inside the crowd's own update adds up.
  bool timeCrowd = false;
  double crowdSeconds = 0;
  NavMeshBuildSettings settings;
  // Where built tiles are kept between runs, keyed by a hash of their input (empty: nowhere).
  std::string cacheDir;

  // Areas: 32 named slots with a traversal cost. 0 "Walkable", 1 "Not Walkable", 2 "Jump" exist
  // from the start; scenes add their own (NavMeshAreaTable). Returns the index, or -1 when all
  // slots are taken or the name is empty.
  int DefineArea(std::string_view name, float cost = 1.0f);
  int GetAreaFromName(std::string_view name) const;  // -1 when unknown
  float GetAreaCost(int area) const;
  void SetAreaCost(int area, float cost);
  const std::string& AreaName(int area) const;

  std::optional<NavMeshHit> SamplePosition(const Vector3& point, float max_distance, int area_mask);
  NavMeshPath CalculatePath(const Vector3& from, const Vector3& to, int area_mask);
  std::vector<NavMeshPolygon> Polygons();

  struct Impl;

 private:
  friend class NavMeshAgent;
  friend class NavMeshObstacle;
  friend struct NavMeshInternals;
  void AddAgent(NavMeshAgent& agent);
  void RemoveAgent(NavMeshAgent& agent);
  void AddObstacle(NavMeshObstacle& obstacle);
  void RemoveObstacle(NavMeshObstacle& obstacle);
  bool PlaceAgent(NavMeshAgent& agent, const Vector3& where);
  bool RequestTarget(NavMeshAgent& agent);
  Impl& impl() { return *impl_; }
  void RebuildCrowd();
  void UpdateObstacles();
  std::unique_ptr<Impl> impl_;
  bool dirty_ = true;
  NavMeshBuildStats stats_;
  std::array<std::string, NavMeshArea::kCount> area_names_;
  std::array<float, NavMeshArea::kCount> area_costs_;
};

// The game-facing queries, on a World's mesh.
namespace NavMesh {
// The nearest point of the mesh within maxDistance of `point` on the given areas.
std::optional<NavMeshHit> SamplePosition(World& world, const Vector3& point, float max_distance,
                                         int area_mask = NavMeshAreas::AllAreas);
// A path between two points; the end may be off the mesh or unreachable (a partial path to the
// nearest reachable point). Invalid when `from` is not on the mesh.
NavMeshPath CalculatePath(World& world, const Vector3& from, const Vector3& to,
                          int area_mask = NavMeshAreas::AllAreas);
int GetAreaFromName(World& world, std::string_view name);
float GetAreaCost(World& world, int area);
void SetAreaCost(World& world, int area, float cost);
std::vector<NavMeshPolygon> Polygons(World& world);
}  // namespace NavMesh

}  // namespace engine
