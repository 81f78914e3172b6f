#pragma once
// CharacterJoint: joins this object's Rigidbody (a ragdoll bone) to `connectedBody` (its parent
// bone, or the world when empty) at `anchor`, with a swing cone and a twist range. Limits are in
// degrees; the twist turns about `axis`, the swings about `swingAxis` and the third axis.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Rigidbody;
namespace physics_detail {
struct JointRec;
}

class CharacterJoint final : public Behaviour {
  BOROUGH_TYPE(CharacterJoint, Behaviour)

 public:
  Ref<Rigidbody> connectedBody;
  Vector3 anchor;              // in this object's local space
  Vector3 axis{1, 0, 0};       // twist axis, local
  Vector3 swingAxis{0, 1, 0};  // local
  float lowTwistLimit = -20.0f;
  float highTwistLimit = 70.0f;
  float swing1Limit = 40.0f;
  float swing2Limit = 40.0f;
  bool enableCollision = false;

  // True while the constraint is in the physics world.
  bool connected() const;

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(TypeInfo<CharacterJoint>& t);

 private:
  friend class PhysicsWorld;
  physics_detail::JointRec* rec_ = nullptr;
};

}  // namespace engine
