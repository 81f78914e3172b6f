// Rays through the broadphase, tested against boxes, spheres and capsules in closed form (other
// shapes go to Bullet's own test). As with Bullet's convex tests, a ray that starts inside a
// shape does not hit it.
#include "engine/physics/ray_shapes.h"

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {

namespace {

// Walks the broadphase along a ray and reports hits to a Bullet result callback. RayTest starts
// the walk, and process sends each accepted object either to Test, which goes through a compound's
// children and solves each shape in its own frame, or to Bullet for shapes without a closed form.
// Distances are fractions of the way from..to throughout, so results of both paths compare
// directly. Each reported hit may lower the callback's m_closestHitFraction, which then rules out
// farther shapes.
struct LocalHit {
  float fraction = 0;
  btVector3 normal;  // in the shape's frame
};

// The ray from p to p + d (fraction 0..max) against a box of half extents h about the origin.
bool RayBox(const btVector3& p, const btVector3& d, const btVector3& h, float max, LocalHit& out) {
  // enter is the latest entry into the three slabs and exit the earliest way out. From (-3, 0, 0)
  // along (10, 0, 0) against half extents of 1, x gives 0.2 and 0.4: a hit at 0.2 with normal (-1,
  // 0, 0).
  float enter = 0, exit = max;
  int axis = -1;
  float sign = 0;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to the slab would divide by about zero; it misses if it starts outside the
    // slab, and otherwise this axis sets no limit.
    if (std::fabs(d[i]) < 1e-12f) {
      if (p[i] < -h[i] || p[i] > h[i]) return false;
      continue;
    }
    const float inv = 1.0f / d[i];
    float t0 = (-h[i] - p[i]) * inv, t1 = (h[i] - p[i]) * inv;
    float s = -1;  // the face entered: the negative one for a ray going up the axis
    if (t0 > t1) std::swap(t0, t1), s = 1;
    // Strictly greater, so axis stays -1 when no face is entered after the start. A start exactly
    // on a face therefore counts as inside.
    if (t0 > enter) enter = t0, axis = i, sign = s;
    exit = std::min(exit, t1);
    if (enter > exit) return false;
  }
  if (axis < 0) return false;  // starts inside
  out.fraction = enter;
  out.normal = btVector3(0, 0, 0);
  out.normal[axis] = sign;
  return true;
}

// Against a sphere of radius r about c.
bool RaySphere(const btVector3& p, const btVector3& d, const btVector3& c, float r, float max,
               LocalHit& out) {
  const btVector3 m = p - c;
  const float cc = m.length2() - r * r;
  if (cc <= 0) return false;  // starts inside
  const float a = d.length2();
  // Half the usual linear term, so the discriminant needs no factor of 4. From (-5, 0, 0) along
  // (10, 0, 0) with r = 1 at the origin: cc = 24, a = 100, b = -50, disc = 100, t = 0.4, which is
  // x = -1.
  const float b = m.dot(d);
  // With the start outside, b >= 0 means the ray does not approach the centre.
  if (a <= 0 || b >= 0) return false;
  const float disc = b * b - a * cc;
  if (disc < 0) return false;
  const float t = (-b - std::sqrt(disc)) / a;
  if (t < 0 || t > max) return false;
  out.fraction = t;
  out.normal = (m + d * t) / r;
  return true;
}

// Against a capsule along `axis` (half segment `hh`, radius r) about the origin.
bool RayCapsule(const btVector3& p, const btVector3& d, int axis, float hh, float r, float max,
                LocalHit& out) {
  const float pa = p[axis];
  btVector3 near = btVector3(0, 0, 0);
  // The nearest point of the inner segment; the start is inside the capsule if it lies within r of
  // it.
  near[axis] = std::clamp(pa, -hh, hh);
  if ((p - near).length2() <= r * r) return false;  // starts inside
  bool found = false;
  LocalHit best;
  best.fraction = max;
  // The side: the infinite cylinder, kept where it lies between the caps.
  btVector3 pr = p, dr = d;
  // Without the axis component the cylinder becomes a circle, solved as in RaySphere.
  pr[axis] = 0;
  dr[axis] = 0;
  const float a = dr.length2();
  // A ray along the axis cannot enter through the side, so only the caps are tried.
  if (a > 1e-12f) {
    const float b = pr.dot(dr);
    const float c = pr.length2() - r * r;
    const float disc = b * b - a * c;
    if (c > 0 && b < 0 && disc >= 0) {
      const float t = (-b - std::sqrt(disc)) / a;
      const float y = pa + d[axis] * t;
      if (t >= 0 && t <= best.fraction && y >= -hh && y <= hh) {
        best.fraction = t;
        best.normal = (pr + dr * t) / r;
        found = true;
      }
    }
  }
  for (float end : {-hh, hh}) {
    btVector3 c(0, 0, 0);
    c[axis] = end;
    LocalHit cap;
    if (RaySphere(p, d, c, r, best.fraction, cap) && (!found || cap.fraction < best.fraction)) {
      // Only the cap's outer half belongs to the capsule.
      const float y = pa + d[axis] * cap.fraction;
      // With hh = 1, a hit on the upper sphere at y = 0.7 lies within the cylinder and is dropped.
      // With hh = 0 both caps are the same whole sphere.
      if ((end < 0 && y <= end) || (end > 0 && y >= end) || hh == 0) {
        best = cap;
        found = true;
      }
    }
  }
  if (found) out = best;
  return found;
}

}  // namespace

bool RayShape(const btCollisionShape* shape, const btTransform& pose, const btVector3& from,
              const btVector3& to, float max, float& fraction, btVector3& normal) {
  const btTransform inv = pose.inverse();
  const btVector3 p = inv * from;
  // Only rotated, not normalized, so fractions in the shape's frame equal those in the world.
  const btVector3 d = inv.getBasis() * (to - from);
  LocalHit hit;
  bool ok = false;
  switch (shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      ok =
          RayBox(p, d, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), max, hit);
      break;
    case SPHERE_SHAPE_PROXYTYPE:
      ok = RaySphere(p, d, btVector3(0, 0, 0),
                     static_cast<const btSphereShape*>(shape)->getRadius(), max, hit);
      break;
    case CAPSULE_SHAPE_PROXYTYPE: {
      auto* cap = static_cast<const btCapsuleShape*>(shape);
      ok = RayCapsule(p, d, cap->getUpAxis(), cap->getHalfHeight(), cap->getRadius(), max, hit);
      break;
    }
    default:
      // False also means an unsupported type here, so callers must sort those out first.
      return false;
  }
  if (!ok) return false;
  fraction = hit.fraction;
  normal = pose.getBasis() * hit.normal;
  return true;
}

// Compounds and empty shapes pass because Test handles them itself: it opens the first and skips
// the second.
bool ClosedFormShape(const btCollisionShape* shape) {
  const int t = shape->getShapeType();
  return t == BOX_SHAPE_PROXYTYPE || t == SPHERE_SHAPE_PROXYTYPE || t == CAPSULE_SHAPE_PROXYTYPE ||
         t == EMPTY_SHAPE_PROXYTYPE || t == COMPOUND_SHAPE_PROXYTYPE;
}

FastRayCallback::FastRayCallback(const btVector3& from, const btVector3& to,
                                 btCollisionWorld::RayResultCallback& result)
    : from_(from), to_(to), result_(result) {
  btVector3 dir = (to - from).normalized();
  // Bullet's tree walk reads these fields, so they must be filled before rayTest. For a ray (0, 0,
  // 10) the inverses are large, large and 1, and m_lambda_max is 10.
  m_rayDirectionInverse[0] = dir[0] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[0];
  m_rayDirectionInverse[1] = dir[1] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[1];
  m_rayDirectionInverse[2] = dir[2] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[2];
  m_signs[0] = m_rayDirectionInverse[0] < 0;
  m_signs[1] = m_rayDirectionInverse[1] < 0;
  m_signs[2] = m_rayDirectionInverse[2] < 0;
  m_lambda_max = dir.dot(to - from);
}

void FastRayCallback::Test(btCollisionObject* o, const btCollisionShape* shape,
                           const btTransform& pose, int child) {
  if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
    auto* compound = static_cast<const btCompoundShape*>(shape);
    for (int i = 0; i < compound->getNumChildShapes(); ++i)
      Test(o, compound->getChildShape(i), pose * compound->getChildTransform(i), i);
    return;
  }
  if (shape->getShapeType() == EMPTY_SHAPE_PROXYTYPE) return;
  float fraction = 0;
  btVector3 normal;
  if (!RayShape(shape, pose, from_, to_, 1.0f, fraction, normal)) return;
  // Strict, so of two equal hits the first stays, and one exactly at the current limit is dropped.
  if (!(fraction < result_.m_closestHitFraction)) return;
  // The child index travels in m_triangleIndex, where the query callbacks look for it. info lives
  // on the stack, so a callback must not keep its address.
  btCollisionWorld::LocalShapeInfo info{-1, child};
  btCollisionWorld::LocalRayResult r(o, child >= 0 ? &info : nullptr, normal, fraction);
  // true because RayShape has already turned the normal into world space.
  result_.addSingleResult(r, true);
}

bool FastRayCallback::process(const btBroadphaseProxy* proxy) {
  // Nothing can be nearer than fraction 0.
  if (result_.m_closestHitFraction == 0) return false;
  auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
  if (!result_.needsCollision(o->getBroadphaseHandle())) return true;
  const btCollisionShape* shape = o->getCollisionShape();
  if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
    auto* compound = static_cast<const btCompoundShape*>(shape);
    bool closed = true;
    // Nested compounds go to Bullet, as Test passes on only the innermost child index.
    for (int i = 0; i < compound->getNumChildShapes() && closed; ++i)
      closed = ClosedFormShape(compound->getChildShape(i)) &&
               compound->getChildShape(i)->getShapeType() != COMPOUND_SHAPE_PROXYTYPE;
    if (!closed) {
      Bullet(o);
      return true;
    }
  } else if (!ClosedFormShape(shape)) {
    Bullet(o);
    return true;
  }
  Test(o, shape, o->getWorldTransform(), -1);
  return true;
}

// Only the origins matter for a ray, so the rotations stay identity.
void FastRayCallback::Bullet(btCollisionObject* o) {
  btTransform a = btTransform::getIdentity(), b = btTransform::getIdentity();
  a.setOrigin(from_);
  b.setOrigin(to_);
  btCollisionWorld::rayTestSingle(a, b, o, o->getCollisionShape(), o->getWorldTransform(), result_);
}

// result keeps its state between calls, so one callback can be run over several worlds in turn.
void RayTest(btCollisionWorld& world, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& result) {
  FastRayCallback cb(from, to, result);
  world.getBroadphase()->rayTest(from, to, cb);
}

}  // namespace engine::physics_detail
