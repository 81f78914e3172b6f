/*
 * Registers the joint with the world's PhysicsWorld while it is enabled and exposes its settings
 * as described fields.
 */
#include "engine/physics/character_joint.h"

#include "engine/physics/internal.h"

namespace engine {

BOROUGH_REGISTER(CharacterJoint);

// False until there is a record and that record's c is set.
bool CharacterJoint::connected() const {
  return rec_ && rec_->c;
}

void CharacterJoint::OnEnable() {
  world().Service<PhysicsWorld>().Add(*this);
}

void CharacterJoint::OnDisable() {
  // Looks the service up without creating one, since without a PhysicsWorld there is nothing to
  // remove.
  if (auto* pw = world().FindService<PhysicsWorld>()) pw->Remove(*this);
}

void CharacterJoint::Describe(TypeInfo<CharacterJoint>& t) {
  t.field("connectedBody", &CharacterJoint::connectedBody)
      .field("anchor", &CharacterJoint::anchor)
      .field("axis", &CharacterJoint::axis)
      .field("swingAxis", &CharacterJoint::swingAxis)
      .field("lowTwistLimit", &CharacterJoint::lowTwistLimit)
      .field("highTwistLimit", &CharacterJoint::highTwistLimit)
      .field("swing1Limit", &CharacterJoint::swing1Limit)
      .field("swing2Limit", &CharacterJoint::swing2Limit)
      .field("enableCollision", &CharacterJoint::enableCollision)
      .readonly("connected", &CharacterJoint::connected);
}

}  // namespace engine
