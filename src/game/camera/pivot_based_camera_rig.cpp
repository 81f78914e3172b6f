/*
 * Wires the rig from its camera; with none among the children, both references stay unchanged.
 */
#include "game/camera/pivot_based_camera_rig.h"

#include "engine/physics/camera.h"

BOROUGH_REGISTER(PivotBasedCameraRig);

void PivotBasedCameraRig::Awake() {
  if (auto* cam = GetComponentInChildren<engine::Camera>(true)) {
    m_Cam = &cam->transform();
    m_Pivot = cam->transform().parent();
  }
}
