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

void RedrawMoney() {
  if (Player_Tps_Controller* p = Player_Tps_Controller::tps_controller.get())
    p->show_score_or_money();
}
}  // namespace

void UI_Manager::Describe(engine::TypeInfo<UI_Manager>& t) {
  t.field("market_button_guidence", &UI_Manager::market_button_guidence)
      .field("Guns_selection_guidence", &UI_Manager::Guns_selection_guidence)
      .field("pistol_btn_guidence", &UI_Manager::pistol_btn_guidence)
      .field("market_exit_btn_guidence", &UI_Manager::market_exit_btn_guidence)
      .field("pausepanel", &UI_Manager::pausepanel)
      .field("settings_panel", &UI_Manager::settings_panel)
      .field("player_cam", &UI_Manager::player_cam)
      .field("selection_ui", &UI_Manager::selection_ui)
      .field("market_ui", &UI_Manager::market_ui)
      .field("clothes_system", &UI_Manager::clothes_system)
      .field("guns_system", &UI_Manager::guns_system)
      .field("melee_combat_system", &UI_Manager::melee_combat_system)
      .field("total_score_pausepanel", &UI_Manager::total_score_pausepanel)
      .field("total_score_market", &UI_Manager::total_score_market)
      .field("text_mesh_reward_money_decide_text_market",
             &UI_Manager::text_mesh_reward_money_decide_text_market)
      .field("random_int_value", &UI_Manager::random_int_value, engine::Transient)
      .field("clicks", &UI_Manager::clicks, engine::Transient)
      .op("market_btn_click", &UI_Manager::market_btn_click)
      .op("aftersometime", &UI_Manager::aftersometime)
      .op("guns_button_clicked", &UI_Manager::guns_button_clicked)
      .op("clothes_button_clicked", &UI_Manager::clothes_button_clicked)
      .op("Melee_Combat_button_clicked", &UI_Manager::Melee_Combat_button_clicked)
      .op("resume_pause", &UI_Manager::resume_pause);
  DescribeQualityPresets(t);
}

void UI_Manager::market_btn_click() {
  if (Player_Tps_Controller* p = Player_Tps_Controller::tps_controller.get())
    p->cross_instant_action_panel();
  Pause_functionality::pause = true;
  clicks = clicks == 0 ? 1 : 0;
  Invoke("aftersometime", 0.1f);
}

void UI_Manager::aftersometime() {
  Show(pausepanel, false);
  Show(settings_panel, false);
  if (player_cam) player_cam->set_enabled(false);
  Show(selection_ui, false);
  if (Tutorial_ingame::tutorial_mode) {
    Show(market_button_guidence, false);
    Save_Playerpref::Add_to_balance(progress_keys::score.name, 2000);
    Show(Guns_selection_guidence, true);
  }
  Show(market_ui, true);
  SetText(total_score_market, "$" + std::to_string(progress_keys::score.Get()));
  // The offer is drawn from a generator seeded with the clock's millisecond, as the pause
  // panel's is; headless runs read a simulated clock, so a seed still gives the same run.
  engine::Random draw(static_cast<uint32_t>(world().clock().UnixMillis() % 1000));
  random_int_value = draw.Range(500, 2000);
  SetText(text_mesh_reward_money_decide_text_market, "+" + std::to_string(random_int_value) + "$");
}

void UI_Manager::ShowTab(const engine::Ref<engine::GameObject>& tab) {
  for (const auto* t : {&clothes_system, &guns_system, &melee_combat_system}) Show(*t, t == &tab);
}

void UI_Manager::guns_button_clicked() {
  ShowTab(guns_system);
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

void UI_Manager::resume_pause() {
  Pause_functionality::pause = false;
  Show(pausepanel, false);
  Show(settings_panel, false);
  RedrawMoney();
  SetText(total_score_pausepanel, "$" + std::to_string(progress_keys::score.Get()));
}
