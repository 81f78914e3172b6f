#include "app/input_bridge.h"

#include "engine/input/input.h"
#include "engine/reflect/statics.h"

namespace app {

namespace {

// The World's input source for the state the bridge was last given.
class StateSource final : public engine::InputSource {
 public:
  InputState state;
  void Fill(engine::InputFrame& frame, const engine::Time&) override {
    for (const auto& [name, value] : state.axes) frame.Axis(name, value);
    for (const auto& [name, held] : state.buttons)
      if (held) frame.Hold(name);
    for (const auto& [key, held] : state.keys)
      if (held) frame.keys.emplace(key);
    frame.moveJoystick = frame.moveJoystick || state.move_joystick;
    frame.lookJoystick = frame.lookJoystick || state.action_joystick;
  }
};

// Keeps the source per World, added to its input service on first use.
class BridgeService final : public engine::WorldService {
 public:
  explicit BridgeService(engine::World& world)
      : engine::WorldService(world),
        source(world.Service<engine::InputService>().AddSource<StateSource>()) {}
  StateSource& source;
};

}  // namespace

void InputBridge::Apply(engine::World& world, const InputState& state) {
  // The input service sets the joystick flags itself from the held joysticks.
  world.Service<BridgeService>().source.state = state;
}

}  // namespace app
