/*
 * Runs the market and quick-buy part of the in-game HUD and registers the behaviour with the
 * engine. Opening the market takes two steps: the click sets the global pause flag and schedules a
 * delayed call, and that call swaps the panels, credits the tutorial money and prints the balance
 * with a bonus offer. The tab buttons share one helper that keeps a single tab visible. The drawn
 * bonus stays in a field that the pause menu uses too.
 */
#include "game/ui/ui_manager.h"

#include <string>

#include "engine/reflect/statics.h"
#include "game/missions/tutorial_ingame.h"
#include "game/player/player_tps_controller.h"
#include "game/progress/progress_keys.h"
#include "game/progress/save_playerpref.h"
#include "game/ui/pause_functionality.h"
#include "game/ui/widgets.h"

BOROUGH_REGISTER(UI_Manager);
BOROUGH_STATIC(UI_Manager, MN);

namespace {

using widgets::SetText;
using widgets::Show;
using widgets::Shown;
}  // namespace

void UI_Manager::Describe(engine::TypeInfo<UI_Manager>& t) {
  t.field("market_button_guidence", &UI_Manager::market_button_guidence)
      .field("Guns_selection_guidence", &UI_Manager::Guns_selection_guidence)
      .field("pistol_btn_guidence", &UI_Manager::pistol_btn_guidence)
      .field("market_exit_btn_guidence", &UI_Manager::market_exit_btn_guidence)
      .field("pausepanel", &UI_Manager::pausepanel)
      .field("settings_panel", &UI_Manager::settings_panel)
      .field("instant_buy_panel", &UI_Manager::instant_buy_panel)
      .field("player_cam", &UI_Manager::player_cam)
      .field("selection_ui", &UI_Manager::selection_ui)
      .field("market_ui", &UI_Manager::market_ui)
      .field("Map", &UI_Manager::Map)
      .field("clothes_system", &UI_Manager::clothes_system)
      .field("guns_system", &UI_Manager::guns_system)
      .field("melee_combat_system", &UI_Manager::melee_combat_system)
      .field("Zoombtn", &UI_Manager::Zoombtn)
      .field("total_score_pausepanel", &UI_Manager::total_score_pausepanel)
      .field("total_score_market", &UI_Manager::total_score_market)
      .field("text_mesh_reward_money_decide_text_pause",
             &UI_Manager::text_mesh_reward_money_decide_text_pause)
      .field("text_mesh_reward_money_decide_text_market",
             &UI_Manager::text_mesh_reward_money_decide_text_market)
      .field("text_mesh_reward_money_decide_text_gameplay",
             &UI_Manager::text_mesh_reward_money_decide_text_gameplay)
      .field("NetCheck", &UI_Manager::NetCheck)
      .field("random_int_value", &UI_Manager::random_int_value, engine::Transient)
      .field("getting_score", &UI_Manager::getting_score, engine::Transient)
      .field("clicks", &UI_Manager::clicks, engine::Transient)
      .field("Save", &UI_Manager::Save)
      .field("check", &UI_Manager::check, engine::Transient)
      .field("player", &UI_Manager::player)
      .field("destination", &UI_Manager::destination)
      .field("ShootingPlace", &UI_Manager::ShootingPlace)
      .field("missionNotification", &UI_Manager::missionNotification)
      .field("weather", &UI_Manager::weather)
      .field("barish", &UI_Manager::barish)
      .field("Loading", &UI_Manager::Loading)
      .op("market_btn_click", &UI_Manager::market_btn_click)
      .op("aftersometime", &UI_Manager::aftersometime)
      .op("guns_button_clicked", &UI_Manager::guns_button_clicked)
      .op("clothes_button_clicked", &UI_Manager::clothes_button_clicked)
      .op("Melee_Combat_button_clicked", &UI_Manager::Melee_Combat_button_clicked)
      .op("Instant_Buy_things", &UI_Manager::Instant_Buy_things)
      .op("close_instant_buy", &UI_Manager::close_instant_buy)
      .op("pause_panel", &UI_Manager::pause_panel)
      .op("pause", &UI_Manager::pause)
      .op("resume_pause", &UI_Manager::resume_pause)
      .op("resume", &UI_Manager::resume)
      .op("test", &UI_Manager::test)
      .op("settings", &UI_Manager::settings)
      .op("settingsoff", &UI_Manager::settingsoff)
      .op("cross_this_panel", &UI_Manager::cross_this_panel)
      .op("barishHo", &UI_Manager::barishHo)
      .op("barishNaHo", &UI_Manager::barishNaHo)
      .op("acceptShooting", &UI_Manager::acceptShooting)
      .op("exitShooting", &UI_Manager::exitShooting)
      .op("restartafterTIme", &UI_Manager::restartafterTIme)
      .op("restart", &UI_Manager::restart)
      .op("missionCall", &UI_Manager::missionCall)
      .op("MNFalse", &UI_Manager::MNFalse)
      .op("MNTrue", &UI_Manager::MNTrue);
  // The preset operations are added from quality_presets.cpp, so a new preset button is registered
  // there and not in the list above.
  DescribeQualityPresets(t);
}

// First step of opening the market. It closes the player's instant action panel, when there is a
// player, and pauses at once, while the panels change only after the delay.
void UI_Manager::market_btn_click() {
  if (Player_Tps_Controller* p = Player_Tps_Controller::tps_controller.get())
    p->cross_instant_action_panel();
  Pause_functionality::pause = true;
  // Flips between 0 and 1 on each click.
  clicks = clicks == 0 ? 1 : 0;
  // The call is made by name, so renaming the method means changing this string and its entry in
  // Describe as well.
  Invoke("aftersometime", 0.1f);
}

void UI_Manager::aftersometime() {
  Show(pausepanel, false);
  Show(settings_panel, false);
  // The player camera is turned off while the market takes over the screen.
  if (player_cam) player_cam->set_enabled(false);
  Show(selection_ui, false);
  if (Tutorial_ingame::tutorial_mode) {
    Show(market_button_guidence, false);
    // The credit comes before the balance is read below, so the label already includes it: a
    // stored 300 is shown as "$2300".
    Save_Playerpref::Add_to_balance(progress_keys::score.name, 2000);
    Show(Guns_selection_guidence, true);
  }
  Show(market_ui, true);
  SetText(total_score_market, "$" + std::to_string(progress_keys::score.Get()));
  // Overwrites any amount drawn for the pause menu, as both offers share random_int_value;
  // whichever panel opened last decides what test pays.
  random_int_value = DrawBonus();
  SetText(text_mesh_reward_money_decide_text_market, "+" + std::to_string(random_int_value) + "$");
}

void UI_Manager::ShowTab(const engine::Ref<engine::GameObject>& tab) {
  // Tabs are matched by the address of the reference, not by the object it refers to. Callers must
  // therefore pass one of the three member fields themselves; a copy would match none of them and
  // every tab would be hidden.
  for (const auto* t : {&clothes_system, &guns_system, &melee_combat_system}) Show(*t, t == &tab);
}

void UI_Manager::guns_button_clicked() {
  ShowTab(guns_system);
  // The tutorial moves on only while the guns hint is still visible. Once it is hidden, pressing
  // the guns tab again just selects the tab and doesn't bring the pistol hint back.
  if (Tutorial_ingame::tutorial_mode && Shown(Guns_selection_guidence)) {
    Show(Guns_selection_guidence, false);
    Show(pistol_btn_guidence, true);
  }
}

void UI_Manager::clothes_button_clicked() {
  ShowTab(clothes_system);
}

void UI_Manager::Melee_Combat_button_clicked() {
  ShowTab(melee_combat_system);
}

int32_t UI_Manager::DrawBonus() {
  // Seeded with the clock's millisecond; headless runs read a simulated clock, so a seed still
  // gives the same run.
  engine::Random draw(static_cast<uint32_t>(world().clock().UnixMillis() % 1000));
  // The lower bound can be drawn, the upper one can't. A clock reading that ends in 042
  // milliseconds gives seed 42, and the same seed gives the same bonus.
  return draw.Range(500, 2000);
}

// Sets the global pause flag along with the panel; close_instant_buy clears both. The flag is a
// plain bool and not a counter, so closing this panel ends the pause whoever set it.
void UI_Manager::Instant_Buy_things() {
  Pause_functionality::pause = true;
  Show(instant_buy_panel, true);
}

void UI_Manager::close_instant_buy() {
  Pause_functionality::pause = false;
  Show(instant_buy_panel, false);
}
