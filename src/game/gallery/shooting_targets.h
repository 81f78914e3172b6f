/*
 * Declares five components with the same core fields but their own flag and method names, plus a
 * struct that lets one function serve them all. The classes share no base beyond Behaviour; each
 * hit method instead wraps its own fields in a TargetState and passes it to CountHit. The count,
 * flag and score in it are references, so the changes land in the component itself. A macro
 * registers the common fields, and each class chains its own operations onto it.
 */
#pragma once
// The shooting gallery's five target kinds. Each counts the player's hits while its active flag
// is set; reaching `targetcount` pays once, shows the reward sign and the win effect (hidden two
// seconds later) and clears the flag, so further hits count nothing until the gallery re-arms it.
#include <cstdint>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"

namespace gallery_detail {

// What every kind shares; each class keeps its own spelling of the active flag and operations.
struct TargetState {
  // The members are filled by position, so their order has to match the braces in the hit macro.
  // The references hold only as long as the component lives, so the struct suits a single call and
  // not storage.
  int32_t& count;
  int32_t targetcount;
  // Bound to the class's own flag, such as duckBool, and cleared by the paying hit.
  bool& active;
  const engine::Ref<engine::Text>& hit;
  const engine::Ref<engine::Text>& totalhit;
  const engine::Ref<engine::GameObject>& reward;
  const engine::Ref<engine::GameObject>& particles;
  // Written only by the paying hit, with the value Add_to_balance returns.
  int32_t& getting_score;
};

// Returns true when this hit reached the target and paid `money`.
bool CountHit(const TargetState& s, int32_t money, bool show_target);

}  // namespace gallery_detail

// Relies on a parameter named `t` where it is used, and ends without a semicolon so that further
// field and op calls can follow.
#define BOROUGH_GALLERY_FIELDS(Class, flag)          \
  t.field("count", &Class::count)                    \
      .field("targetcount", &Class::targetcount)     \
      .field("hit", &Class::hit)                     \
      .field("totalhit", &Class::totalhit)           \
      .field("reward", &Class::reward)               \
      .field("particles", &Class::particles)         \
      .field("getting_score", &Class::getting_score) \
      .field(#flag, &Class::flag)

// Pays 500 and refreshes both labels on each counted hit.
class ShootingDuck : public engine::Behaviour {
  BOROUGH_TYPE(ShootingDuck, engine::Behaviour)
 public:
  // Winning does not reset it: if the flag is set again while this is still 10, the next hit makes
  // 11 and pays at once.
  int32_t count = 0;
  // At 1 or below, the first hit already pays.
  int32_t targetcount = 10;
  engine::Ref<engine::Text> hit;
  engine::Ref<engine::Text> totalhit;
  engine::Ref<engine::GameObject> reward;
  engine::Ref<engine::GameObject> particles;
  int32_t getting_score = 0;
  bool duckBool = true;

  void HitCountD();
  // Spelled differently from the other kinds' particlesOff; the macro use and the registered name
  // follow this spelling.
  void particleoff();

  static void Describe(engine::TypeInfo<ShootingDuck>& t) {
    BOROUGH_GALLERY_FIELDS(ShootingDuck, duckBool)
        .op("HitCountD", &ShootingDuck::HitCountD)
        .op("particleoff", &ShootingDuck::particleoff);
  }
};

// Pays 1000, and its hits update only the `hit` label.
class ShootingMangoes : public engine::Behaviour {
  BOROUGH_TYPE(ShootingMangoes, engine::Behaviour)
 public:
  int32_t count = 0;
  int32_t targetcount = 10;
  engine::Ref<engine::Text> hit;
  engine::Ref<engine::Text> totalhit;
  engine::Ref<engine::GameObject> reward;
  engine::Ref<engine::GameObject> particles;
  int32_t getting_score = 0;
  bool mangoesBool = true;

  void HitCountM();
  void particlesOff();

  static void Describe(engine::TypeInfo<ShootingMangoes>& t) {
    BOROUGH_GALLERY_FIELDS(ShootingMangoes, mangoesBool)
        .op("HitCountM", &ShootingMangoes::HitCountM)
        .op("particlesOff", &ShootingMangoes::particlesOff);
  }
};

// Pays 500. Unlike the other kinds it also has per-frame work, which keeps the `hit` label equal
// to `count`.
class ShootingRabbit : public engine::Behaviour {
  BOROUGH_TYPE(ShootingRabbit, engine::Behaviour)
 public:
  int32_t count = 0;
  int32_t targetcount = 10;
  engine::Ref<engine::Text> hit;
  engine::Ref<engine::Text> totalhit;
  engine::Ref<engine::GameObject> reward;
  engine::Ref<engine::GameObject> particles;
  int32_t getting_score = 0;
  bool rabBool = true;
  engine::Ref<engine::Text> Hit;  // carried; nothing reads it

  void Update() override;
  void HitCountR();
  void particlesOff();

  static void Describe(engine::TypeInfo<ShootingRabbit>& t) {
    BOROUGH_GALLERY_FIELDS(ShootingRabbit, rabBool)
        .field("Hit", &ShootingRabbit::Hit)
        .op("HitCountR", &ShootingRabbit::HitCountR)
        .op("particlesOff", &ShootingRabbit::particlesOff);
  }
};

// Pays 1000 and, like the mangoes, never writes `totalhit` from its hits.
class CandleShooting : public engine::Behaviour {
  BOROUGH_TYPE(CandleShooting, engine::Behaviour)
 public:
  int32_t count = 0;
  int32_t targetcount = 10;
  engine::Ref<engine::Text> hit;
  engine::Ref<engine::Text> totalhit;
  engine::Ref<engine::GameObject> reward;
  engine::Ref<engine::GameObject> particles;
  int32_t getting_score = 0;
  bool candleBool = true;

  void HitCountC();
  void particlesOff();

  static void Describe(engine::TypeInfo<CandleShooting>& t) {
    BOROUGH_GALLERY_FIELDS(CandleShooting, candleBool)
        .op("HitCountC", &CandleShooting::HitCountC)
        .op("particlesOff", &CandleShooting::particlesOff);
  }
};

// Pays 1000 and shows the target count next to the hits.
class HeartShooting : public engine::Behaviour {
  BOROUGH_TYPE(HeartShooting, engine::Behaviour)
 public:
  int32_t count = 0;
  int32_t targetcount = 10;
  engine::Ref<engine::Text> hit;
  engine::Ref<engine::Text> totalhit;
  engine::Ref<engine::GameObject> reward;
  engine::Ref<engine::GameObject> particles;
  int32_t getting_score = 0;
  bool heartBool = true;

  void HitCountH();
  void particlesOff();

  static void Describe(engine::TypeInfo<HeartShooting>& t) {
    BOROUGH_GALLERY_FIELDS(HeartShooting, heartBool)
        .op("HitCountH", &HeartShooting::HitCountH)
        .op("particlesOff", &HeartShooting::particlesOff);
  }
};

#undef BOROUGH_GALLERY_FIELDS
