#pragma once
// The population manager and the wanted level. Only the shared instance and the crime report the
// health and ragdoll components call are here yet; the rest arrives with the population.
#include "engine/core/engine.h"

class AI_Manager : public engine::Behaviour {
  BOROUGH_TYPE(AI_Manager, engine::Behaviour)
 public:
  static inline engine::Ref<AI_Manager> ai_manager_singleton;

  void Awake() override;
  // Reports one crime; filled by the wanted level.
  void police_five_stars();

  static void Describe(engine::TypeInfo<AI_Manager>& t) {
    t.op("police_five_stars", &AI_Manager::police_five_stars);
  }
};
