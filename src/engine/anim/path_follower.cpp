/*
 * Walks an object along a list of positions, spending a distance budget each frame. StartMove
 * copies the node positions into points_ and sets the first target; Update then moves towards
 * target_, and on each arrival makes it current_ and asks NextTarget for another. NextTarget alone
 * applies the loop type, and clears moving_ when the path has run out.
 */
#include "engine/anim/path_follower.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace engine {

BOROUGH_REGISTER(PathFollower);

void PathFollower::Describe(TypeInfo<PathFollower>& t) {
  t.field("pathContainer", &PathFollower::pathContainer)
      .field("waypoints", &PathFollower::waypoints)
      .field("speed", &PathFollower::speed)
      .field("loopType", &PathFollower::loopType)
      .field("startPoint", &PathFollower::startPoint)
      .field("onStart", &PathFollower::onStart)
      .field("moveToPath", &PathFollower::moveToPath)
      .field("orientToPath", &PathFollower::orientToPath)
      .readonly("currentPoint", &PathFollower::currentPoint)
      .readonly("isMoving", &PathFollower::isMoving)
      .readonly("isPaused", &PathFollower::isPaused)
      .op("StartMove", &PathFollower::StartMove)
      .op("Stop", &PathFollower::Stop)
      .op("Pause", &PathFollower::Pause)
      .op("Resume", &PathFollower::Resume);
}

// A set container wins even if it has no children. Unset waypoints are skipped, so startPoint and
// currentPoint index the compacted list, not waypoints itself.
std::vector<Vector3> PathFollower::Nodes() const {
  std::vector<Vector3> out;
  if (Transform* c = pathContainer.get()) {
    for (Transform* child : c->children()) out.push_back(child->position());
  } else {
    for (const auto& w : waypoints)
      if (Transform* t = w.get()) out.push_back(t->position());
  }
  return out;
}

void PathFollower::StartMove() {
  // Positions are copied once, so nodes that move later don't affect the walk until the next
  // StartMove.
  points_ = Nodes();
  if (points_.empty()) {
    Log::Warningf("PathFollower on {}: the path has no nodes", gameObject().path());
    moving_ = false;
    return;
  }
  const int32_t n = static_cast<int32_t>(points_.size());
  if (startPoint < 0 || startPoint >= n) {
    Log::Warningf("PathFollower on {}: start point {} is not a node of the path (0..{})",
                  gameObject().path(), startPoint, n - 1);
    moving_ = false;
    return;
  }
  direction_ = 1;
  paused_ = false;
  moving_ = true;
  if (moveToPath) {
    current_ = startPoint;
    // Reaching this target in Update makes NextTarget continue from startPoint.
    target_ = startPoint;  // walk there first
    return;
  }
  current_ = startPoint;
  transform().set_position(points_[current_]);
  NextTarget();
}

// Picks the node after current_; ends the move at the end of an open path.
void PathFollower::NextTarget() {
  const int32_t n = static_cast<int32_t>(points_.size());
  int32_t next = current_ + direction_;
  if (next >= n || next < 0) {
    switch (loopType) {
      case PathLoopType::None:
        moving_ = false;
        return;
      case PathLoopType::Loop:
        next = next >= n ? 0 : n - 1;
        break;
      case PathLoopType::PingPong:
        // With 3 nodes, going up from node 2 gives 3, so the direction flips and the target is 1.
        // With a single node both directions fall outside and the move ends.
        direction_ = -direction_;
        next = current_ + direction_;
        if (next < 0 || next >= n) {
          moving_ = false;
          return;
        }
        break;
    }
  }
  target_ = next;
}

void PathFollower::Stop() {
  moving_ = false;
  paused_ = false;
}
void PathFollower::Pause() {
  // moving_ stays set, so isMoving is still true during a pause.
  paused_ = true;
}
void PathFollower::Resume() {
  paused_ = false;
}

void PathFollower::Start() {
  if (onStart) StartMove();
}

void PathFollower::Update() {
  if (!moving_ || paused_ || points_.empty()) return;
  Transform& tr = transform();
  Vector3 pos = tr.position();
  // At speed 5 and a 0.5 s frame the budget is 2.5 units: with nodes 1 unit apart it passes two
  // and stops halfway to the third. The loop's cap of 1000 nodes a frame bounds paths whose nodes
  // coincide and use up no distance.
  float left = speed * world().time.deltaTime;
  // A long frame may pass several nodes; the distance carries over.
  for (int guard = 0; guard < 1000 && moving_ && left > 0.0f; ++guard) {
    Vector3 to = points_[target_];
    Vector3 d = to - pos;
    float dist = d.magnitude();
    if (orientToPath && dist > 1e-5f) tr.set_rotation(Quaternion::LookRotation(d));
    if (dist > left) {
      pos += d * (left / dist);
      break;
    }
    pos = to;
    left -= dist;
    current_ = target_;
    NextTarget();
    // A looping single node is its own next target at distance 0, which would otherwise spin until
    // the cap.
    if (points_.size() < 2) break;
  }
  tr.set_position(pos);
}

}  // namespace engine
