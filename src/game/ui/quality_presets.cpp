/*
 * Applies a graphics preset on behalf of UI_Manager. Each button operation passes one row of the
 * preset table to a shared routine, which spreads its values over the population manager, the
 * camera and the platform.
 */
#include "game/ui/quality_presets.h"

#include "game/population/ai_manager.h"
#include "game/ui/ui_manager.h"
#include "game/ui/widgets.h"

void UI_Manager::DescribeQualityPresets(engine::TypeInfo<UI_Manager>& t) {
  t.op("Great_Quality", &UI_Manager::Great_Quality)
      .op("Normal_Quality", &UI_Manager::Normal_Quality)
      .op("Low_Quality", &UI_Manager::Low_Quality)
      .op("VeryLow_Quality", &UI_Manager::VeryLow_Quality);
}

void UI_Manager::ApplyQualityPreset(const QualityPreset& preset) {
  // The level is static and is kept even when the scene has no manager; the limits and radii need
  // a live one.
  AI_Manager::quality_level = preset.quality_level;
  if (AI_Manager* manager = AI_Manager::ai_manager_singleton.get()) {
    manager->cars = preset.cars;
    manager->human = preset.human;
    manager->radius_for_creating_ai_cars = preset.radius_for_creating_ai_cars;
    manager->radius_for_creating_ai_humans = preset.radius_for_creating_ai_humans;
  }
  if (player_cam) player_cam->farClipPlane = preset.far_clip;
  world().app.SetQualityLevel(preset.platform_level);
  widgets::Show(settings_panel, false);
}

void UI_Manager::Great_Quality() {
  // Rows are picked by position, so the table's order must stay Great, Normal, Low, VeryLow.
  ApplyQualityPreset(kQualityPresets[0]);
}
void UI_Manager::Normal_Quality() {
  ApplyQualityPreset(kQualityPresets[1]);
}
void UI_Manager::Low_Quality() {
  ApplyQualityPreset(kQualityPresets[2]);
}
void UI_Manager::VeryLow_Quality() {
  ApplyQualityPreset(kQualityPresets[3]);
}
