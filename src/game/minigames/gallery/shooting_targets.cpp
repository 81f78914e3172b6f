/*
 * Every kind's hit operation funnels into CountHit, which counts, pays through the saved balance
 * and clears the kind's flag, the one ShootingJudgeMent watches.
 */
#include "game/minigames/gallery/shooting_targets.h"

#include <string>

#include "game/player/player_tps_controller.h"
#include "game/progress/progress_keys.h"
#include "game/progress/save_playerpref.h"
#include "game/ui/widgets.h"

BOROUGH_REGISTER(GalleryTarget);
BOROUGH_REGISTER(ShootingDuck);
BOROUGH_REGISTER(ShootingMangoes);
BOROUGH_REGISTER(ShootingRabbit);
BOROUGH_REGISTER(CandleShooting);
BOROUGH_REGISTER(HeartShooting);

using widgets::SetText;
using widgets::Show;

namespace {
constexpr float kParticlesFor = 2.0f;
}

void GalleryTarget::CountHit(bool& active, int32_t money, bool show_target,
                             const char* particles_off) {
  if (!active) return;
  count += 1;
  ++hits_;
  SetText(hit, std::to_string(count));
  if (show_target) SetText(totalhit, std::to_string(targetcount));
  // With a target of 10, hits 1 to 9 stop here and the tenth pays.
  if (count < targetcount) return;
  const int32_t before = Save_Playerpref::Get_Save_int(progress_keys::score.name);
  getting_score = Save_Playerpref::Add_to_balance(progress_keys::score.name, money);
  // Adds the change in the stored balance, not money itself.
  paid_ += static_cast<int64_t>(getting_score) - before;
  if (Player_Tps_Controller::tps_controller)
    SetText(Player_Tps_Controller::tps_controller->total_score_gameplay,
            "$" + std::to_string(getting_score));
  Show(reward, true);
  Show(particles, true);
  // The next hit now returns at the top, so the payment cannot repeat within a round.
  active = false;
  Invoke(particles_off, kParticlesFor);
}

void GalleryTarget::ParticlesOff() {
  Show(particles, false);
}

void ShootingRabbit::Update() {
  SetText(hit, std::to_string(count));
}
