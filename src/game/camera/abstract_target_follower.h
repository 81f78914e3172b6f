#pragma once
// Base of the camera rigs: keeps a target and follows it in the step its update mode picks.
// With m_AutoTargetPlayer a missing or inactive target is replaced by the object tagged
// "Player".
#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"

// When a rig follows its target.
enum class UpdateType : int32_t {
  FixedUpdate = 0,   // each physics step
  LateUpdate = 1,    // each frame, after all other per-frame work
  ManualUpdate = 2,  // only when asked (ManualUpdate)
};
BOROUGH_ENUM(UpdateType, {UpdateType::FixedUpdate, "FixedUpdate"},
             {UpdateType::LateUpdate, "LateUpdate"}, {UpdateType::ManualUpdate, "ManualUpdate"});

class AbstractTargetFollower : public engine::Behaviour {
  BOROUGH_TYPE(AbstractTargetFollower, engine::Behaviour)
 public:
  engine::Ref<engine::Transform> m_Target;
  bool m_AutoTargetPlayer = true;
  UpdateType m_UpdateType = UpdateType::FixedUpdate;
  engine::Ref<engine::Rigidbody> targetRigidbody;

  void Start() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  // The follow step of the ManualUpdate mode.
  void ManualUpdate();
  // Follows `target` from now on (null: none, until the player is found again).
  void SetTarget(engine::Ref<engine::Transform> target);

  static void Describe(engine::TypeInfo<AbstractTargetFollower>& t);

 protected:
  // Moves the rig toward its target; `deltaTime` is the step's time.
  virtual void FollowTarget(float deltaTime);
  void FindAndTargetPlayer();

 private:
  void Step(UpdateType mode);
};
