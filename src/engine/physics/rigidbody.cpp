/*
 * Gathers what callers ask of a body between physics steps into plain members: set velocities with
 * a flag, summed velocity changes and torques, move targets and a sleep request. The setters and
 * force methods store these without touching the Bullet body; PhysicsWorld, which the body joins
 * when enabled, is a friend and can reach them. Position and rotation have no copy here and go
 * straight to the Transform. Vectors and rotations that are not finite are logged and dropped.
 */
#include "engine/physics/rigidbody.h"

#include "engine/physics/internal.h"

namespace engine {

BOROUGH_REGISTER(Rigidbody);

using namespace physics_detail;

bool Rigidbody::Accepts(const Vector3& v, const char* what) const {
  if (v.isFinite()) return true;
  Log::Errorf("{}#Rigidbody: {} ({}, {}, {}) is not finite; ignored", gameObject().path(), what,
              v.x, v.y, v.z);
  return false;
}

void Rigidbody::set_velocity(const Vector3& v) {
  if (!Accepts(v, "velocity")) return;
  velocity_ = v;
  // velocity_ also holds the last step's result, so the flag marks a value that came from a
  // caller.
  velocity_set_ = true;
}

void Rigidbody::set_angularVelocity(const Vector3& w) {
  if (!Accepts(w, "angularVelocity")) return;
  angular_velocity_ = w;
  angular_set_ = true;
}

Vector3 Rigidbody::centerOfMass() const {
  // A custom centre wins. Otherwise the record's centre counts only while it is not dirty; failing
  // that, the answer is the local origin.
  if (custom_com_) return com_;
  return rec_ && !rec_->dirty ? rec_->com : Vector3::zero();
}

void Rigidbody::set_centerOfMass(const Vector3& c) {
  if (!Accepts(c, "centerOfMass")) return;
  custom_com_ = true;
  com_ = c;
  // com_ is stored before this lookup, so the centre is kept even with no physics world or record
  // yet.
  if (auto* pw = world().FindService<PhysicsWorld>(); pw && rec_) pw->impl().TakeOut(*rec_);
}

void Rigidbody::ResetCenterOfMass() {
  custom_com_ = false;
  if (auto* pw = world().FindService<PhysicsWorld>(); pw && rec_) pw->impl().TakeOut(*rec_);
}

Vector3 Rigidbody::worldCenterOfMass() const {
  return position() + rotation() * centerOfMass();
}

Vector3 Rigidbody::position() const {
  return transform().position();
}
void Rigidbody::set_position(const Vector3& p) {
  if (Accepts(p, "position")) transform().set_position(p);
}
Quaternion Rigidbody::rotation() const {
  return transform().rotation();
}
void Rigidbody::set_rotation(const Quaternion& q) {
  if (!q.isFinite()) {
    Log::Errorf("{}#Rigidbody: rotation is not finite; ignored", gameObject().path());
    return;
  }
  transform().set_rotation(q);
}

bool Rigidbody::IsSleeping() const {
  if (!rec_ || !rec_->inWorld || isKinematic) return false;
  return rec_->body->getActivationState() == ISLAND_SLEEPING;
}
void Rigidbody::Sleep() {
  // One slot holds the request, so a later call replaces an earlier one: Sleep then WakeUp leaves
  // 2.
  sleep_request_ = 1;
}
void Rigidbody::WakeUp() {
  sleep_request_ = 2;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (!Accepts(force, "force")) return;
  if (isKinematic || !isActiveAndEnabled()) return;
  float dt = world().time.fixedDeltaTime;
  // The mass as it stands now: a change made since the last step counts for this push too. A
  // value the next step will refuse falls back to the mass in use.
  float m = mass > 0 && std::isfinite(mass) ? mass : (rec_ ? rec_->mass : 1.0f);
  switch (mode) {
    case ForceMode::Force:
      // Each mode is reduced to a velocity change so that all four share one sum. With mass 2 and
      // a 0.02 s step, a force of 10 adds 0.1 m/s and an impulse of 10 adds 5.
      pending_dv_ += force * (dt / m);
      break;
    case ForceMode::Acceleration:
      pending_dv_ += force * dt;
      break;
    case ForceMode::Impulse:
      pending_dv_ += force / m;
      break;
    case ForceMode::VelocityChange:
      pending_dv_ += force;
      break;
  }
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
  if (!Accepts(force, "force")) return;
  AddForce(transform().rotation() * force, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (!Accepts(torque, "torque")) return;
  if (isKinematic || !isActiveAndEnabled()) return;
  float dt = world().time.fixedDeltaTime;
  switch (mode) {
    case ForceMode::Force:
      // Torques and angular impulses still need the inertia, so they gather apart from
      // pending_dw_, which is already in rad/s. A torque of 10 over 0.02 s adds 0.2.
      pending_torque_ += torque * dt;
      break;
    case ForceMode::Acceleration:
      pending_dw_ += torque * dt;
      break;
    case ForceMode::Impulse:
      pending_torque_ += torque;
      break;
    case ForceMode::VelocityChange:
      pending_dw_ += torque;
      break;
  }
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
  if (!Accepts(torque, "torque")) return;
  AddTorque(transform().rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& point, ForceMode mode) {
  if (!Accepts(force, "force") || !Accepts(point, "position")) return;
  AddForce(force, mode);
  // The lever arm starts at the centre of mass, so a push through it adds no spin. A force of 10
  // along y, applied 1 m along x, gives 10 about z.
  AddTorque(Vector3::Cross(point - worldCenterOfMass(), force), mode);
}

void Rigidbody::AddExplosionForce(float explosion_force, const Vector3& pos, float radius,
                                  float upwards_modifier, ForceMode mode) {
  if (!std::isfinite(explosion_force) || !std::isfinite(radius) ||
      !std::isfinite(upwards_modifier) || !pos.isFinite()) {
    Log::Errorf(
        "{}#Rigidbody: explosion force, position, radius or upwards modifier is not finite; "
        "ignored",
        gameObject().path());
    return;
  }
  Vector3 target = worldCenterOfMass();
  float dist = Vector3::Distance(target, pos);
  if (radius > 0 && dist >= radius) return;
  // Distance is taken from the true position, not the lowered one. With radius 10, a body 2.5 away
  // gets 0.75 of the force; a radius of 0 or less gives all of it.
  float falloff = radius > 0 ? 1.0f - dist / radius : 1.0f;
  Vector3 dir = target - (pos - Vector3::up() * upwards_modifier);
  // The centre sits on the lowered point, leaving no direction to normalise.
  if (dir.sqrMagnitude() < 1e-12f) dir = Vector3::up();
  AddForce(dir.normalized() * (explosion_force * falloff), mode);
}

void Rigidbody::MovePosition(const Vector3& p) {
  if (!Accepts(p, "MovePosition target")) return;
  move_position_ = true;
  move_to_ = p;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
  if (!q.isFinite()) {
    Log::Errorf("{}#Rigidbody: MoveRotation target is not finite; ignored", gameObject().path());
    return;
  }
  move_rotation_ = true;
  turn_to_ = q;
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& p) const {
  // Uses the stored velocities, so forces still pending do not show. At 2 rad/s, a point 3 m off
  // the axis gains 6 m/s.
  return velocity_ + Vector3::Cross(angular_velocity_, p - worldCenterOfMass());
}

void Rigidbody::OnEnable() {
  world().Service<PhysicsWorld>().Add(*this);
}

void Rigidbody::OnDisable() {
  if (auto* pw = world().FindService<PhysicsWorld>()) pw->Remove(*this);
}

void Rigidbody::Describe(TypeInfo<Rigidbody>& t) {
  // The velocities are bound through their setters, so edits pass the finite check and raise the
  // flags; mass and drag are bare fields, checked at the step instead.
  t.unique()
      .field("mass", &Rigidbody::mass)
      .field("drag", &Rigidbody::drag)
      .field("angularDrag", &Rigidbody::angularDrag)
      .field("useGravity", &Rigidbody::useGravity)
      .field("isKinematic", &Rigidbody::isKinematic)
      .field("freezeRotation", &Rigidbody::freezeRotation)
      .field("constraints", &Rigidbody::constraints)
      .property("velocity", &Rigidbody::velocity, &Rigidbody::set_velocity, Transient)
      .property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::set_angularVelocity,
                Transient)
      .property("centerOfMass", &Rigidbody::centerOfMass, &Rigidbody::set_centerOfMass, Transient)
      .readonly("sleeping", &Rigidbody::IsSleeping)
      .op("Sleep", &Rigidbody::Sleep)
      .op("WakeUp", &Rigidbody::WakeUp)
      .op("ResetCenterOfMass", &Rigidbody::ResetCenterOfMass);
}

}  // namespace engine
