#pragma once
// Navigation components: the static-geometry flag, the scene's area table, agents and obstacles.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/nav/nav_mesh.h"
#include "engine/reflect/type_info.h"

namespace engine {

// Marks an object's colliders (and, with applyToChildren, those of its descendants that carry no
// NavMeshStatic of their own) as static geometry of the navigation mesh, in `area` (a name of
// the area table). "Not Walkable" keeps the mesh off the volume: use it for buildings so that
// their roofs do not become islands.
class NavMeshStatic final : public Behaviour {
  BOROUGH_TYPE(NavMeshStatic, Behaviour)

 public:
  std::string area = "Walkable";
  bool applyToChildren = true;
  static void Describe(TypeInfo<NavMeshStatic>& t) {
    t.field("area", &NavMeshStatic::area).field("applyToChildren", &NavMeshStatic::applyToChildren);
  }
};

struct NavMeshAreaDef {
  BOROUGH_RECORD(NavMeshAreaDef)
  std::string name;
  float cost = 1.0f;
  static void Describe(RecordInfo<NavMeshAreaDef>& r) {
    r.field("name", &NavMeshAreaDef::name).field("cost", &NavMeshAreaDef::cost);
  }
};

// Areas a scene defines beyond the built-in three ("Light", ...), read when the mesh is built.
class NavMeshAreaTable final : public Behaviour {
  BOROUGH_TYPE(NavMeshAreaTable, Behaviour)

 public:
  std::vector<NavMeshAreaDef> areas;
  static void Describe(TypeInfo<NavMeshAreaTable>& t) {
    t.field("areas", &NavMeshAreaTable::areas);
  }
};

enum class ObstacleAvoidanceType {
  NoObstacleAvoidance = 0,
  LowQualityObstacleAvoidance = 1,
  MedQualityObstacleAvoidance = 2,
  GoodQualityObstacleAvoidance = 3,
  HighQualityObstacleAvoidance = 4
};

// One agent of the World's crowd. Units: metres, seconds, degrees. While enabled on an active
// object it is placed on the mesh near its Transform; with updatePosition it moves the Transform,
// and a Transform moved by someone else warps the agent there.
class NavMeshAgent final : public Behaviour {
  BOROUGH_TYPE(NavMeshAgent, Behaviour)

 public:
  float speed = 3.5f;
  float angularSpeed = 120.0f;
  float acceleration = 8.0f;
  float stoppingDistance = 0.0f;
  bool autoBraking = true;
  float radius = 0.5f;
  float height = 2.0f;
  float baseOffset = 0.0f;
  int areaMask = NavMeshAreas::AllAreas;
  int avoidancePriority = 50;
  ObstacleAvoidanceType obstacleAvoidanceType = ObstacleAvoidanceType::MedQualityObstacleAvoidance;
  bool updatePosition = true;
  bool updateRotation = true;

  // False when the destination cannot be placed on the mesh or the agent is not on it.
  bool SetDestination(const Vector3& target);
  Vector3 destination() const { return destination_; }
  void set_destination(const Vector3& target) { SetDestination(target); }
  void ResetPath();
  // Teleports onto the mesh; false when there is no mesh near `position`.
  bool Warp(const Vector3& position);

  // Distance left along the path: 0 on arrival, +infinity while there is no path.
  float remainingDistance() const;
  Vector3 desiredVelocity() const;
  Vector3 velocity() const;
  // The simulated position (differs from the Transform while updatePosition is off).
  Vector3 nextPosition() const;
  bool isStopped() const { return stopped_; }
  void set_isStopped(bool on);
  NavMeshPathStatus pathStatus() const;
  bool hasPath() const;
  bool pathPending() const;
  bool isOnNavMesh() const;
  // Where the agent last put its Transform (its position when it joined the mesh, then after
  // each of its moves); a Transform found elsewhere was moved by someone else.
  Vector3 writtenPosition() const { return written_position_; }
  // The corners of the current path from the agent's position (empty without a path).
  std::vector<Vector3> pathCorners() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Describe(TypeInfo<NavMeshAgent>& t);

 private:
  friend class NavMeshService;
  friend struct NavMeshInternals;
  // State kept by NavMeshService.
  int crowd_index_ = -1;
  bool has_destination_ = false;
  bool arrived_ = false;
  bool arrived_partial_ = false;
  bool destination_off_mesh_ = false;
  bool stopped_ = false;
  Vector3 destination_;
  Vector3 written_position_;  // what the service last wrote to the Transform
  Vector3 sim_position_;
  uint32_t params_hash_ = 0;
  int filter_ = 0;
  NavMeshService* service_ = nullptr;
};

enum class NavMeshObstacleShape { Capsule = 0, Box = 1 };

// Agents do not walk through an enabled obstacle. With carving it cuts a hole in the mesh (the
// tiles under it are rebuilt when it moves farther than carvingMoveThreshold, or is switched on
// or off); without, it is a fixed member of the crowd that agents steer around.
class NavMeshObstacle final : public Behaviour {
  BOROUGH_TYPE(NavMeshObstacle, Behaviour)

 public:
  NavMeshObstacleShape shape = NavMeshObstacleShape::Box;
  Vector3 center;
  Vector3 size{1, 1, 1};  // box
  float radius = 0.5f;    // capsule
  float height = 2.0f;    // capsule
  bool carving = false;
  float carvingMoveThreshold = 0.1f;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  static void Describe(TypeInfo<NavMeshObstacle>& t);

 private:
  friend class NavMeshService;
  // State kept by NavMeshService.
  bool registered_ = false;
  bool carved_ = false;  // a carve is in the mesh
  Bounds carved_bounds_;
  Vector3 carved_position_;
  int crowd_index_ = -1;
  NavMeshService* service_ = nullptr;
};

}  // namespace engine

BOROUGH_ENUM(
    engine::ObstacleAvoidanceType,
    {engine::ObstacleAvoidanceType::NoObstacleAvoidance, "NoObstacleAvoidance"},
    {engine::ObstacleAvoidanceType::LowQualityObstacleAvoidance, "LowQualityObstacleAvoidance"},
    {engine::ObstacleAvoidanceType::MedQualityObstacleAvoidance, "MedQualityObstacleAvoidance"},
    {engine::ObstacleAvoidanceType::GoodQualityObstacleAvoidance, "GoodQualityObstacleAvoidance"},
    {engine::ObstacleAvoidanceType::HighQualityObstacleAvoidance, "HighQualityObstacleAvoidance"});
BOROUGH_ENUM(engine::NavMeshObstacleShape, {engine::NavMeshObstacleShape::Capsule, "Capsule"},
             {engine::NavMeshObstacleShape::Box, "Box"});
BOROUGH_ENUM(engine::NavMeshPathStatus, {engine::NavMeshPathStatus::PathComplete, "PathComplete"},
             {engine::NavMeshPathStatus::PathPartial, "PathPartial"},
             {engine::NavMeshPathStatus::PathInvalid, "PathInvalid"});
