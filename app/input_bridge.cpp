#include "app/input_bridge.h"

#include "engine/reflect/statics.h"
#ifdef BOROUGH_HAVE_INPUT
#include "engine/input/input.h"
#endif

namespace app {

#ifdef BOROUGH_HAVE_INPUT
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
#endif

bool InputBridge::available() {
#ifdef BOROUGH_HAVE_INPUT
  return true;
#else
  return false;
#endif
}

void InputBridge::Apply(engine::World& world, const InputState& state) {
#ifdef BOROUGH_HAVE_INPUT
  // The input service sets the joystick flags itself from the held joysticks.
  world.Service<BridgeService>().source.state = state;
#else
  (void)world;
  if (auto* f = engine::Statics::Find("Touch_joystick_optimise.move_joystick_touch"))
    f->set(state.move_joystick);
  if (auto* f = engine::Statics::Find("Touch_joystick_optimise.action_joystick_touch"))
    f->set(state.action_joystick);
#endif
}

}  // namespace app
