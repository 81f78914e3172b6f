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
class Collider;

// A collider's parameter (trigger switch, centre, size, radius...): reads as its value; a changed
// value tells the physics world, which looks at the collider again before its next step.
template <class T>
class ColliderParam {
 public:
  ColliderParam(Collider* owner, T value) : value_(value), owner_(owner) {}
  ColliderParam(const ColliderParam&) = delete;
  ColliderParam& operator=(const ColliderParam& other) { return *this = other.value_; }
  ColliderParam& operator=(const T& value);
  operator const T&() const { return value_; }
  const T& get() const { return value_; }

 private:
  T value_;
  Collider* owner_;
};

class Collider : public Behaviour {
  BOROUGH_TYPE(Collider, Behaviour)

 public:
  ColliderParam<bool> isTrigger{this, false};
  ColliderParam<Vector3> center{this, {}};  // in the object's local space

  // World-space axis-aligned bounds of the shape.
  virtual Bounds bounds() const = 0;
  // The body this collider moves with, or null when static.
  Rigidbody* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(TypeInfo<Collider>& t);

 protected:
  template <class>
  friend class ColliderParam;
  void ParamChanged();

 private:
  friend struct physics_detail::ColRec;
  friend class PhysicsWorld;
  physics_detail::ColRec* rec_ = nullptr;  // set while registered with the physics world
};

class BoxCollider final : public Collider {
  BOROUGH_TYPE(BoxCollider, Collider)

 public:
  ColliderParam<Vector3> size{this, {1, 1, 1}};
  Bounds bounds() const override;
  static void Describe(TypeInfo<BoxCollider>& t);
};

class SphereCollider final : public Collider {
  BOROUGH_TYPE(SphereCollider, Collider)

 public:
  ColliderParam<float> radius{this, 0.5f};
  Bounds bounds() const override;
  static void Describe(TypeInfo<SphereCollider>& t);
};

class CapsuleCollider final : public Collider {
  BOROUGH_TYPE(CapsuleCollider, Collider)

 public:
  ColliderParam<float> radius{this, 0.5f};
  ColliderParam<float> height{this, 2.0f};
  ColliderParam<int> direction{this, 1};  // the axis: 0 x, 1 y, 2 z
  Bounds bounds() const override;
  static void Describe(TypeInfo<CapsuleCollider>& t);
};

// Arithmetic reads the value (`box->size * 0.5f`); member access and deduced calls take .get()
// (`box->size.get().x`, `std::max(c.radius.get(), r)`).
template <class T, class U>
auto operator*(const ColliderParam<T>& a, const U& b) -> decltype(a.get() * b) {
  return a.get() * b;
}
template <class T, class U>
auto operator*(const U& a, const ColliderParam<T>& b) -> decltype(a * b.get()) {
  return a * b.get();
}
template <class T, class U>
auto operator/(const ColliderParam<T>& a, const U& b) -> decltype(a.get() / b) {
  return a.get() / b;
}
template <class T, class U>
auto operator+(const ColliderParam<T>& a, const U& b) -> decltype(a.get() + b) {
  return a.get() + b;
}
template <class T, class U>
auto operator+(const U& a, const ColliderParam<T>& b) -> decltype(a + b.get()) {
  return a + b.get();
}
template <class T, class U>
auto operator-(const ColliderParam<T>& a, const U& b) -> decltype(a.get() - b) {
  return a.get() - b;
}
template <class T, class U>
auto operator-(const U& a, const ColliderParam<T>& b) -> decltype(a - b.get()) {
  return a - b.get();
}

// Scene files, scripts and the inspector read and write a parameter as its value.
template <class T>
struct Codec<ColliderParam<T>> {
  static Status Read(const Value& v, ColliderParam<T>& out, ResolveContext& ctx) {
    T value = out.get();
    Status s = Codec<T>::Read(v, value, ctx);
    if (s) out = value;
    return s;
  }
  static Value Write(const ColliderParam<T>& in) { return Codec<T>::Write(in.get()); }
  static void Copy(const ColliderParam<T>& src, ColliderParam<T>& dst, const CopyContext&) {
    dst = src.get();
  }
};

template <class T>
ColliderParam<T>& ColliderParam<T>::operator=(const T& value) {
  if (value_ == value) return *this;
  value_ = value;
  owner_->ParamChanged();
  return *this;
}

}  // namespace engine
