/*
 * Pins the marker to a spot taken once at start, then shortens its offset from the player when
 * that exceeds the radius.
 */
#include "game/camera/clamped_inside_minimap.h"

BOROUGH_REGISTER(Clamped_inside_minimap);

void Clamped_inside_minimap::Start() {
  const engine::Transform* parent = transform().parent();
  const engine::Vector3 home = parent ? parent->position() : transform().position();
  TempV3 = engine::Vector3(home.x, transform().position().y, home.z);
  transform().set_position(TempV3);
}

void Clamped_inside_minimap::LateUpdate() {
  // Restoring the stored x and z undoes the last frame's clamp; only the height is kept.
  TempV3.y = transform().position().y;
  transform().set_position(TempV3);
  if (!player) return;
  centerPosition = player->root().localPosition();
  centerPosition.y = -20.0f;
  fromOriginToObject = transform().position() - centerPosition;
  const float d = fromOriginToObject.magnitude();
  // At MinimapSize 30 and d 60 the offset is halved.
  if (d > MinimapSize && d > 0.0f)
    transform().set_position(centerPosition + fromOriginToObject * (MinimapSize / d));
}
