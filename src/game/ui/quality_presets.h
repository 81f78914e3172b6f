#pragma once
// The four graphics presets of the settings panel. Each sets the population manager's quality
// level, its placement limits and search radii, the player camera's far clipping distance and
// the platform's graphics quality level, then hides the settings panel. The despawn distances
// the manager handed to people and cars at its start-up stay as they were.
#include <array>
#include <cstdint>
#include <string_view>

struct QualityPreset {
  std::string_view name;  // the UI_Manager operation
  int32_t quality_level;
  float far_clip;  // world units
  int32_t cars;
  int32_t human;
  int32_t radius_for_creating_ai_cars;
  int32_t radius_for_creating_ai_humans;
  int32_t platform_level;
};

inline constexpr std::array<QualityPreset, 4> kQualityPresets{{
    {"Great_Quality", 0, 500.0f, 10, 10, 90, 80, 0},
    {"Normal_Quality", 1, 250.0f, 7, 7, 80, 60, 1},
    {"Low_Quality", 2, 250.0f, 5, 5, 60, 35, 2},
    {"VeryLow_Quality", 3, 250.0f, 3, 3, 40, 25, 3},
}};
