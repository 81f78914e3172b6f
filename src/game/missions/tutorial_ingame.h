#pragma once
// The in-game tutorial: steps through its hint panels. `tutorial_mode` is true while it runs;
// `tutorial_ingame_script` is the first tutorial created.
#include "engine/core/engine.h"

class Tutorial_ingame : public engine::Behaviour {
  BOROUGH_TYPE(Tutorial_ingame, engine::Behaviour)
 public:
  static inline bool tutorial_mode = false;
  static inline engine::Ref<Tutorial_ingame> tutorial_ingame_script;

  // How many next-step requests arrived, and the delay of the last.
  int32_t next_tutorial_requests = 0;
  float last_next_tutorial_delay = 0.0f;

  void Awake() override;
  // Asks for the next step `time` seconds later.
  void next_tutorial(float time);

  static void Describe(engine::TypeInfo<Tutorial_ingame>& t) {
    t.field("next_tutorial_requests", &Tutorial_ingame::next_tutorial_requests, engine::Transient)
        .field("last_next_tutorial_delay", &Tutorial_ingame::last_next_tutorial_delay,
               engine::Transient)
        .op("next_tutorial", &Tutorial_ingame::next_tutorial);
  }
};
