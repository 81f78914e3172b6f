#pragma once
// The in-game tutorial of the city: a run of step panels, each shown with the game paused. A step
// continued with `continue_btn` leaves a hint on screen that the component whose action it
// teaches hides before asking for the next step (`next_tutorial`); one continued with
// `continue_simple` moves straight on. Each continued step is stored under its key, so a
// tutorial cut short resumes at the first step not yet continued; the end is stored under
// "Tutorial_ingame" for good. `tutorial_mode` is true while the tutorial runs;
// `tutorial_ingame_script` is the first tutorial created.
#include <string>
#include <vector>

#include "engine/core/engine.h"

class Mission_Generic_System;

// The continue button of a step panel (the panel's first child): the step's store key and the
// hint shown after it. The last step's hint is named "complete".
class next_tutorial_guide_continue_btn : public engine::Behaviour {
  BOROUGH_TYPE(next_tutorial_guide_continue_btn, engine::Behaviour)
 public:
  static constexpr const char* kLastHint = "complete";

  std::string save_key;
  engine::Ref<engine::GameObject> guidence_object_in_canvas;

  static void Describe(engine::TypeInfo<next_tutorial_guide_continue_btn>& t) {
    t.field("save_key", &next_tutorial_guide_continue_btn::save_key)
        .field("guidence_object_in_canvas",
               &next_tutorial_guide_continue_btn::guidence_object_in_canvas);
  }
};

class Tutorial_ingame : public engine::Behaviour {
  BOROUGH_TYPE(Tutorial_ingame, engine::Behaviour)
 public:
  static inline bool tutorial_mode = false;
  static inline engine::Ref<Tutorial_ingame> tutorial_ingame_script;

  // Seconds from the start to the first step, and from a step without a hint to the next.
  static constexpr float kFirstStepDelay = 1.3f;
  static constexpr float kSimpleStepDelay = 2.0f;

  engine::Ref<engine::GameObject> main_tutorial_panel;  // the frame of the step panels
  std::vector<engine::Ref<engine::GameObject>> tuts;    // the step panels, in order
  engine::Ref<Mission_Generic_System> missions_system;
  engine::Ref<engine::GameObject> Next_Destination;

  // How many next-step requests arrived, and the delay of the last.
  int32_t next_tutorial_requests = 0;
  float last_next_tutorial_delay = 0.0f;

  void Awake() override;
  void Start() override;
  // Shows the next step `time` seconds of game time later.
  void next_tutorial(float time);
  // A step followed by a hint: stores the step, shows its hint, closes the panels.
  void continue_btn(std::string id);
  // A step without a hint: stores the step and moves on, or ends the tutorial after the last.
  void continue_simple(std::string id);

  // The continue button of a step panel; null when its first child carries none.
  static next_tutorial_guide_continue_btn* StepButton(const engine::GameObject& panel);
  // The step panel that is shown, if any.
  engine::GameObject* ShownStep() const;

  static void Describe(engine::TypeInfo<Tutorial_ingame>& t);

 private:
  engine::Routine ShowLater(float time);
  void ShowNextStep();
  void HideAll();
  void Finish();
};
