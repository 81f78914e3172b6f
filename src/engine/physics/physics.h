#pragma once
// The physics interface game code sees: force modes, contact reports and the scene queries.
// Pointers inside hits and collisions are valid for the call or frame that produced them only;
// keep a Ref if you need the object later.
#include <array>
#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class World;
class Collider;
class Rigidbody;
class GameObject;
class Transform;
class Camera;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct ContactPoint {
  Vector3 point;
  Vector3 normal;  // points toward the receiving collider
  float separation = 0;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// What OnCollisionEnter/Stay/Exit receive: everything is about the other side.
struct Collision {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  GameObject* gameObject = nullptr;  // the other body's object, or its collider's without a body
  Transform* transform = nullptr;
  // The other side's velocity minus this side's, measured before the step that made the contact.
  Vector3 relativeVelocity;
  std::vector<ContactPoint> contacts;  // empty in OnCollisionExit
  int contactCount() const { return static_cast<int>(contacts.size()); }
};

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  Transform* transform = nullptr;  // the body's transform, or the collider's without a body
};

// Queries see the poses of the last physics step plus anything enabled since (call
// SyncTransforms after teleporting objects by hand to see them at once).
namespace Physics {
inline constexpr int kDefaultRaycastLayers = ~(1 << 2);  // all but "Ignore Raycast"
inline constexpr int kAllLayers = ~0;
inline constexpr float kMaxQueryDistance = 100000.0f;  // "infinite" rays are clipped here

std::optional<RaycastHit> Raycast(World& world, const Ray& ray,
                                  float max_distance = Mathf::Infinity,
                                  int layer_mask = kDefaultRaycastLayers,
                                  QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
std::optional<RaycastHit> Raycast(World& world, const Vector3& origin, const Vector3& direction,
                                  float max_distance = Mathf::Infinity,
                                  int layer_mask = kDefaultRaycastLayers,
                                  QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
// Every hit along the ray, nearest first.
std::vector<RaycastHit> RaycastAll(World& world, const Ray& ray,
                                   float max_distance = Mathf::Infinity,
                                   int layer_mask = kDefaultRaycastLayers,
                                   QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
std::optional<RaycastHit> SphereCast(
    World& world, const Vector3& origin, float radius, const Vector3& direction,
    float max_distance = Mathf::Infinity, int layer_mask = kDefaultRaycastLayers,
    QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
// Colliders touching or inside the sphere, in creation order.
std::vector<Collider*> OverlapSphere(
    World& world, const Vector3& position, float radius, int layer_mask = kAllLayers,
    QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
bool CheckSphere(World& world, const Vector3& position, float radius,
                 int layer_mask = kDefaultRaycastLayers,
                 QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

void IgnoreLayerCollision(World& world, int layer1, int layer2, bool ignore = true);
bool GetIgnoreLayerCollision(World& world, int layer1, int layer2);
Vector3 gravity(World& world);
void set_gravity(World& world, const Vector3& g);
// What UseGlobal means for queries (default true: triggers are hit).
bool queriesHitTriggers(World& world);
void set_queriesHitTriggers(World& world, bool on);
// Pushes every Transform change into the physics world now instead of at the next step.
void SyncTransforms(World& world);
}  // namespace Physics

// Camera-view tests. Planes are left, right, bottom, top, near, far; normals point inward.
namespace GeometryUtility {
std::array<Plane, 6> CalculateFrustumPlanes(const Camera& camera);
// At least partly inside (conservative: a box near a corner may pass while just outside).
bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds);
// Wholly outside: the negation of TestPlanesAABB.
inline bool TestPlanesAABBOutside(const std::array<Plane, 6>& planes, const Bounds& bounds) {
  return !TestPlanesAABB(planes, bounds);
}
// Wholly inside every plane.
bool TestPlanesAABBInside(const std::array<Plane, 6>& planes, const Bounds& bounds);
}  // namespace GeometryUtility

}  // namespace engine
