#pragma once
// PathFollower: moves its object along path nodes at a constant speed (straight segments from
// node to node). The nodes are the children of `pathContainer`, in order, or else `waypoints`.
// StartMove places the object on node `startPoint` (or, with moveToPath, walks to it from where
// it stands) and heads for the next node; Stop ends the move where the object is; Pause and
// Resume hold and release it. Moves in Update, in game time; a disabled follower stands still.
//
// By name: fields pathContainer, waypoints, speed (units per second), loopType (None, Loop,
// PingPong), startPoint, onStart (StartMove at Start), moveToPath, orientToPath (face the
// direction of travel); read-only currentPoint, isMoving, isPaused; operations StartMove, Stop,
// Pause, Resume.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/reflect/type_info.h"

namespace engine {

enum class PathLoopType { None, Loop, PingPong };

class PathFollower final : public Behaviour {
  BOROUGH_TYPE(PathFollower, Behaviour)

 public:
  Ref<Transform> pathContainer;
  std::vector<Ref<Transform>> waypoints;
  float speed = 5.0f;
  PathLoopType loopType = PathLoopType::None;
  int32_t startPoint = 0;
  bool onStart = false;
  bool moveToPath = false;
  bool orientToPath = false;

  void StartMove();
  void Stop();
  void Pause();
  void Resume();

  // The index of the node last reached (or started from).
  int32_t currentPoint() const { return current_; }
  bool isMoving() const { return moving_; }
  bool isPaused() const { return paused_; }
  // The nodes' world positions, as StartMove took them.
  const std::vector<Vector3>& points() const { return points_; }

  void Start() override;
  void Update() override;
  static void Describe(TypeInfo<PathFollower>& t);

 private:
  std::vector<Vector3> Nodes() const;
  void NextTarget();
  std::vector<Vector3> points_;
  int32_t current_ = 0;
  int32_t target_ = 0;
  int direction_ = 1;
  bool moving_ = false;
  bool paused_ = false;
};

}  // namespace engine

BOROUGH_ENUM(engine::PathLoopType, {engine::PathLoopType::None, "None"},
             {engine::PathLoopType::Loop, "Loop"}, {engine::PathLoopType::PingPong, "PingPong"});
