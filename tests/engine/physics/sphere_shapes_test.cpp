// The closed-form sphere overlaps against Bullet's own contact test (a contact at a distance of
// at most 0), for spheres all around each shape; spheres within a millimetre of touching are
// left out, where the iterative test's tolerance decides.
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>

#include "engine/physics/sphere_shapes.h"

namespace {

using engine::physics_detail::SphereOverlap;
using engine::physics_detail::SphereShape;

// Each shape in a table is paired with a hand-written distance function, and random spheres are
// put to three judges: that distance, Bullet's pair test and SphereShape. Bullet's answer is
// collected by a callback that keeps the smallest contact distance, and it must agree with the
// reference before SphereShape is compared with it. A second test covers the shapes for which the
// answer is Unknown or No wherever the sphere lies.
struct Deepest final : btCollisionWorld::ContactResultCallback {
  float distance = 1e9f;
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    distance = std::min(distance, cp.getDistance());
    return 0;
  }
};

float CoreDistance(const btVector3& p, int axis, float half) {
  btVector3 q(0, 0, 0);
  q[axis] = std::clamp(p[axis], -half, half);
  return (p - q).length();
}

struct Case {
  const char* name;
  std::shared_ptr<btCollisionShape> shape;
  // The distance from a point (in the shape's frame) to the shape's surface grown by its margin.
  std::function<float(const btVector3&)> distance;
};

TEST(SphereShapes, OverlapAgreesWithBulletsContactTest) {
  // The half extents h include the margin, so the core is shrunk by it and grown back, which
  // rounds the edges and corners. Inside the core the result is just -margin: the sign is right,
  // but it is no true depth.
  auto box_distance = [](const btVector3& h, float margin) {
    return [h, margin](const btVector3& p) {
      btVector3 q;
      for (int i = 0; i < 3; ++i) q[i] = std::clamp(p[i], -(h[i] - margin), h[i] - margin);
      return (p - q).length() - margin;
    };
  };
  // A box thinner than twice the usual margin has its margin cut to a tenth of its half width.
  auto thin = std::make_shared<btBoxShape>(btVector3(0.02f, 1.0f, 1.5f));
  // Bullet's capsules take the radius and the full height between the cap centres, so CoreDistance
  // gets half that height. Height 0 leaves a plain sphere.
  const Case cases[] = {
      {"box", std::make_shared<btBoxShape>(btVector3(0.5f, 1.0f, 2.0f)),
       box_distance(btVector3(0.5f, 1.0f, 2.0f), 0.04f)},
      {"thin box", thin, box_distance(btVector3(0.02f, 1.0f, 1.5f), thin->getMargin())},
      {"sphere", std::make_shared<btSphereShape>(0.7f),
       [](const btVector3& p) { return p.length() - 0.7f; }},
      {"capsule y", std::make_shared<btCapsuleShape>(0.4f, 1.2f),
       [](const btVector3& p) { return CoreDistance(p, 1, 0.6f) - 0.4f; }},
      {"capsule x", std::make_shared<btCapsuleShapeX>(0.3f, 0.8f),
       [](const btVector3& p) { return CoreDistance(p, 0, 0.4f) - 0.3f; }},
      {"capsule z", std::make_shared<btCapsuleShapeZ>(0.5f, 0.0f),
       [](const btVector3& p) { return p.length() - 0.5f; }},
  };

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btCollisionWorld world(&dispatcher, &broadphase, &config);
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  int touching = 0, apart = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    btCollisionObject o;
    o.setCollisionShape(c.shape.get());
    const btTransform pose(btQuaternion(btVector3(u(rng), u(rng), u(rng)).normalized(), 0.9f),
                           btVector3(-4, 2, 7));
    o.setWorldTransform(pose);
    for (int i = 0; i < 400; ++i) {
      // Every fifth sphere is almost a point; the others have radii from 0.05 to 3.05.
      const float r = i % 5 == 0 ? 1e-4f : 0.05f + 1.5f * (u(rng) + 1);
      const btVector3 centre = pose.getOrigin() + btVector3(u(rng), u(rng), u(rng)) * 4.0f;
      const float gap = c.distance(pose.inverse() * centre) - r;
      if (std::fabs(gap) < 1e-3f) continue;
      btSphereShape sphere(r);
      btCollisionObject probe;
      probe.setCollisionShape(&sphere);
      probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), centre));
      // With no contact reported, distance stays at 1e9 and the pair counts as apart.
      Deepest bullet;
      world.contactPairTest(&probe, &o, bullet);
      const bool expected = bullet.distance <= 0;
      // ASSERT ends the test here, so a wrong reference isn't reported as a fault in SphereShape.
      ASSERT_EQ(expected, gap < 0) << "the reference distance is wrong at sphere " << i;
      EXPECT_EQ(SphereShape(c.shape.get(), pose, centre, r),
                expected ? SphereOverlap::Yes : SphereOverlap::No)
          << "sphere " << i << " of radius " << r << ", gap " << gap;
      ++(expected ? touching : apart);
    }
  }
  // Up to 2400 samples are counted; both outcomes must be common, or one constant answer could
  // pass nearly unnoticed.
  EXPECT_GT(touching, 300);
  EXPECT_GT(apart, 300);
}

TEST(SphereShapes, ScaledAndOtherShapesAreLeftToBullet) {
  btBoxShape scaled(btVector3(1, 1, 1));
  scaled.setLocalScaling(btVector3(2, 1, 1));
  btCylinderShape cylinder(btVector3(1, 1, 1));
  btCompoundShape compound;
  const btTransform at = btTransform::getIdentity();
  // The casts give the list a single element type. The sphere sits at each shape's origin, yet the
  // answer must be Unknown, not a guess.
  for (const btCollisionShape* s : {static_cast<const btCollisionShape*>(&scaled),
                                    static_cast<const btCollisionShape*>(&cylinder),
                                    static_cast<const btCollisionShape*>(&compound)})
    EXPECT_EQ(SphereShape(s, at, btVector3(0, 0, 0), 1.0f), SphereOverlap::Unknown);
  // An empty shape has nothing to touch, so the answer is a definite No.
  btEmptyShape empty;
  EXPECT_EQ(SphereShape(&empty, at, btVector3(0, 0, 0), 1.0f), SphereOverlap::No);
}

}  // namespace
