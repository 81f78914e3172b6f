#pragma once
// The story's deaths and the shooter's gunfire: Lucie falls when a shot (a collider tagged "EP")
// reaches her, a character falls when the coconut hits it, and the wife's killer fires through
// its animation's events.
#include "engine/anim/anim.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/ui/ui.h"

class LucieDie : public engine::Behaviour {
  BOROUGH_TYPE(LucieDie, engine::Behaviour)
 public:
  engine::Ref<engine::Animator> lucieAn;

  void OnTriggerEnter(engine::Collider& other) override;

  static void Describe(engine::TypeInfo<LucieDie>& t) { t.field("lucieAn", &LucieDie::lucieAn); }
};

class DeathByCoco : public engine::Behaviour {
  BOROUGH_TYPE(DeathByCoco, engine::Behaviour)
 public:
  static constexpr const char* kCoconut = "Coconut";

  void OnCollisionEnter(const engine::Collision& collision) override;

  static void Describe(engine::TypeInfo<DeathByCoco>&) {}
};

class WifeKiller : public engine::Behaviour {
  BOROUGH_TYPE(WifeKiller, engine::Behaviour)
 public:
  engine::Ref<engine::AudioSource> fire;
  engine::Ref<engine::ParticleSystem> fireParticles;

  // Animation events of the shooting character.
  void shootingAI();
  void StopshootingAI();

  static void Describe(engine::TypeInfo<WifeKiller>& t) {
    t.field("fire", &WifeKiller::fire)
        .field("fireParticles", &WifeKiller::fireParticles)
        .op("shootingAI", &WifeKiller::shootingAI)
        .op("StopshootingAI", &WifeKiller::StopshootingAI);
  }
};
