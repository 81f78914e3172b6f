// Sphere overlaps in closed form. A shape is touched when the distance from the sphere's centre
// to the shape's core, less both margins, is at most 0 (the sphere's margin is its radius).
#include "engine/physics/sphere_shapes.h"

#include <algorithm>

namespace engine::physics_detail {

namespace {

SphereOverlap Within(float core_distance, float reach) {
  return core_distance - reach <= 0 ? SphereOverlap::Yes : SphereOverlap::No;
}

}  // namespace

SphereOverlap SphereShape(const btCollisionShape* shape, const btTransform& pose,
                          const btVector3& c, float r) {
  if (shape->getShapeType() == EMPTY_SHAPE_PROXYTYPE) return SphereOverlap::No;
  const btVector3& scaling = shape->getLocalScaling();
  if (scaling.x() != 1 || scaling.y() != 1 || scaling.z() != 1) return SphereOverlap::Unknown;
  switch (shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      auto* box = static_cast<const btBoxShape*>(shape);
      const btVector3& h = box->getHalfExtentsWithoutMargin();
      const btVector3 local = pose.invXform(c);
      btVector3 near = local;
      for (int i = 0; i < 3; ++i) near[i] = std::clamp(local[i], -h[i], h[i]);
      const float d2 = (local - near).length2();
      if (d2 <= SIMD_EPSILON) return SphereOverlap::Yes;  // the centre is inside the core
      return Within(std::sqrt(d2), r + box->getMargin());
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      auto* sphere = static_cast<const btSphereShape*>(shape);
      return Within((c - pose.getOrigin()).length(), r + sphere->getRadius());
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      auto* cap = static_cast<const btCapsuleShape*>(shape);
      const int axis = cap->getUpAxis();
      const float hh = cap->getHalfHeight();
      const btVector3 local = pose.invXform(c);
      btVector3 near(0, 0, 0);
      near[axis] = std::clamp(local[axis], -hh, hh);
      return Within((local - near).length(), r + cap->getRadius());
    }
    default:
      return SphereOverlap::Unknown;
  }
}

}  // namespace engine::physics_detail
