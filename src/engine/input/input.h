#pragma once
// Input of a frame: axes, buttons and keys by name, the pointer and touches. Sources (a scripted
// playtest, the autopilot, the viewer's keyboard) fill one InputFrame each frame, in the order
// they were added, just before Update; game code reads the result:
//
//   engine::InputService& in = engine::InputOf(world());
//   float h = in.GetAxis("Horizontal");
//   if (in.GetButtonDown("Jump")) ...
//
// The touch layer's names: axes "Horizontal" and "Vertical" (move joystick), "Mouse X" and
// "Mouse Y" (look joystick); buttons "Run", "Jump", "Race", "Brake", "Left", "Right"; while a
// source holds the move or look joystick, Touch_joystick_optimise's two flags are raised.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int32_t fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

// What the sources say about one frame.
struct InputFrame {
  std::map<std::string, float, std::less<>> axes;
  std::set<std::string, std::less<>> buttons;  // held
  std::set<std::string, std::less<>> keys;     // held, lower case: "w", "space", "escape"
  std::set<int> mouseButtons;                  // held: 0 primary, 1 secondary, 2 middle
  Vector3 mousePosition;
  std::vector<Touch> touches;
  bool moveJoystick = false;  // the move joystick is held
  bool lookJoystick = false;  // the look (action) joystick is held
  // Sources add to what the earlier ones said: axes of the same name sum, held sets unite.
  void Hold(std::string_view button) { buttons.emplace(button); }
  void Axis(std::string_view name, float value) { axes[std::string(name)] += value; }
};

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Adds this source's input for the frame; `time` is the frame's time (already advanced).
  virtual void Fill(InputFrame& frame, const Time& time) = 0;
};

enum class CursorLockMode { None = 0, Locked = 1, Confined = 2 };

class InputService final : public WorldService {
 public:
  explicit InputService(World& world) : WorldService(world) {}
  int order() const override { return -50; }
  void Input() override;

  // Sources are owned by the service; the returned reference lives until removed.
  template <class T, class... A>
  T& AddSource(A&&... args) {
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *owned;
    sources_.push_back(std::move(owned));
    return ref;
  }
  void RemoveSource(const InputSource& source);
  void ClearSources() { sources_.clear(); }
  size_t sourceCount() const { return sources_.size(); }

  // Axes are as the sources gave them (no smoothing: touch joysticks report their position).
  float GetAxis(std::string_view name) const;
  float GetAxisRaw(std::string_view name) const { return GetAxis(name); }
  bool GetButton(std::string_view name) const { return now_.buttons.contains(name); }
  bool GetButtonDown(std::string_view name) const {
    return now_.buttons.contains(name) && !before_.buttons.contains(name);
  }
  bool GetButtonUp(std::string_view name) const {
    return !now_.buttons.contains(name) && before_.buttons.contains(name);
  }
  bool GetKey(std::string_view key) const { return now_.keys.contains(key); }
  bool GetKeyDown(std::string_view key) const {
    return now_.keys.contains(key) && !before_.keys.contains(key);
  }
  bool GetKeyUp(std::string_view key) const {
    return !now_.keys.contains(key) && before_.keys.contains(key);
  }
  bool anyKey() const {
    return !now_.keys.empty() || !now_.buttons.empty() || !now_.mouseButtons.empty();
  }
  bool GetMouseButton(int b) const { return now_.mouseButtons.contains(b); }
  bool GetMouseButtonDown(int b) const {
    return now_.mouseButtons.contains(b) && !before_.mouseButtons.contains(b);
  }
  bool GetMouseButtonUp(int b) const {
    return !now_.mouseButtons.contains(b) && before_.mouseButtons.contains(b);
  }
  Vector3 mousePosition() const { return now_.mousePosition; }
  int touchCount() const { return static_cast<int>(now_.touches.size()); }
  // Out of range: a Touch with fingerId -1, logged.
  Touch GetTouch(int index) const;
  const InputFrame& frame() const { return now_; }

  // Pointer lock and visibility, as game code asks for them (a headless run only records them).
  CursorLockMode lockState = CursorLockMode::None;
  bool cursorVisible = true;

  // On-screen buttons held by a finger (TouchButton): held from the next frame on, with the
  // sources' buttons or without any source, until every widget of the name has let go.
  void HoldTouchButton(std::string_view name, bool held);

 private:
  std::map<std::string, int, std::less<>> touch_buttons_;  // widgets holding each name
  std::vector<std::unique_ptr<InputSource>> sources_;
  InputFrame now_, before_;
  bool had_sources_ = false;
};

inline InputService& InputOf(World& world) {
  return world.Service<InputService>();
}

// The touch layer's component, under the game's own name: its two static flags are what the
// player controller reads. While the World's input has a source, the service sets them every
// frame from the joysticks held; with no source they are left as code set them.
class Touch_joystick_optimise : public Behaviour {
  BOROUGH_TYPE(Touch_joystick_optimise, Behaviour)
 public:
  static inline bool move_joystick_touch = false;
  static inline bool action_joystick_touch = false;
};

// An on-screen button of the input: while a finger is down on its widget (its EventTrigger calls
// Press, then Release) the input's button `buttonName` is held, as the keyboard or a pad would
// hold it. Switching the widget off lets go.
class TouchButton : public Behaviour {
  BOROUGH_TYPE(TouchButton, Behaviour)
 public:
  std::string buttonName;
  void Press();
  void Release();
  void OnDisable() override;
  static void Describe(TypeInfo<TouchButton>& t) {
    t.field("buttonName", &TouchButton::buttonName)
        .op("Press", &TouchButton::Press)
        .op("Release", &TouchButton::Release);
  }

 private:
  bool held_ = false;
};

// A source that plays holds and presses over time, for tests and scripted playtests. Durations
// are seconds of real time from the first frame that sees the request; a press lasts one frame.
// A negative duration holds until Release.
class ScriptedInput final : public InputSource {
 public:
  void HoldButton(std::string name, float seconds = -1.0f, float delay = 0.0f);
  void PressButton(std::string name, float delay = 0.0f);
  void HoldAxis(std::string name, float value, float seconds = -1.0f, float delay = 0.0f);
  void HoldKey(std::string key, float seconds = -1.0f, float delay = 0.0f);
  void PressKey(std::string key, float delay = 0.0f);
  void HoldMouseButton(int button, float seconds = -1.0f, float delay = 0.0f);
  // The move joystick: "Horizontal" and "Vertical", and the move flag.
  void HoldMoveJoystick(Vector2 hv, float seconds = -1.0f, float delay = 0.0f);
  // The look joystick: "Mouse X" and "Mouse Y", and the action flag.
  void HoldLookJoystick(Vector2 xy, float seconds = -1.0f, float delay = 0.0f);
  void SetMousePosition(Vector3 p) { mouse_ = p; }
  void SetTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }
  // Ends every hold of that name (button, axis, key, "move_joystick" or "look_joystick").
  void Release(std::string_view name);
  void ReleaseAll() { items_.clear(); }
  // Holds and presses still to come or under way.
  size_t pending() const { return items_.size(); }

  void Fill(InputFrame& frame, const Time& time) override;

 private:
  enum class Kind { Button, Axis, Key, Mouse, MoveStick, LookStick };
  struct Item {
    Kind kind;
    std::string name;
    Vector2 value;
    float delay;
    float seconds;  // < 0: until released
    bool press;     // exactly one frame
    double start = -1.0;
    bool done = false;
  };
  void Add(Item item) { items_.push_back(std::move(item)); }
  std::vector<Item> items_;
  Vector3 mouse_;
  std::vector<Touch> touches_;
};

}  // namespace engine

BOROUGH_ENUM(engine::TouchPhase, {engine::TouchPhase::Began, "Began"},
             {engine::TouchPhase::Moved, "Moved"}, {engine::TouchPhase::Stationary, "Stationary"},
             {engine::TouchPhase::Ended, "Ended"}, {engine::TouchPhase::Canceled, "Canceled"});
BOROUGH_ENUM(engine::CursorLockMode, {engine::CursorLockMode::None, "None"},
             {engine::CursorLockMode::Locked, "Locked"},
             {engine::CursorLockMode::Confined, "Confined"});
