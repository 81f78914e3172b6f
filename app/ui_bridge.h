#pragma once
// The one place the playtests reach the UI library: a click on a button, as a tap would do it.
#include <string>

#include "engine/core/object.h"

namespace app {

class UiBridge {
 public:
  // `target` is a button's object or the button component. Empty on success, else why not.
  static std::string Click(engine::Object& target);
};

}  // namespace app
