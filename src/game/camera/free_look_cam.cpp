#include "game/camera/free_look_cam.h"

BOROUGH_REGISTER(FreeLookCam);

void FreeLookCam::SetTarget(engine::Ref<engine::Transform> target) {
  m_Target = target;
}
