#pragma once
// The one place the playtests reach the UI library: a click on a button, as a tap would do it,
// and a finger held on a widget and lifted. A Toggle takes a tap as a Button does.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace app {

class UiBridge {
 public:
  // `target` is a widget's object or its Button component: a tap presses it, clicks it and
  // lifts. Empty on success, else why not.
  static std::string Click(engine::Object& target);
  // A finger comes down on the widget and stays until PointerUp.
  static std::string PointerDown(engine::Object& target);
  static std::string PointerUp(engine::Object& target);
  // A finger drags the widget's Slider to `value`.
  static std::string Drag(engine::Object& target, float value);
  // Told of every tap, finger and drag ("click", "down", "up", "drag" with its value) before it
  // happens, with the widget's object, so that a recording can play them again.
  static inline std::function<void(std::string_view action, engine::GameObject& widget,
                                   float value)>
      observer;
};

}  // namespace app
