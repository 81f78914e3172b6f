#pragma once
// Rigidbody: makes its object, with the colliders on it and its children, one simulated body.
// Its pose and its Transform are kept in step both ways: moving the Transform of a kinematic or
// dynamic body teleports it at the next physics step; after each step dynamic bodies write their
// pose back. Field changes (mass, drag, kinematic...) take effect at the next physics step; bad
// values are refused there with a log line and the field returns to its previous value. Forces
// added in between already divide by the new mass.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/physics.h"

namespace engine {

namespace physics_detail {
struct BodyRec;
}

enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezePosition = 14,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezeRotation = 112,
  FreezeAll = 126,
};
inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}

class Rigidbody final : public Behaviour {
  BOROUGH_TYPE(Rigidbody, Behaviour)

 public:
  float mass = 1.0f;          // kg, > 0
  float drag = 0.0f;          // linear damping per second, >= 0
  float angularDrag = 0.05f;  // >= 0
  bool useGravity = true;
  bool isKinematic = false;
  bool freezeRotation = false;                                    // all three rotation axes
  RigidbodyConstraints constraints = RigidbodyConstraints::None;  // world axes

  // m/s and rad/s as of the last step or the last set.
  Vector3 velocity() const { return velocity_; }
  void set_velocity(const Vector3& v);
  Vector3 angularVelocity() const { return angular_velocity_; }
  void set_angularVelocity(const Vector3& w);
  // In the object's local space. Automatic (the volume-weighted centre of the colliders) until set.
  Vector3 centerOfMass() const;
  void set_centerOfMass(const Vector3& c);
  void ResetCenterOfMass();
  Vector3 worldCenterOfMass() const;
  // The body's pose: its Transform's world pose. Setting teleports at the next step.
  Vector3 position() const;
  void set_position(const Vector3& p);
  Quaternion rotation() const;
  void set_rotation(const Quaternion& q);

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  // Applied at the next physics step; ignored by kinematic and inactive bodies.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vector3& force, const Vector3& position,
                          ForceMode mode = ForceMode::Force);
  // Pushes away from `position` (lowered by `upwardsModifier` so that bodies get lifted), falling
  // off linearly to nothing at `radius`; radius 0 means full force at any distance.
  void AddExplosionForce(float explosion_force, const Vector3& position, float radius,
                         float upwards_modifier = 0.0f, ForceMode mode = ForceMode::Force);
  // A kinematic body sweeps to the pose during the next step (pushing what is in its way); a
  // dynamic body is placed there.
  void MovePosition(const Vector3& p);
  void MoveRotation(const Quaternion& q);
  Vector3 GetPointVelocity(const Vector3& world_point) const;

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(TypeInfo<Rigidbody>& t);

 private:
  friend struct physics_detail::BodyRec;
  friend class PhysicsWorld;
  bool Accepts(const Vector3& v, const char* what) const;
  physics_detail::BodyRec* rec_ = nullptr;
  Vector3 velocity_, angular_velocity_;
  bool velocity_set_ = false, angular_set_ = false;
  Vector3 pending_dv_, pending_dw_,
      pending_torque_;  // torque: scaled by the inverse inertia at the step
  bool move_position_ = false, move_rotation_ = false;
  Vector3 move_to_;
  Quaternion turn_to_;
  bool custom_com_ = false;
  Vector3 com_;
  int sleep_request_ = 0;  // 1 sleep, 2 wake
};

}  // namespace engine

BOROUGH_ENUM(engine::ForceMode, {engine::ForceMode::Force, "Force"},
             {engine::ForceMode::Acceleration, "Acceleration"},
             {engine::ForceMode::Impulse, "Impulse"},
             {engine::ForceMode::VelocityChange, "VelocityChange"});
BOROUGH_ENUM(engine::RigidbodyConstraints, {engine::RigidbodyConstraints::None, "None"},
             {engine::RigidbodyConstraints::FreezePositionX, "FreezePositionX"},
             {engine::RigidbodyConstraints::FreezePositionY, "FreezePositionY"},
             {engine::RigidbodyConstraints::FreezePositionZ, "FreezePositionZ"},
             {engine::RigidbodyConstraints::FreezePosition, "FreezePosition"},
             {engine::RigidbodyConstraints::FreezeRotationX, "FreezeRotationX"},
             {engine::RigidbodyConstraints::FreezeRotationY, "FreezeRotationY"},
             {engine::RigidbodyConstraints::FreezeRotationZ, "FreezeRotationZ"},
             {engine::RigidbodyConstraints::FreezeRotation, "FreezeRotation"},
             {engine::RigidbodyConstraints::FreezeAll, "FreezeAll"});
