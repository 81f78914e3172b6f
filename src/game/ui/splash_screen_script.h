#pragma once
// The splash screen: it keeps the screen awake and hands over to the main menu after 3 seconds.
#include "engine/core/engine.h"

class splash_screen_script : public engine::Behaviour {
  BOROUGH_TYPE(splash_screen_script, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> main_menu_things;

  void Start() override;

  static void Describe(engine::TypeInfo<splash_screen_script>& t) {
    t.field("main_menu_things", &splash_screen_script::main_menu_things);
  }

 private:
  engine::Routine HandOver();
};
