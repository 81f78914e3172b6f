#pragma once
// The in-game HUD: the pause menu with its interstitial advert and its money offer, the settings
// panel, the market's opening and tabs, the quick-buy panel, restarting from the saved position,
// the repeating mission notification, the rain and the shooting gallery's teleports. `MN` is true
// while the player is free to take a mission or a side job; it is true again at every scene load.
#include <cstdint>
#include <string>

#include "engine/core/engine.h"
#include "engine/physics/camera.h"
#include "engine/ui/ui.h"

struct QualityPreset;

class UI_Manager : public engine::Behaviour {
  BOROUGH_TYPE(UI_Manager, engine::Behaviour)
 public:
  static inline bool MN = true;

  engine::Ref<engine::GameObject> market_button_guidence;
  engine::Ref<engine::GameObject> Guns_selection_guidence;
  engine::Ref<engine::GameObject> pistol_btn_guidence;
  engine::Ref<engine::GameObject> market_exit_btn_guidence;
  engine::Ref<engine::GameObject> pausepanel;
  engine::Ref<engine::GameObject> settings_panel;
  engine::Ref<engine::GameObject> instant_buy_panel;
  engine::Ref<engine::Camera> player_cam;
  engine::Ref<engine::GameObject> selection_ui;
  engine::Ref<engine::GameObject> market_ui;
  engine::Ref<engine::GameObject> Map;
  engine::Ref<engine::GameObject> clothes_system;
  engine::Ref<engine::GameObject> guns_system;
  engine::Ref<engine::GameObject> melee_combat_system;
  engine::Ref<engine::GameObject> Zoombtn;
  engine::Ref<engine::Text> total_score_pausepanel;
  engine::Ref<engine::Text> total_score_market;
  engine::Ref<engine::Text> text_mesh_reward_money_decide_text_pause;
  engine::Ref<engine::Text> text_mesh_reward_money_decide_text_market;
  engine::Ref<engine::Text> text_mesh_reward_money_decide_text_gameplay;
  engine::Ref<engine::GameObject> NetCheck;
  int32_t random_int_value = 0;
  int32_t getting_score = 0;
  int32_t clicks = 0;
  std::string Save = "1Save";
  std::string check;
  engine::Ref<engine::Transform> player;
  engine::Ref<engine::Transform> destination;
  engine::Ref<engine::Transform> ShootingPlace;
  engine::Ref<engine::GameObject> missionNotification;
  engine::Ref<engine::GameObject> weather;
  engine::Ref<engine::GameObject> barish;
  engine::Ref<engine::GameObject> Loading;

  void Awake() override;
  void Start() override;

  // Market (ui_manager.cpp).
  void market_btn_click();
  void aftersometime();
  void guns_button_clicked();
  void clothes_button_clicked();
  void Melee_Combat_button_clicked();
  void Instant_Buy_things();
  void close_instant_buy();

  // Pause and settings (ui_manager_pause.cpp).
  void pause_panel();
  void pause();
  void resume_pause();
  void resume();
  void test();
  void settings();
  void settingsoff();
  void cross_this_panel();
  void barishHo();
  void barishNaHo();
  void acceptShooting();
  void exitShooting();

  // Saved position, restart and the mission flag (ui_manager_restart.cpp).
  void restartafterTIme();
  void restart();
  void missionCall();
  void MNFalse();
  void MNTrue();

  // The graphics presets (quality_presets.cpp).
  void Great_Quality();
  void Normal_Quality();
  void Low_Quality();
  void VeryLow_Quality();

  static void Describe(engine::TypeInfo<UI_Manager>& t);
  static void DescribeQualityPresets(engine::TypeInfo<UI_Manager>& t);

 private:
  void ApplyQualityPreset(const QualityPreset& preset);
  void ShowTab(const engine::Ref<engine::GameObject>& tab);
  // A bonus of 500 to 1999 from a generator seeded with the clock's millisecond.
  int32_t DrawBonus();
  engine::Routine RestartNextFrame();
};
