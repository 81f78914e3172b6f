#pragma once
// `MissionCheck`: draws attention to its object while no object tagged "Missions" exists and the
// player is free for a mission; the first frame that stops being so, the highlight goes off for
// good. `False_object`: sits with the pass panel, stops the game the first time it is shown and
// lets it run again from the panel's button.
#include "engine/core/engine.h"
#include "engine/ui/ui.h"

class MissionCheck : public engine::Behaviour {
  BOROUGH_TYPE(MissionCheck, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> Mission;  // the object tagged "Missions", if any
  engine::Ref<engine::Outline> highlightEffect;
  bool active = true;

  void Start() override;
  void Update() override;

  static void Describe(engine::TypeInfo<MissionCheck>& t) {
    t.field("Mission", &MissionCheck::Mission, engine::Transient)
        .field("highlightEffect", &MissionCheck::highlightEffect)
        .field("active", &MissionCheck::active);
  }
};

class False_object : public engine::Behaviour {
  BOROUGH_TYPE(False_object, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> mission_pass_panel;

  void Start() override;
  void Continue_btn();

  static void Describe(engine::TypeInfo<False_object>& t) {
    t.field("mission_pass_panel", &False_object::mission_pass_panel)
        .op("Continue_btn", &False_object::Continue_btn);
  }
};
