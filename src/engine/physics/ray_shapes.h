#pragma once
// Private to the physics library: ray casts that test boxes, spheres and capsules in closed form.
#include <btBulletDynamicsCommon.h>

namespace engine::physics_detail {

// The first point along from..to (fraction of the way, up to `max`) where the ray enters
// `shape` placed at `pose`, and the world normal there. False for a miss, a ray starting inside,
// and shapes other than box, sphere and capsule.
bool RayShape(const btCollisionShape* shape, const btTransform& pose, const btVector3& from,
              const btVector3& to, float max, float& fraction, btVector3& normal);

// Whether RayShape (or, for a compound, each child) answers for the shape.
bool ClosedFormShape(const btCollisionShape* shape);

// A broadphase ray walk that reports to a Bullet result callback as btCollisionWorld::rayTest
// does: the compound's child index as the triangle index, the normal in world space.
class FastRayCallback final : public btBroadphaseRayCallback {
 public:
  FastRayCallback(const btVector3& from, const btVector3& to,
                  btCollisionWorld::RayResultCallback& result);
  bool process(const btBroadphaseProxy* proxy) override;

 private:
  void Test(btCollisionObject* o, const btCollisionShape* shape, const btTransform& pose,
            int child);
  void Bullet(btCollisionObject* o);
  btVector3 from_, to_;
  btCollisionWorld::RayResultCallback& result_;
};

// btCollisionWorld::rayTest through FastRayCallback.
void RayTest(btCollisionWorld& world, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& result);

}  // namespace engine::physics_detail
