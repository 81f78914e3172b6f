#pragma once
// The player's small helpers: the widget writes of game/ui and the vector tolerance.
#include "engine/core/engine.h"
#include "game/ui/widgets.h"

namespace player_helpers {

using widgets::SetFill;
using widgets::SetInteractable;
using widgets::SetText;
using widgets::Show;
using widgets::Shown;

// Vectors are equal within 1e-5 (their squared distance is below 1e-10).
inline bool NearlyEqual(const engine::Vector3& a, const engine::Vector3& b) {
  return (a - b).sqrMagnitude() < 1e-10f;
}

}  // namespace player_helpers
