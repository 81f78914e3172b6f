/*
 * Handles hits for all five target kinds through one counting function and a macro that writes
 * each class's hit and effect-hiding methods. A hit first binds Save_Playerpref to the current
 * world, then CountHit updates the labels. The hit that reaches the target also pays into the
 * balance, and it alone schedules the hiding of the particles.
 */
#include "game/gallery/shooting_targets.h"

#include <string>

#include "game/player/player_helpers.h"
#include "game/player/player_tps_controller.h"
#include "game/progress/progress_keys.h"
#include "game/progress/save_playerpref.h"

BOROUGH_REGISTER(ShootingDuck);
BOROUGH_REGISTER(ShootingMangoes);
BOROUGH_REGISTER(ShootingRabbit);
BOROUGH_REGISTER(CandleShooting);
BOROUGH_REGISTER(HeartShooting);

using player_helpers::SetText;
using player_helpers::Show;

namespace {
constexpr float kParticlesFor = 2.0f;
}

bool gallery_detail::CountHit(const TargetState& s, int32_t money, bool show_target) {
  if (!s.active) return false;
  s.count += 1;
  SetText(s.hit, std::to_string(s.count));
  if (show_target) SetText(s.totalhit, std::to_string(s.targetcount));
  // With targetcount 10, hits 1 to 9 end here and the tenth goes on to pay.
  if (s.count < s.targetcount) return false;
  s.getting_score = Save_Playerpref::Add_to_balance(progress_keys::score.name, money);
  if (Player_Tps_Controller::tps_controller)
    SetText(Player_Tps_Controller::tps_controller->total_score_gameplay,
            "$" + std::to_string(s.getting_score));
  Show(s.reward, true);
  Show(s.particles, true);
  s.active = false;
  return true;
}

// `#off` turns the method name into the string given to Invoke, so it has to match the name that
// Describe registers.
#define BOROUGH_GALLERY_HIT(Class, Op, flag, money, show_target, off)                           \
  void Class::Op() {                                                                            \
    Save_Playerpref::Bind(world());                                                             \
    if (gallery_detail::CountHit(                                                               \
            {count, targetcount, flag, hit, totalhit, reward, particles, getting_score}, money, \
            show_target))                                                                       \
      Invoke(#off, kParticlesFor);                                                              \
  }                                                                                             \
  void Class::off() {                                                                           \
    Show(particles, false);                                                                     \
  }

// Mangoes and candles pass false for show_target, so their hits leave the totalhit label
// untouched.
BOROUGH_GALLERY_HIT(ShootingDuck, HitCountD, duckBool, 500, true, particleoff)
BOROUGH_GALLERY_HIT(ShootingMangoes, HitCountM, mangoesBool, 1000, false, particlesOff)
BOROUGH_GALLERY_HIT(ShootingRabbit, HitCountR, rabBool, 500, true, particlesOff)
BOROUGH_GALLERY_HIT(CandleShooting, HitCountC, candleBool, 1000, false, particlesOff)
BOROUGH_GALLERY_HIT(HeartShooting, HitCountH, heartBool, 1000, true, particlesOff)

#undef BOROUGH_GALLERY_HIT

void ShootingRabbit::Update() {
  // Rewrites the label in each frame, so a count changed by something other than a hit shows up
  // too.
  SetText(hit, std::to_string(count));
}
