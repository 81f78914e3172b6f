#pragma once
// Colliders: box, sphere and capsule shapes on a GameObject. A collider belongs to the nearest
// Rigidbody on its object or an ancestor (one compound body); without one it is static.
// Switching a collider on or off, or changing its layer, takes effect on the next physics step.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Rigidbody;
namespace physics_detail {
struct ColRec;
}

class Collider : public Behaviour {
  BOROUGH_TYPE(Collider, Behaviour)

 public:
  bool isTrigger = false;
  Vector3 center;  // in the object's local space

  // World-space axis-aligned bounds of the shape.
  virtual Bounds bounds() const = 0;
  // The body this collider moves with, or null when static.
  Rigidbody* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(TypeInfo<Collider>& t);

 private:
  friend struct physics_detail::ColRec;
  friend class PhysicsWorld;
  physics_detail::ColRec* rec_ = nullptr;  // set while registered with the physics world
};

class BoxCollider final : public Collider {
  BOROUGH_TYPE(BoxCollider, Collider)

 public:
  Vector3 size{1, 1, 1};
  Bounds bounds() const override;
  static void Describe(TypeInfo<BoxCollider>& t);
};

class SphereCollider final : public Collider {
  BOROUGH_TYPE(SphereCollider, Collider)

 public:
  float radius = 0.5f;
  Bounds bounds() const override;
  static void Describe(TypeInfo<SphereCollider>& t);
};

class CapsuleCollider final : public Collider {
  BOROUGH_TYPE(CapsuleCollider, Collider)

 public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;  // the axis: 0 x, 1 y, 2 z
  Bounds bounds() const override;
  static void Describe(TypeInfo<CapsuleCollider>& t);
};

}  // namespace engine
