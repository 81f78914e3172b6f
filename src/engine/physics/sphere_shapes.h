#pragma once
// Private to the physics library: whether a sphere overlaps a box, a sphere or a capsule, in
// closed form.
#include <btBulletDynamicsCommon.h>

namespace engine::physics_detail {

enum class SphereOverlap { No, Yes, Unknown };

// Whether the sphere of radius `r` about `c` touches or enters `shape` placed at `pose`, with the
// shape's collision margin counted as part of it, as Bullet's contact test decides it: a box is
// its core (half extents less the margin) grown by the margin, a capsule its segment grown by its
// radius. Unknown for other shapes, compounds and shapes with a local scaling.
SphereOverlap SphereShape(const btCollisionShape* shape, const btTransform& pose,
                          const btVector3& c, float r);

}  // namespace engine::physics_detail
