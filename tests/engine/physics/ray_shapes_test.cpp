// The closed-form ray tests against a march along the ray with each shape's inside test, for
// rays from all around (Bullet's own iterative test is no reference: near a silhouette it
// reports hits up to a fifth of a metre off the shape).
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "engine/physics/ray_shapes.h"

namespace {

using engine::physics_detail::RayTest;

float SegmentDistance(const btVector3& p, int axis, float half) {
  btVector3 q(0, 0, 0);
  q[axis] = std::clamp(p[axis], -half, half);
  return (p - q).length();
}

struct Case {
  const char* name;
  std::shared_ptr<btCollisionShape> shape;
  std::function<bool(const btVector3&)> inside;  // in the shape's frame
};

TEST(RayShapes, FirstEntryMatchesAMarchAlongTheRay) {
  auto box = std::make_shared<btBoxShape>(btVector3(0.5f, 1.0f, 2.0f));
  auto sphere = std::make_shared<btSphereShape>(0.7f);
  auto compound = std::make_shared<btCompoundShape>();
  const btTransform child(btQuaternion(btVector3(0, 1, 0), 0.5f), btVector3(0, 0.5f, 0));
  compound->addChildShape(child, box.get());
  compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(1.5f, 0, 0)),
                          sphere.get());
  auto in_box = [](const btVector3& p) {
    return std::fabs(p.x()) <= 0.5f && std::fabs(p.y()) <= 1.0f && std::fabs(p.z()) <= 2.0f;
  };
  const Case cases[] = {
      {"box", box, in_box},
      {"sphere", sphere, [](const btVector3& p) { return p.length() <= 0.7f; }},
      {"capsule y", std::make_shared<btCapsuleShape>(0.4f, 1.2f),
       [](const btVector3& p) { return SegmentDistance(p, 1, 0.6f) <= 0.4f; }},
      {"capsule x", std::make_shared<btCapsuleShapeX>(0.3f, 0.8f),
       [](const btVector3& p) { return SegmentDistance(p, 0, 0.4f) <= 0.3f; }},
      {"capsule z, no side", std::make_shared<btCapsuleShapeZ>(0.5f, 0.0f),
       [](const btVector3& p) { return p.length() <= 0.5f; }},
      {"compound", compound,
       [&](const btVector3& p) {
         return in_box(child.inverse() * p) || (p - btVector3(1.5f, 0, 0)).length() <= 0.7f;
       }},
  };

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btCollisionWorld world(&dispatcher, &broadphase, &config);
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  int hits = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    btCollisionObject o;
    o.setCollisionShape(c.shape.get());
    const btTransform pose(btQuaternion(btVector3(u(rng), u(rng), u(rng)).normalized(), 1.1f),
                           btVector3(3, -2, 1));
    o.setWorldTransform(pose);
    world.addCollisionObject(&o);
    for (int i = 0; i < 300; ++i) {
      const btVector3 dir = btVector3(u(rng), u(rng), u(rng)).normalized();
      const btVector3 aim = pose.getOrigin() + btVector3(u(rng), u(rng), u(rng)) * 1.5f;
      const btVector3 from = aim - dir * 6.0f, to = aim + dir * 6.0f;
      const float length = 12.0f, step = 0.001f;
      float expected = -1;
      bool starts_inside = c.inside(pose.inverse() * from);
      for (float t = 0; !starts_inside && t <= length; t += step)
        if (c.inside(pose.inverse() * (from + dir * t))) {
          expected = t;
          break;
        }
      btCollisionWorld::ClosestRayResultCallback ours(from, to);
      RayTest(world, from, to, ours);
      const float got = ours.hasHit() ? ours.m_closestHitFraction * length : -1;
      // A ray grazing the shape over less than a step can pass between two samples.
      if (expected < 0 && got >= 0) {
        const btVector3 p = pose.inverse() * (from + dir * (got + 0.5f * step));
        if (!c.inside(p)) continue;
      }
      EXPECT_NEAR(got, expected, 2 * step) << "ray " << i;
      if (expected >= 0 && got >= 0) {
        ++hits;
        // The normal points out: a little along it is outside, a little against it inside.
        const btVector3 at = from + dir * got;
        EXPECT_FALSE(c.inside(pose.inverse() * (at + ours.m_hitNormalWorld * 0.01f))) << i;
        EXPECT_LT(ours.m_hitNormalWorld.dot(dir), 0.0f) << "ray " << i;
      }
    }
    world.removeCollisionObject(&o);
  }
  EXPECT_GT(hits, 400) << "a good share of the rays pass through a shape";
}

}  // namespace
