// The four graphics presets, called by name as the settings panel's buttons call them: each sets
// its row of limits, radii, far clip and quality levels and hides the panel.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/physics/camera.h"
#include "game/population/ai_manager.h"
#include "game/population/enemy_subscribe.h"
#include "game/traffic/main_car_ai_script.h"
#include "game/ui/ui_manager.h"
#include "support/stepped_world.h"

namespace {

// Applies each preset to a small city scene and compares three places it writes to: AI_Manager's
// limits and radii, the camera's far clip and the engine's own quality level.
TEST(QualityPresets, EachSetsItsRowAndHidesTheSettingsPanel) {
  // quality_level is checked against AI_Manager's static and platform against the app's level; the
  // two are equal in these rows but are stored separately.
  struct Row {
    const char* op;
    int quality_level;
    float far_clip;
    int cars, human, radius_cars, radius_humans, platform;
  } rows[] = {
      {"Great_Quality", 0, 500, 10, 10, 90, 80, 0},
      {"Normal_Quality", 1, 250, 7, 7, 80, 60, 1},
      {"Low_Quality", 2, 250, 5, 5, 60, 35, 2},
      {"VeryLow_Quality", 3, 250, 3, 3, 40, 25, 3},
  };
  support::SteppedWorld w;
  const engine::Status s = w.scenes().LoadFromJson(engine::Value::parse(R"({"name": "city",
      "objects": [
        {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
        {"name": "Manager", "components": [{"type": "AI_Manager"}]},
        {"name": "Settings"},
        {"name": "HUD", "components": [{"type": "UI_Manager", "player_cam": "/Camera#Camera",
                                        "settings_panel": "/Settings"}]}]})"),
                                                   "city");
  ASSERT_TRUE(s.ok()) << s.message;
  w.Frames(1);
  // Taken after the first frame, so they hold what start-up left there; a preset must not move
  // either of them.
  const int despawn_people = EnemySubscribe::radius_to_destroy_human;
  const int despawn_cars = main_car_ai_script::radius_to_destroy_vehicle;
  // From the last row up, so that every row changes every value it sets.
  for (int i = 3; i >= 0; --i) {
    const Row& r = rows[i];
    SCOPED_TRACE(r.op);
    // The preset before this one hid the panel, so it is shown again; otherwise the check that it
    // gets hidden would pass without the preset doing anything.
    w.FindAnyNamed("Settings")->SetActive(true);
    // The operation is found by its name at run time, so the strings in the rows must match those
    // UI_Manager answers to.
    w.FindAnyNamed("HUD")->SendMessage(r.op);
    // The singleton is dereferenced without a check, which is why the scene has to contain the
    // Manager object.
    const AI_Manager& m = *AI_Manager::ai_manager_singleton;
    EXPECT_EQ(AI_Manager::quality_level, r.quality_level);
    EXPECT_EQ(m.cars, r.cars);
    EXPECT_EQ(m.human, r.human);
    EXPECT_EQ(m.radius_for_creating_ai_cars, r.radius_cars);
    EXPECT_EQ(m.radius_for_creating_ai_humans, r.radius_humans);
    EXPECT_FLOAT_EQ(w.FindAnyNamed("Camera")->GetComponent<engine::Camera>()->farClipPlane,
                    r.far_clip);
    EXPECT_EQ(w.app.qualityLevel, r.platform);
    EXPECT_FALSE(w.FindAnyNamed("Settings")->activeSelf());
    EXPECT_EQ(EnemySubscribe::radius_to_destroy_human, despawn_people) << "set at start-up only";
    EXPECT_EQ(main_car_ai_script::radius_to_destroy_vehicle, despawn_cars);
  }
}

}  // namespace
