#pragma once
// `Mission_Guide_panel`: while shown the game stands still (time scale 0) and the instruction is
// typed into the panel one character per rendered frame; its button closes it.
// `Mission_Guide_and_next_destination_On_mission_based`: opens the guide with its own text and
// shows the next destination.
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"

class Mission_Generic_System;

class Mission_Guide_panel : public engine::Behaviour {
  BOROUGH_TYPE(Mission_Guide_panel, engine::Behaviour)
 public:
  std::string guide_text;
  engine::Ref<engine::Text> guide_show_text;

  void OnEnable() override;
  void continue_btn();
  // The whole text stands in the box.
  bool typed() const;

  static void Describe(engine::TypeInfo<Mission_Guide_panel>& t) {
    t.field("guide_text", &Mission_Guide_panel::guide_text)
        .field("guide_show_text", &Mission_Guide_panel::guide_show_text)
        .op("continue_btn", &Mission_Guide_panel::continue_btn);
  }

 private:
  engine::Routine Type();
};

class Mission_Guide_and_next_destination_On_mission_based : public engine::Behaviour {
  BOROUGH_TYPE(Mission_Guide_and_next_destination_On_mission_based, engine::Behaviour)
 public:
  static inline engine::Ref<Mission_Guide_and_next_destination_On_mission_based> instance;

  engine::Ref<Mission_Generic_System> missions_system;
  std::string guide_text;
  engine::Ref<engine::GameObject> mission_guide;
  engine::Ref<Mission_Guide_panel> mission_guide_script;
  engine::Ref<engine::GameObject> next_destination;

  void Awake() override;
  void Start() override;
  void next_destiny();

  static void Describe(engine::TypeInfo<Mission_Guide_and_next_destination_On_mission_based>& t);
};

namespace mission_guide {
// Gives the guide panel on `panel` a new text; nothing when the object has no panel.
void SetGuideText(const engine::Ref<engine::GameObject>& panel, const std::string& text);
}  // namespace mission_guide
