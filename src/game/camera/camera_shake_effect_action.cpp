/*
 * Drives both shakes through one coroutine; they differ only in the offset ranges they pass. A
 * fresh random offset from the starting position is set in each frame until the time is used up.
 */
#include "game/camera/camera_shake_effect_action.h"

#include "engine/reflect/statics.h"

BOROUGH_REGISTER(camera_shake_effect_action);
BOROUGH_STATIC(camera_shake_effect_action, shakeitcam);

void camera_shake_effect_action::Awake() {
  if (!shakeitcam) shakeitcam = this;
}

engine::Routine camera_shake_effect_action::shake(float duration) {
  return Jitter(duration, {0.01f, 0.02f}, {0.008f, 0.015f});
}

engine::Routine camera_shake_effect_action::shake_melee(float duration) {
  return Jitter(duration, {0.03f, 0.038f}, {0.03f, 0.06f});
}

engine::Routine camera_shake_effect_action::Jitter(float duration, engine::Vector2 x_range,
                                                   engine::Vector2 y_range) {
  engine::Transform& t = transform();
  const engine::Vector3 home = t.localPosition();
  float elapsed = 0.0f;
  // A duration of 0 or less skips the loop, so the camera stays put and no frame is waited for.
  while (elapsed < duration) {
    const float x = world().random.Range(x_range.x, x_range.y);
    const float y = world().random.Range(y_range.x, y_range.y);
    t.set_localPosition(home + engine::Vector3(x, y, 0.0f));
    elapsed += world().time.deltaTime;
    co_await engine::NextFrame();
  }
  t.set_localPosition(home);
}
