/*
 * Runs the tutorial from what is saved, not from a step index. A request to next_tutorial waits,
 * then ShowNextStep opens the first panel whose key has no saved value and pauses the game. The
 * continue handlers lift the pause and store the key, so the next search passes that step. Finish
 * stores the end mark and deactivates the object.
 */
#include "game/missions/tutorial_ingame.h"

#include "engine/reflect/statics.h"
#include "game/missions/mission_generic_system.h"
#include "game/progress/progress_keys.h"
#include "game/ui/pause_functionality.h"
#include "game/ui/widgets.h"

BOROUGH_REGISTER(next_tutorial_guide_continue_btn);
BOROUGH_REGISTER(Tutorial_ingame);
BOROUGH_STATIC(Tutorial_ingame, tutorial_mode);
BOROUGH_STATIC(Tutorial_ingame, tutorial_ingame_script);

using widgets::Show;

void Tutorial_ingame::Describe(engine::TypeInfo<Tutorial_ingame>& t) {
  t.field("main_tutorial_panel", &Tutorial_ingame::main_tutorial_panel)
      .field("tuts", &Tutorial_ingame::tuts)
      .field("missions_system", &Tutorial_ingame::missions_system)
      .field("Next_Destination", &Tutorial_ingame::Next_Destination)
      .field("next_tutorial_requests", &Tutorial_ingame::next_tutorial_requests, engine::Transient)
      .field("last_next_tutorial_delay", &Tutorial_ingame::last_next_tutorial_delay,
             engine::Transient)
      .op("next_tutorial", &Tutorial_ingame::next_tutorial)
      .op("continue_btn", &Tutorial_ingame::continue_btn)
      .op("continue_simple", &Tutorial_ingame::continue_simple);
}

void Tutorial_ingame::Awake() {
  if (!tutorial_ingame_script) tutorial_ingame_script = this;
}

void Tutorial_ingame::Start() {
  // An empty end mark means the tutorial was never finished; once it is stored, no first step is
  // requested.
  tutorial_mode = progress_keys::Tutorial_ingame.Get().empty();
  if (tutorial_mode) next_tutorial(kFirstStepDelay);
}

void Tutorial_ingame::next_tutorial(float time) {
  ++next_tutorial_requests;
  last_next_tutorial_delay = time;
  // A sequence, not a call by name: a tutorial switched off leaves no step to show.
  if (gameObject().activeInHierarchy()) StartCoroutine(ShowLater(time));
}

engine::Routine Tutorial_ingame::ShowLater(float time) {
  co_await engine::Wait(time);
  // The step is chosen after the wait, so keys stored in the meantime count.
  ShowNextStep();
}

next_tutorial_guide_continue_btn* Tutorial_ingame::StepButton(const engine::GameObject& panel) {
  if (panel.transform().childCount() == 0) return nullptr;
  return panel.transform()
      .GetChild(0)
      ->gameObject()
      .GetComponent<next_tutorial_guide_continue_btn>();
}

engine::GameObject* Tutorial_ingame::ShownStep() const {
  for (const auto& step : tuts)
    if (step && step->activeSelf()) return step.get();
  return nullptr;
}

void Tutorial_ingame::ShowNextStep() {
  engine::GameObject* next = nullptr;
  for (const auto& step : tuts) {
    if (!step) continue;
    const next_tutorial_guide_continue_btn* button = StepButton(*step);
    // A panel without a button has no key to test and is passed over. With the first two keys
    // stored, the third panel is picked.
    if (button && Save_Playerpref::Get_Save_string(button->save_key).empty()) {
      next = step.get();
      break;
    }
  }
  if (!next) {
    // Every step was continued but the end was never stored (a tutorial whose steps changed):
    // an empty frame with the game paused would have no button to leave it by.
    Finish();
    return;
  }
  next->SetActive(true);
  Show(main_tutorial_panel, true);
  // Stays set until one of the continue handlers clears it.
  Pause_functionality::pause = true;
}

void Tutorial_ingame::HideAll() {
  Show(main_tutorial_panel, false);
  for (const auto& step : tuts) Show(step, false);
}

void Tutorial_ingame::Finish() {
  progress_keys::Tutorial_ingame.Set(std::string(progress_keys::kTutorial_ingame_done));
  tutorial_mode = false;
  Show(main_tutorial_panel, false);
  gameObject().SetActive(false);
}

void Tutorial_ingame::continue_btn(std::string id) {
  Pause_functionality::pause = false;
  Save_Playerpref::Save_string(id, id);
  // Must come before HideAll, because ShownStep finds the panel by its active state.
  if (engine::GameObject* step = ShownStep())
    if (next_tutorial_guide_continue_btn* button = StepButton(*step))
      Show(button->guidence_object_in_canvas, true);
  HideAll();
}

void Tutorial_ingame::continue_simple(std::string id) {
  Pause_functionality::pause = false;
  Save_Playerpref::Save_string(id, id);
  bool last = false;
  for (const auto& step : tuts) {
    if (!step || !step->activeSelf()) continue;
    const next_tutorial_guide_continue_btn* button = StepButton(*step);
    // The last step is known by its hint's name, not by its place in the list, so panels can be
    // reordered or added without touching this test.
    if (button && button->guidence_object_in_canvas &&
        button->guidence_object_in_canvas->name() == next_tutorial_guide_continue_btn::kLastHint)
      last = true;
  }
  if (last) {
    Finish();
    return;
  }
  HideAll();
  // A tutorial whose end is already stored closes its panels but asks for no further step.
  if (progress_keys::Tutorial_ingame.Get().empty()) next_tutorial(kSimpleStepDelay);
}
