#pragma once
// The map's view: a top-down orthographic projection of the world's x-z plane onto pixels.
// +x runs to the right and +z up the screen; `centre` is the world point at the middle of the
// viewport, `pixelsPerMetre` the zoom.
#include "engine/core/math.h"

namespace engine::render {

struct MapCamera {
  Vector2 centre;  // world x, z
  float pixelsPerMetre = 4.0f;
  int width = 1280, height = 720;  // viewport in pixels

  Vector2 ToScreen(Vector2 world_xz) const {
    return {width * 0.5f + (world_xz.x - centre.x) * pixelsPerMetre,
            height * 0.5f - (world_xz.y - centre.y) * pixelsPerMetre};
  }
  Vector2 ToScreen(const Vector3& world) const { return ToScreen(Vector2{world.x, world.z}); }
  Vector2 ToWorld(Vector2 screen) const {
    return {centre.x + (screen.x - width * 0.5f) / pixelsPerMetre,
            centre.y - (screen.y - height * 0.5f) / pixelsPerMetre};
  }
  // The world rectangle the viewport shows: x, z of its lower-left corner, its width and depth.
  Rect Visible() const {
    const float w = width / pixelsPerMetre, h = height / pixelsPerMetre;
    return {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
  }
};

}  // namespace engine::render
