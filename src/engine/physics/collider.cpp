/*
 * Connects colliders to the physics world and works out their world bounds. Enabling a collider
 * hands it to PhysicsWorld and disabling takes it out again, while a changed parameter reaches
 * physics as a Transform change. The bounds come from the current Transform and parameters, not
 * from the built Bullet shape.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/internal.h"

namespace engine {

BOROUGH_REGISTER(Collider);
BOROUGH_REGISTER(BoxCollider);
BOROUGH_REGISTER(SphereCollider);
BOROUGH_REGISTER(CapsuleCollider);

namespace {

// World bounds of a local box of half size `half` centred at `center` in t's space.
Bounds OrientedBounds(const Transform& t, const Vector3& center, const Vector3& half) {
  Quaternion r = t.rotation();
  Vector3 ax = r * Vector3::right(), ay = r * Vector3::up(), az = r * Vector3::forward();
  Vector3 e;
  // Each world axis sums the three rotated half edges projected on it: half (1, 2, 3) turned 90
  // degrees about z gives extents (2, 1, 3).
  for (int i = 0; i < 3; ++i)
    e[i] = std::fabs(ax[i]) * half.x + std::fabs(ay[i]) * half.y + std::fabs(az[i]) * half.z;
  Bounds b;
  b.center = t.TransformPoint(center);
  b.extents = e;
  return b;
}

Vector3 Abs(const Vector3& v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

Vector3 AbsScale(const Transform& t) {
  Vector3 s = t.lossyScale();
  return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

}  // namespace

Rigidbody* Collider::attachedRigidbody() const {
  // An attached record already knows its body; while it is pending, the walk below finds the
  // nearest active one.
  if (rec_ && !rec_->pending) return rec_->body ? rec_->body->rb : nullptr;
  for (const Transform* t = &transform(); t; t = t->parent())
    if (auto* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled())
      return rb;
  return nullptr;
}

void Collider::OnEnable() {
  world().Service<PhysicsWorld>().Add(*this);
}

void Collider::OnDisable() {
  if (auto* pw = world().FindService<PhysicsWorld>()) pw->Remove(*this);
}

void Collider::ParamChanged() {
  transform().MarkChanged();
}

void Collider::Describe(TypeInfo<Collider>& t) {
  t.field("isTrigger", &Collider::isTrigger).field("center", &Collider::center);
}

Bounds BoxCollider::bounds() const {
  Vector3 s = AbsScale(transform());
  return OrientedBounds(transform(), center, Vector3::Scale(Abs(size), s) * 0.5f);
}

void BoxCollider::Describe(TypeInfo<BoxCollider>& t) {
  t.field("size", &BoxCollider::size);
}

Bounds SphereCollider::bounds() const {
  Vector3 s = AbsScale(transform());
  // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 at scale (1, 2,
  // 3) gives 1.5.
  float r = std::fabs(radius) * std::max({s.x, s.y, s.z});
  Bounds b;
  b.center = transform().TransformPoint(center);
  b.extents = {r, r, r};
  return b;
}

void SphereCollider::Describe(TypeInfo<SphereCollider>& t) {
  t.field("radius", &SphereCollider::radius);
}

Bounds CapsuleCollider::bounds() const {
  Vector3 s = AbsScale(transform());
  // The clamp keeps the index into the scale and axis vectors within range.
  int d = std::clamp(direction.get(), 0, 2);
  float rs = d == 0 ? std::max(s.y, s.z) : d == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
  float r = std::fabs(radius) * rs;
  // Distance from the centre to a cap's centre: height 2 and radius 0.5 give 0.5. A height below
  // the diameter gives 0, a sphere.
  float half_line = std::max(0.0f, std::fabs(height) * s[d] * 0.5f - r);
  Vector3 axis;
  axis[d] = 1;
  Vector3 a = transform().rotation() * axis * half_line;
  Bounds b;
  b.center = transform().TransformPoint(center);
  b.extents = Vector3(std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)) + Vector3(r, r, r);
  return b;
}

void CapsuleCollider::Describe(TypeInfo<CapsuleCollider>& t) {
  t.field("radius", &CapsuleCollider::radius)
      .field("height", &CapsuleCollider::height)
      .field("direction", &CapsuleCollider::direction);
}

}  // namespace engine
