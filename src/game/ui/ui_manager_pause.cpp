// The HUD's pause menu, its money offer, the settings panel, the rain and the gallery teleports.
#include <string>

#include "engine/core/log.h"
#include "game/ads/ads_controller.h"
#include "game/progress/progress_keys.h"
#include "game/progress/save_playerpref.h"
#include "game/ui/hud_common.h"
#include "game/ui/pause_functionality.h"
#include "game/ui/ui_manager.h"
#include "game/ui/widgets.h"

namespace {
using widgets::SetText;
using widgets::Show;

// Reads the stored score on each call, so the text reflects payouts made since the last redraw.
std::string Money() {
  return "$" + std::to_string(progress_keys::score.Get());
}
}  // namespace

// Opens the pause menu with a fresh money offer. It also clears MN, so no mission or side job can
// be taken; resume sets it again.
void UI_Manager::pause_panel() {
  Pause_functionality::pause = true;
  Show(pausepanel, true);
  MN = false;
  // The amount is kept as well as shown, because test pays it from this field.
  random_int_value = DrawBonus();
  SetText(text_mesh_reward_money_decide_text_gameplay,
          "+" + std::to_string(random_int_value) + "$");
  // The panel opens either way; offline only the advert is left out.
  if (hud::Online(world())) {
    Show(NetCheck, false);
    AdsController::Instance().Attach(world()).ShowInterstitialAds();
  } else {
    engine::Log::Info("Error. Check internet connection!");
    Show(NetCheck, true);
  }
}

// A shorter way into the pause: no offer is drawn, MN is untouched and the advert is requested
// without a network check.
void UI_Manager::pause() {
  Show(pausepanel, true);
  Pause_functionality::pause = true;
  AdsController::Instance().Attach(world()).ShowInterstitialAds();
}

// Closes the settings panel too and refreshes both money read-outs. MN and the time scale stay as
// they are, unlike in resume.
void UI_Manager::resume_pause() {
  Pause_functionality::pause = false;
  Show(pausepanel, false);
  hud::HideNativeAdView();
  Show(settings_panel, false);
  hud::RedrawMoney();
  SetText(total_score_pausepanel, Money());
}

void UI_Manager::resume() {
  MN = true;
  Pause_functionality::pause = false;
  Show(pausepanel, false);
  hud::HideNativeAdView();
  // Forces normal speed whatever the scale was; the pause flag itself doesn't stop time.
  world().time.timeScale = 1.0f;
}

// Adds the last drawn bonus to the stored score, then redraws the HUD from storage and the pause
// panel from the returned balance.
void UI_Manager::test() {
  getting_score = Save_Playerpref::Add_to_balance(progress_keys::score.name, random_int_value);
  hud::RedrawMoney();
  SetText(total_score_pausepanel, "$" + std::to_string(getting_score));
}

void UI_Manager::settings() {
  Show(settings_panel, true);
}

void UI_Manager::settingsoff() {
  Show(settings_panel, false);
}

void UI_Manager::cross_this_panel() {
  gameObject().SetActive(false);
}

void UI_Manager::barishHo() {
  Show(barish, true);
  Show(weather, false);
  // The rain ends by itself after 20 seconds; barishNaHo can also be called directly to end it
  // sooner.
  Invoke("barishNaHo", 20.0f);
}

void UI_Manager::barishNaHo() {
  Show(barish, false);
  Show(weather, true);
}

void UI_Manager::acceptShooting() {
  Show(Zoombtn, true);
  // Both transforms must be set, otherwise the player stays put although the zoom button is
  // already shown.
  if (player && ShootingPlace) player->set_position(ShootingPlace->position());
}

void UI_Manager::exitShooting() {
  // The way back uses its own target, `destination`, and not the spot the player came from.
  if (player && destination) player->set_position(destination->position());
  Show(Map, true);
}
