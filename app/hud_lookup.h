#pragma once
// The HUD's widgets by their path below the HUD root, as the autopilots find and tap them.
#include <string_view>

#include "engine/core/world.h"

namespace app {

// The widget at `path` below the scene's "HUD" root, shown or not; null when there is none.
engine::GameObject* HudObject(engine::World& world, std::string_view path);

}  // namespace app
