#pragma once
// The shooting gallery's five target kinds. Each counts the player's hits while its active flag
// is set; reaching `targetcount` pays once, shows the reward sign and the win effect (hidden two
// seconds later) and clears the flag, so further hits count nothing until the gallery re-arms it.
#include <cstdint>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"

// What every kind shares: the hit count, the target number, the read-outs, the reward sign and
// the win effect. Each kind keeps its own spelling of the active flag and of its operations.
class GalleryTarget : public engine::Behaviour {
  BOROUGH_TYPE(GalleryTarget, engine::Behaviour)
 public:
  int32_t count = 0;
  int32_t targetcount = 10;
  engine::Ref<engine::Text> hit;
  engine::Ref<engine::Text> totalhit;
  engine::Ref<engine::GameObject> reward;
  engine::Ref<engine::GameObject> particles;
  int32_t getting_score = 0;

  static void Describe(engine::TypeInfo<GalleryTarget>& t) {
    t.field("count", &GalleryTarget::count)
        .field("targetcount", &GalleryTarget::targetcount)
        .field("hit", &GalleryTarget::hit)
        .field("totalhit", &GalleryTarget::totalhit)
        .field("reward", &GalleryTarget::reward)
        .field("particles", &GalleryTarget::particles)
        .field("getting_score", &GalleryTarget::getting_score);
  }

  // Hits counted and dollars paid since the scene loaded, over every round.
  int64_t hits() const { return hits_; }
  int64_t paid() const { return paid_; }

 protected:
  // Counts a hit while `active`; on reaching the target pays `money` once, clears `active` and
  // hides the win effect two seconds later through `particles_off`.
  void CountHit(bool& active, int32_t money, bool show_target, const char* particles_off);
  void ParticlesOff();

 private:
  int64_t hits_ = 0;
  int64_t paid_ = 0;
};

class ShootingDuck : public GalleryTarget {
  BOROUGH_TYPE(ShootingDuck, GalleryTarget)
 public:
  bool duckBool = true;

  void HitCountD() { CountHit(duckBool, 500, true, "particleoff"); }
  void particleoff() { ParticlesOff(); }

  static void Describe(engine::TypeInfo<ShootingDuck>& t) {
    t.field("duckBool", &ShootingDuck::duckBool)
        .op("HitCountD", &ShootingDuck::HitCountD)
        .op("particleoff", &ShootingDuck::particleoff);
  }
};

class ShootingMangoes : public GalleryTarget {
  BOROUGH_TYPE(ShootingMangoes, GalleryTarget)
 public:
  bool mangoesBool = true;

  void HitCountM() { CountHit(mangoesBool, 1000, false, "particlesOff"); }
  void particlesOff() { ParticlesOff(); }

  static void Describe(engine::TypeInfo<ShootingMangoes>& t) {
    t.field("mangoesBool", &ShootingMangoes::mangoesBool)
        .op("HitCountM", &ShootingMangoes::HitCountM)
        .op("particlesOff", &ShootingMangoes::particlesOff);
  }
};

class ShootingRabbit : public GalleryTarget {
  BOROUGH_TYPE(ShootingRabbit, GalleryTarget)
 public:
  bool rabBool = true;
  engine::Ref<engine::Text> Hit;  // carried; nothing reads it

  void Update() override;
  void HitCountR() { CountHit(rabBool, 500, true, "particlesOff"); }
  void particlesOff() { ParticlesOff(); }

  static void Describe(engine::TypeInfo<ShootingRabbit>& t) {
    t.field("rabBool", &ShootingRabbit::rabBool)
        .field("Hit", &ShootingRabbit::Hit)
        .op("HitCountR", &ShootingRabbit::HitCountR)
        .op("particlesOff", &ShootingRabbit::particlesOff);
  }
};

class CandleShooting : public GalleryTarget {
  BOROUGH_TYPE(CandleShooting, GalleryTarget)
 public:
  bool candleBool = true;

  void HitCountC() { CountHit(candleBool, 1000, false, "particlesOff"); }
  void particlesOff() { ParticlesOff(); }

  static void Describe(engine::TypeInfo<CandleShooting>& t) {
    t.field("candleBool", &CandleShooting::candleBool)
        .op("HitCountC", &CandleShooting::HitCountC)
        .op("particlesOff", &CandleShooting::particlesOff);
  }
};

class HeartShooting : public GalleryTarget {
  BOROUGH_TYPE(HeartShooting, GalleryTarget)
 public:
  bool heartBool = true;

  void HitCountH() { CountHit(heartBool, 1000, true, "particlesOff"); }
  void particlesOff() { ParticlesOff(); }

  static void Describe(engine::TypeInfo<HeartShooting>& t) {
    t.field("heartBool", &HeartShooting::heartBool)
        .op("HitCountH", &HeartShooting::HitCountH)
        .op("particlesOff", &HeartShooting::particlesOff);
  }
};
