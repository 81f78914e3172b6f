#pragma once
// The one place the playtests reach the UI library: a click on a button, as a tap would do it,
// and a finger held on a widget and lifted.
#include <string>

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
};

}  // namespace app
