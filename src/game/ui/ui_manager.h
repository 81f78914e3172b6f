#pragma once
// The in-game HUD: the market's opening, its tabs and the pause panel's return. `MN` is true while
// the player is free to take a mission or a side job.
#include <cstdint>

#include "engine/core/engine.h"
#include "engine/physics/camera.h"
#include "engine/ui/ui.h"

struct QualityPreset;

class UI_Manager : public engine::Behaviour {
  BOROUGH_TYPE(UI_Manager, engine::Behaviour)
 public:
  static inline bool MN = false;

  engine::Ref<engine::GameObject> market_button_guidence;
  engine::Ref<engine::GameObject> Guns_selection_guidence;
  engine::Ref<engine::GameObject> pistol_btn_guidence;
  engine::Ref<engine::GameObject> market_exit_btn_guidence;
  engine::Ref<engine::GameObject> pausepanel;
  engine::Ref<engine::GameObject> settings_panel;
  engine::Ref<engine::Camera> player_cam;
  engine::Ref<engine::GameObject> selection_ui;
  engine::Ref<engine::GameObject> market_ui;
  engine::Ref<engine::GameObject> clothes_system;
  engine::Ref<engine::GameObject> guns_system;
  engine::Ref<engine::GameObject> melee_combat_system;
  engine::Ref<engine::Text> total_score_pausepanel;
  engine::Ref<engine::Text> total_score_market;
  engine::Ref<engine::Text> text_mesh_reward_money_decide_text_market;
  int32_t random_int_value = 0;
  int32_t clicks = 0;

  void market_btn_click();
  void aftersometime();
  void guns_button_clicked();
  void clothes_button_clicked();
  void Melee_Combat_button_clicked();
  void resume_pause();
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
};
