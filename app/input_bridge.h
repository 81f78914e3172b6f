#pragma once
// What a player's hands do in one frame, and the one place it reaches the engine: the input
// service's axes, buttons and keys, and the touch layer's two joystick flags. The autopilot and
// the playtest steps both produce an InputState; only this bridge knows the input library.
#include <map>
#include <string>

#include "engine/core/world.h"

namespace app {

struct InputState {
  std::map<std::string, float> axes;    // "Horizontal", "Vertical", "Mouse X", "Mouse Y"
  std::map<std::string, bool> buttons;  // "Run", "Jump", "Race", "Brake", "Left", "Right"
  std::map<std::string, bool> keys;     // single characters, "key:c" in scripts
  bool move_joystick = false;           // Touch_joystick_optimise.move_joystick_touch
  bool action_joystick = false;         // Touch_joystick_optimise.action_joystick_touch
  bool operator==(const InputState&) const = default;
};

class InputBridge {
 public:
  // Feeds the state for the coming frame; the joystick flags go through the shared statics
  // (whoever registers them), the rest through the input service.
  static void Apply(engine::World& world, const InputState& state);
};

}  // namespace app
