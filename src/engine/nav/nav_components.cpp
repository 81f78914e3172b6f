/*
 * Joins the navigation components to the World's NavMeshService and answers questions about an
 * agent's path. Enabling an agent or obstacle hands it to the service, and while service_ is set
 * the component can reach the crowd through it. SetDestination and Warp first have the mesh built,
 * then let the service place the agent or request a target; the service's frame update moves it
 * and records arrival. The path getters combine the flags the service keeps here with the live
 * dtCrowdAgent found by crowd_index_, where a negative index means the agent is not on the mesh.
 * The NavMesh functions forward to the same service.
 */
#include "engine/nav/nav_components.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/nav/nav_impl.h"

namespace engine {

BOROUGH_REGISTER(NavMeshStatic);
BOROUGH_REGISTER(NavMeshAreaTable);
BOROUGH_REGISTER(NavMeshAgent);
BOROUGH_REGISTER(NavMeshObstacle);

using nav::FromRecast;

namespace {
// Stands for "no path", so a test such as remainingDistance() < 1 stays false until a path exists.
constexpr float kInfinity = std::numeric_limits<float>::infinity();
}

// destination and isStopped are bound through their setters, so writing destination by reflection
// requests a path just as SetDestination does, with its result dropped.
void NavMeshAgent::Describe(TypeInfo<NavMeshAgent>& t) {
  t.field("speed", &NavMeshAgent::speed)
      .field("angularSpeed", &NavMeshAgent::angularSpeed)
      .field("acceleration", &NavMeshAgent::acceleration)
      .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .field("autoBraking", &NavMeshAgent::autoBraking)
      .field("radius", &NavMeshAgent::radius)
      .field("height", &NavMeshAgent::height)
      .field("baseOffset", &NavMeshAgent::baseOffset)
      .field("areaMask", &NavMeshAgent::areaMask)
      .field("avoidancePriority", &NavMeshAgent::avoidancePriority)
      .field("obstacleAvoidanceType", &NavMeshAgent::obstacleAvoidanceType)
      .field("updatePosition", &NavMeshAgent::updatePosition)
      .field("updateRotation", &NavMeshAgent::updateRotation)
      .property("destination", &NavMeshAgent::destination, &NavMeshAgent::set_destination,
                Transient)
      .property("isStopped", &NavMeshAgent::isStopped, &NavMeshAgent::set_isStopped, Transient)
      .readonly("remainingDistance", &NavMeshAgent::remainingDistance)
      .readonly("desiredVelocity", &NavMeshAgent::desiredVelocity)
      .readonly("velocity", &NavMeshAgent::velocity)
      .readonly("nextPosition", &NavMeshAgent::nextPosition)
      .readonly("pathStatus", &NavMeshAgent::pathStatus)
      .readonly("hasPath", &NavMeshAgent::hasPath)
      .readonly("pathPending", &NavMeshAgent::pathPending)
      .readonly("isOnNavMesh", &NavMeshAgent::isOnNavMesh)
      .op("ResetPath", &NavMeshAgent::ResetPath);
}

void NavMeshAgent::OnEnable() {
  world().Service<NavMeshService>().AddAgent(*this);
}
void NavMeshAgent::OnDisable() {
  if (service_) service_->RemoveAgent(*this);
}
// RemoveAgent clears service_, so this does nothing when OnDisable has already run.
void NavMeshAgent::OnDestroy() {
  if (service_) service_->RemoveAgent(*this);
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
  // Stored before any check, so destination() returns the last point asked for even when the
  // request is refused.
  destination_ = target;
  arrived_ = false;
  has_destination_ = false;
  // One test covers all three coordinates: a NaN or infinity in any of them makes the sum
  // non-finite, and opposite infinities add up to NaN.
  if (!std::isfinite(target.x + target.y + target.z)) {
    Log::Warningf("NavMeshAgent on {}: destination is not a finite point", gameObject().path());
    return false;
  }
  if (!service_) return false;  // not enabled: nothing to steer
  // Must come before the index is read: an agent enabled while the mesh was dirty has not been
  // placed yet.
  service_->EnsureBuilt();
  if (crowd_index_ < 0) return false;
  has_destination_ = true;
  // A refused request withdraws the flag, so the getters report no path instead of one that never
  // starts.
  if (!service_->RequestTarget(*this)) {
    has_destination_ = false;
    return false;
  }
  return true;
}

void NavMeshAgent::ResetPath() {
  has_destination_ = false;
  arrived_ = false;
  // The crowd holds its own copy of the target and would keep steering to it if only the flags
  // here were cleared.
  if (service_ && crowd_index_ >= 0) service_->impl().crowd->resetMoveTarget(crowd_index_);
}

// A pending destination survives the jump, because PlaceAgent requests it again from the new
// position. On failure the agent stays where it was.
bool NavMeshAgent::Warp(const Vector3& position) {
  if (!service_) return false;
  service_->EnsureBuilt();
  return service_->PlaceAgent(*this, position);
}

// isStopped is part of ParamsHash, so the next Animate sees a changed hash and sends the crowd a
// maximum speed of 0. The target is kept, and clearing the flag resumes the same path.
void NavMeshAgent::set_isStopped(bool on) {
  stopped_ = on;
}  // applied at the next crowd update

float NavMeshAgent::remainingDistance() const {
  if (!service_ || crowd_index_ < 0 || !has_destination_) return kInfinity;
  // Tested before the crowd agent is looked at: arrival resets the crowd's target, so targetState
  // is no longer valid and the result would be infinity.
  if (arrived_) return 0.0f;
  const dtCrowdAgent* ag = service_->impl().CrowdAgent(crowd_index_);
  if (!ag || ag->targetState != DT_CROWDAGENT_TARGET_VALID) return kInfinity;
  auto& m = service_->impl();
  const dtPathCorridor& c = ag->corridor;
  constexpr int kMax = 256;
  float pts[kMax * 3];
  unsigned char flags[kMax];
  int n = 0;
  // Pulls the corridor of polygons into straight segments. Up to 256 corners come back, the first
  // being the start, so the first segment adds about nothing.
  m.query->findStraightPath(c.getPos(), c.getTarget(), c.getPath(), c.getPathCount(), pts, flags,
                            nullptr, &n, kMax);
  float sum = 0;
  const float* from = ag->npos;
  for (int i = 0; i < n; ++i) {
    sum += dtVdist(from, &pts[i * 3]);
    from = &pts[i * 3];
  }
  // Without the end flag on the last corner the buffer ran out first; the rest is counted as one
  // straight line, which makes the result a lower estimate.
  if (n > 0 && !(flags[n - 1] & DT_STRAIGHTPATH_END)) sum += dtVdist(from, c.getTarget());
  return sum;
}

// dvel is what steering asks for before avoidance, while velocity() below returns what the agent
// really moves at. Both are zero without a crowd agent.
Vector3 NavMeshAgent::desiredVelocity() const {
  const dtCrowdAgent* ag = service_ ? service_->impl().CrowdAgent(crowd_index_) : nullptr;
  return ag ? FromRecast(ag->dvel) : Vector3{};
}

Vector3 NavMeshAgent::velocity() const {
  const dtCrowdAgent* ag = service_ ? service_->impl().CrowdAgent(crowd_index_) : nullptr;
  return ag ? FromRecast(ag->vel) : Vector3{};
}

Vector3 NavMeshAgent::nextPosition() const {
  // sim_position_ is a point on the mesh, without baseOffset, and means something only once the
  // agent has a crowd slot.
  return crowd_index_ >= 0 ? sim_position_ : transform().position();
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
  if (!service_ || crowd_index_ < 0 || !has_destination_) return NavMeshPathStatus::PathInvalid;
  // Arrival resets the crowd's target to NONE, which would read as PathInvalid below, so the
  // outcome saved at that moment answers instead.
  if (arrived_)
    return arrived_partial_ ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  const dtCrowdAgent* ag = service_->impl().CrowdAgent(crowd_index_);
  if (!ag || ag->targetState == DT_CROWDAGENT_TARGET_FAILED ||
      ag->targetState == DT_CROWDAGENT_TARGET_NONE)
    return NavMeshPathStatus::PathInvalid;
  // Partial covers two cases: the search could not reach the target polygon, or the destination
  // lies well away from the mesh point that replaced it. A request still being searched gets here
  // too, which is why hasPath also asks pathPending.
  return ag->partial || destination_off_mesh_ ? NavMeshPathStatus::PathPartial
                                              : NavMeshPathStatus::PathComplete;
}

// Stays true after arrival, since pathStatus then answers from the saved outcome and nothing is
// pending.
bool NavMeshAgent::hasPath() const {
  return pathStatus() != NavMeshPathStatus::PathInvalid && !pathPending();
}

bool NavMeshAgent::pathPending() const {
  const dtCrowdAgent* ag = service_ && has_destination_ && !arrived_
                               ? service_->impl().CrowdAgent(crowd_index_)
                               : nullptr;
  return ag && (ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
                ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH);
}

bool NavMeshAgent::isOnNavMesh() const {
  return service_ && crowd_index_ >= 0;
}

std::vector<Vector3> NavMeshAgent::pathCorners() const {
  std::vector<Vector3> out;
  const dtCrowdAgent* ag = service_ && has_destination_ && !arrived_
                               ? service_->impl().CrowdAgent(crowd_index_)
                               : nullptr;
  // Before the search ends the corridor does not lead to the new target yet, so no corners are
  // given.
  if (!ag || ag->targetState != DT_CROWDAGENT_TARGET_VALID) return out;
  const dtPathCorridor& c = ag->corridor;
  constexpr int kMax = 256;
  std::vector<float> pts(kMax * 3);
  int n = 0;
  // Runs the same query as remainingDistance without the flags; a path of more than 256 corners is
  // cut off there.
  service_->impl().query->findStraightPath(c.getPos(), c.getTarget(), c.getPath(), c.getPathCount(),
                                           pts.data(), nullptr, nullptr, &n, kMax);
  for (int i = 0; i < n; ++i) out.push_back(FromRecast(&pts[i * 3]));
  return out;
}

void NavMeshObstacle::Describe(TypeInfo<NavMeshObstacle>& t) {
  t.field("shape", &NavMeshObstacle::shape)
      .field("center", &NavMeshObstacle::center)
      .field("size", &NavMeshObstacle::size)
      .field("radius", &NavMeshObstacle::radius)
      .field("height", &NavMeshObstacle::height)
      .field("carving", &NavMeshObstacle::carving)
      .field("carvingMoveThreshold", &NavMeshObstacle::carvingMoveThreshold);
}

void NavMeshObstacle::OnEnable() {
  world().Service<NavMeshService>().AddObstacle(*this);
}
void NavMeshObstacle::OnDisable() {
  if (service_) service_->RemoveObstacle(*this);
}
// The null test covers an obstacle that never got a service.
void NavMeshObstacle::OnDestroy() {
  if (service_) service_->RemoveObstacle(*this);
}

namespace NavMesh {
std::optional<NavMeshHit> SamplePosition(World& world, const Vector3& point, float max_distance,
                                         int area_mask) {
  return world.Service<NavMeshService>().SamplePosition(point, max_distance, area_mask);
}
NavMeshPath CalculatePath(World& world, const Vector3& from, const Vector3& to, int area_mask) {
  return world.Service<NavMeshService>().CalculatePath(from, to, area_mask);
}
int GetAreaFromName(World& world, std::string_view name) {
  auto& s = world.Service<NavMeshService>();
  s.EnsureBuilt();  // the scene's own areas are read with the geometry
  return s.GetAreaFromName(name);
}
float GetAreaCost(World& world, int area) {
  return world.Service<NavMeshService>().GetAreaCost(area);
}
void SetAreaCost(World& world, int area, float cost) {
  world.Service<NavMeshService>().SetAreaCost(area, cost);
}
std::vector<NavMeshPolygon> Polygons(World& world) {
  return world.Service<NavMeshService>().Polygons();
}
}  // namespace NavMesh

}  // namespace engine
