/*
 * Copies the selected effect to the muzzle at each Shoot, and keeps the first instance to wake in
 * a shared static reference. Shoot checks the index before it touches the list: a bad index is
 * logged as an error, while an empty effect or muzzle place ends the call silently.
 */
#include "game/weapons/muzzle_impact_all_guns_AI.h"

#include "engine/reflect/statics.h"

BOROUGH_REGISTER(muzzle_impact_all_guns_AI);
BOROUGH_STATIC(muzzle_impact_all_guns_AI, muzzle);

void muzzle_impact_all_guns_AI::Awake() {
  if (!muzzle) muzzle = this;
}

void muzzle_impact_all_guns_AI::Shoot() {
  if (muzzleEffectSelected < 0 ||
      static_cast<size_t>(muzzleEffectSelected) >= muzzleEffect.size()) {
    engine::Log::Errorf(
        "muzzle_impact_all_guns_AI.Shoot: muzzleEffectSelected {} is outside the {} effects",
        muzzleEffectSelected, muzzleEffect.size());
    return;
  }
  engine::GameObject* effect = muzzleEffect[static_cast<size_t>(muzzleEffectSelected)].get();
  engine::GameObject* place = muzzleEffectPlace.get();
  if (!effect || !place) return;
  engine::Transform& at = place->transform();
  world().Instantiate(*effect, at.position(), at.rotation(), &at);
}
