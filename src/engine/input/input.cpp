/*
 * Builds a fresh snapshot of player input each frame from held on-screen buttons and the attached
 * sources, and answers queries from it. World runs the Input moment before Update, and the
 * previous snapshot is kept beside the new one. Widgets change a count per button name, which
 * enters the snapshot at the next Input. Scripted input is one such source: its calls queue timed
 * items, and Fill plays back those due.
 */
#include "engine/input/input.h"

#include "engine/reflect/statics.h"

namespace engine {

BOROUGH_REGISTER(Touch_joystick_optimise);
BOROUGH_REGISTER(TouchButton);
BOROUGH_STATIC(Touch_joystick_optimise, move_joystick_touch);
BOROUGH_STATIC(Touch_joystick_optimise, action_joystick_touch);

// ----- InputService -----

void InputService::Input() {
  before_ = std::move(now_);
  now_ = InputFrame{};
  for (const auto& [name, widgets] : touch_buttons_) now_.Hold(name);
  // Without sources the shared joystick flags are cleared once, on the first frame after the last
  // source goes. After that they are left alone, so values set by other code survive.
  if (sources_.empty()) {
    if (had_sources_) {
      Touch_joystick_optimise::move_joystick_touch = false;
      Touch_joystick_optimise::action_joystick_touch = false;
      had_sources_ = false;
    }
    return;
  }
  had_sources_ = true;
  for (auto& s : sources_) s->Fill(now_, world().time);
  Touch_joystick_optimise::move_joystick_touch = now_.moveJoystick;
  Touch_joystick_optimise::action_joystick_touch = now_.lookJoystick;
}

// Counts holders per name: with two widgets on one name, releasing the first takes the count from
// 2 to 1 and the button stays held. Releasing an unknown name does nothing.
void InputService::HoldTouchButton(std::string_view name, bool held) {
  auto it = touch_buttons_.find(name);
  if (held) {
    if (it == touch_buttons_.end()) it = touch_buttons_.emplace(std::string(name), 0).first;
    ++it->second;
  } else if (it != touch_buttons_.end() && --it->second <= 0) {
    touch_buttons_.erase(it);
  }
}

void TouchButton::Press() {
  // A repeated press must not count twice, since Release gives back only one.
  if (held_ || buttonName.empty()) return;
  held_ = true;
  InputOf(world()).HoldTouchButton(buttonName, true);
}

void TouchButton::Release() {
  if (!held_) return;
  held_ = false;
  InputOf(world()).HoldTouchButton(buttonName, false);
}

void TouchButton::OnDisable() {
  // A widget disabled while pressed would otherwise leave its count raised and the button held.
  Release();
}

// Destroys the source, so the caller's reference dangles afterwards.
void InputService::RemoveSource(const InputSource& source) {
  std::erase_if(sources_,
                [&](const std::unique_ptr<InputSource>& s) { return s.get() == &source; });
}

float InputService::GetAxis(std::string_view name) const {
  auto it = now_.axes.find(name);
  return it == now_.axes.end() ? 0.0f : it->second;
}

Touch InputService::GetTouch(int index) const {
  if (index < 0 || index >= touchCount()) {
    Log::Errorf("GetTouch({}) out of range: {} touches", index, touchCount());
    Touch none;
    none.fingerId = -1;
    return none;
  }
  return now_.touches[static_cast<size_t>(index)];
}

// ----- ScriptedInput -----

void ScriptedInput::HoldButton(std::string name, float seconds, float delay) {
  Add({Kind::Button, std::move(name), {}, delay, seconds, false});
}
void ScriptedInput::PressButton(std::string name, float delay) {
  Add({Kind::Button, std::move(name), {}, delay, 0.0f, true});
}
void ScriptedInput::HoldAxis(std::string name, float value, float seconds, float delay) {
  Add({Kind::Axis, std::move(name), {value, 0.0f}, delay, seconds, false});
}
void ScriptedInput::HoldKey(std::string key, float seconds, float delay) {
  Add({Kind::Key, std::move(key), {}, delay, seconds, false});
}
void ScriptedInput::PressKey(std::string key, float delay) {
  Add({Kind::Key, std::move(key), {}, delay, 0.0f, true});
}
void ScriptedInput::HoldMouseButton(int button, float seconds, float delay) {
  Add({Kind::Mouse, std::to_string(button), {}, delay, seconds, false});
}
void ScriptedInput::HoldMoveJoystick(Vector2 hv, float seconds, float delay) {
  Add({Kind::MoveStick, "move_joystick", hv, delay, seconds, false});
}
void ScriptedInput::HoldLookJoystick(Vector2 xy, float seconds, float delay) {
  Add({Kind::LookStick, "look_joystick", xy, delay, seconds, false});
}

// Drops every item with this name, whatever its kind and even if still waiting for its delay.
// Sticks go by their fixed names, mouse buttons by their number as text.
void ScriptedInput::Release(std::string_view name) {
  std::erase_if(items_, [name](const Item& i) { return i.name == name; });
}

void ScriptedInput::Fill(InputFrame& frame, const Time& time) {
  // Tolerance so that a hold of 1 s at 60 frames a second lasts exactly 60 frames.
  constexpr double kEps = 1e-6;
  const double now = time.unscaledTime;
  for (Item& i : items_) {
    // A negative start marks an item not yet seen; its delay runs from this first Fill, not from
    // the call that queued it.
    if (i.start < 0.0) i.start = now + std::max(i.delay, 0.0f);
    if (now + kEps < i.start) continue;
    if (i.press) {
      // No continue here: a press is still reported this once, then removed below. A hold of 0
      // seconds is never reported, and a negative length lasts until Release.
      i.done = true;
    } else if (i.seconds >= 0.0f && now - i.start >= i.seconds - kEps) {
      i.done = true;
      continue;
    }
    switch (i.kind) {
      case Kind::Button:
        frame.Hold(i.name);
        break;
      case Kind::Axis:
        frame.Axis(i.name, i.value.x);
        break;
      case Kind::Key:
        frame.keys.insert(i.name);
        break;
      case Kind::Mouse:
        frame.mouseButtons.insert(std::stoi(i.name));
        break;
      case Kind::MoveStick:
        frame.moveJoystick = true;
        frame.Axis("Horizontal", i.value.x);
        frame.Axis("Vertical", i.value.y);
        break;
      case Kind::LookStick:
        frame.lookJoystick = true;
        frame.Axis("Mouse X", i.value.x);
        frame.Axis("Mouse Y", i.value.y);
        break;
    }
  }
  std::erase_if(items_, [](const Item& i) { return i.done; });
  frame.mousePosition = mouse_;
  for (const Touch& t : touches_) frame.touches.push_back(t);
}

}  // namespace engine
