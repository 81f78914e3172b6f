#pragma once
// The source of the "all enemies died" event: the shared instance and the raise the health
// component calls.
#include "engine/core/engine.h"

class Delegate_Creator_mission_based : public engine::Behaviour {
  BOROUGH_TYPE(Delegate_Creator_mission_based, engine::Behaviour)
 public:
  static inline engine::Ref<Delegate_Creator_mission_based> delegate_creator_singleton;

  void Awake() override;
  void call_event();

  static void Describe(engine::TypeInfo<Delegate_Creator_mission_based>& t) {
    t.op("call_event", &Delegate_Creator_mission_based::call_event);
  }
};
