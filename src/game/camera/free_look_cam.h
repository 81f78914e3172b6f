#pragma once
// The city's orbit camera rig: a root that follows the player, a pivot child that tilts, and the
// camera below the pivot. Only what the player controller writes is here yet.
#include "engine/core/engine.h"

class FreeLookCam : public engine::Behaviour {
  BOROUGH_TYPE(FreeLookCam, engine::Behaviour)
 public:
  // Car-follow smoothing time in seconds; the controller sets 0 while aiming.
  float smooth = 0.3f;
  // When the rig follows: 0 each physics step, 1 each frame after other work, 2 when asked.
  int32_t m_UpdateType = 0;
  engine::Ref<engine::Transform> m_Target;

  // Follows `target` from now on; the following itself arrives with the rig.
  void SetTarget(engine::Ref<engine::Transform> target);

  static void Describe(engine::TypeInfo<FreeLookCam>& t) {
    t.field("smooth", &FreeLookCam::smooth)
        .field("m_UpdateType", &FreeLookCam::m_UpdateType)
        .field("m_Target", &FreeLookCam::m_Target)
        .op("SetTarget", &FreeLookCam::SetTarget);
  }
};
