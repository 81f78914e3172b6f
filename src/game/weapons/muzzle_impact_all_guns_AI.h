#pragma once
// A muzzle flash for guns that are not the player's: Shoot puts a copy of the chosen effect at the
// muzzle, parented there so it follows the gun.
#include <cstdint>
#include <vector>

#include "engine/core/engine.h"

class muzzle_impact_all_guns_AI : public engine::Behaviour {
  BOROUGH_TYPE(muzzle_impact_all_guns_AI, engine::Behaviour)
 public:
  float cooldown = 0.0f;
  float changeCooldown = 0.0f;
  float rndNr = 0.0f;
  engine::Ref<engine::GameObject> muzzleEffectPlace;
  std::vector<engine::Ref<engine::GameObject>> muzzleEffect;  // templates
  int32_t muzzleEffectSelected = 0;
  engine::Ref<engine::GameObject> impactEffect;

  static inline engine::Ref<muzzle_impact_all_guns_AI> muzzle;

  void Awake() override;
  void Shoot();

  static void Describe(engine::TypeInfo<muzzle_impact_all_guns_AI>& t) {
    t.field("cooldown", &muzzle_impact_all_guns_AI::cooldown)
        .field("changeCooldown", &muzzle_impact_all_guns_AI::changeCooldown)
        .field("rndNr", &muzzle_impact_all_guns_AI::rndNr)
        .field("muzzleEffectPlace", &muzzle_impact_all_guns_AI::muzzleEffectPlace)
        .field("muzzleEffect", &muzzle_impact_all_guns_AI::muzzleEffect)
        .field("muzzleEffectSelected", &muzzle_impact_all_guns_AI::muzzleEffectSelected)
        .field("impactEffect", &muzzle_impact_all_guns_AI::impactEffect)
        .op("Shoot", &muzzle_impact_all_guns_AI::Shoot);
  }
};
