#include "game/camera/abstract_target_follower.h"

BOROUGH_REGISTER(AbstractTargetFollower);

void AbstractTargetFollower::Describe(engine::TypeInfo<AbstractTargetFollower>& t) {
  using T = AbstractTargetFollower;
  t.field("m_Target", &T::m_Target)
      .field("m_AutoTargetPlayer", &T::m_AutoTargetPlayer)
      .field("m_UpdateType", &T::m_UpdateType)
      .field("targetRigidbody", &T::targetRigidbody)
      .op("SetTarget", &T::SetTarget)
      .op("ManualUpdate", &T::ManualUpdate);
}

void AbstractTargetFollower::Start() {
  if (m_AutoTargetPlayer) FindAndTargetPlayer();
  if (m_Target) targetRigidbody = m_Target->gameObject().GetComponent<engine::Rigidbody>();
}

void AbstractTargetFollower::Step(UpdateType mode) {
  if (m_AutoTargetPlayer && (!m_Target || !m_Target->gameObject().activeInHierarchy()))
    FindAndTargetPlayer();
  if (m_UpdateType == mode) FollowTarget(world().time.deltaTime);
}

void AbstractTargetFollower::FixedUpdate() {
  Step(UpdateType::FixedUpdate);
}
void AbstractTargetFollower::LateUpdate() {
  Step(UpdateType::LateUpdate);
}
void AbstractTargetFollower::ManualUpdate() {
  Step(UpdateType::ManualUpdate);
}

void AbstractTargetFollower::FollowTarget(float) {}

void AbstractTargetFollower::FindAndTargetPlayer() {
  // A target that is there and active is kept.
  if (m_Target && m_Target->gameObject().activeInHierarchy()) return;
  if (engine::GameObject* player = world().FindWithTag("Player")) SetTarget(&player->transform());
}

void AbstractTargetFollower::SetTarget(engine::Ref<engine::Transform> target) {
  m_Target = target;
  targetRigidbody = m_Target ? m_Target->gameObject().GetComponent<engine::Rigidbody>() : nullptr;
}
