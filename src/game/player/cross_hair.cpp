/*
 * Places the crosshair by projecting the screen's centre pixel into the world, once at start and
 * again on each reset.
 */
#include "game/player/cross_hair.h"

BOROUGH_REGISTER(CrossHair);

namespace {
constexpr float kCrosshairDepth = 70.0f;
}

void CrossHair::Start() {
  cam = engine::Camera::main(world());
  resetpos_crosshair();
  transform().root().Rotate(engine::Vector3::up(), 180.0f);
}

void CrossHair::resetpos_crosshair() {
  if (!cam) return;
  const engine::Application& app = world().app;
  // Integer halves, as the screen centre is a pixel.
  const engine::Vector3 centre(static_cast<float>(app.screenWidth / 2),
                               static_cast<float>(app.screenHeight / 2), kCrosshairDepth);
  // A 1920 by 1081 screen gives the point (960, 540, 70).
  transform().set_position(cam->ScreenToWorldPoint(centre));
}
