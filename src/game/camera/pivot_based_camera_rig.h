#pragma once
// A follow rig whose camera hangs below a pivot child: the rig turns, the pivot tilts.
#include "engine/core/engine.h"
#include "game/camera/abstract_target_follower.h"

class PivotBasedCameraRig : public AbstractTargetFollower {
  BOROUGH_TYPE(PivotBasedCameraRig, AbstractTargetFollower)
 public:
  engine::Ref<engine::Transform> m_Cam;    // the camera among the rig's children
  engine::Ref<engine::Transform> m_Pivot;  // the camera's parent
  engine::Vector3 m_LastTargetPosition;

  void Awake() override;

  static void Describe(engine::TypeInfo<PivotBasedCameraRig>& t) {
    t.field("m_Cam", &PivotBasedCameraRig::m_Cam, engine::Transient)
        .field("m_Pivot", &PivotBasedCameraRig::m_Pivot, engine::Transient)
        .field("m_LastTargetPosition", &PivotBasedCameraRig::m_LastTargetPosition);
  }
};
