// The city as shipped, played for a moment: what a player meets at once on the HUD and in the
// camera.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/physics/camera.h"
#include "engine/ui/ui.h"
#include "game/player/player_tps_controller.h"
#include "platform/temp_folder.h"
#include "support/opening_seen.h"
#include "support/world_options.h"

namespace {

class CityStart : public ::testing::Test {
 protected:
  void SetUp() override {
    support::OpeningSeen(world);
    engine::Status s = world.scenes().LoadScene("GamePlay");
    ASSERT_TRUE(s.ok()) << s.message;
    controller = world.FindWithTag("Player")->GetComponent<Player_Tps_Controller>();
    ASSERT_NE(controller, nullptr);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(1.0f / 60);
  }
  engine::Button* At(const std::string& path) {
    engine::Transform* t = world.Find("HUD")->transform().Find(path);
    return t ? t->gameObject().GetComponent<engine::Button>() : nullptr;
  }

  platform_test::TempFolder progress;
  engine::World world{game_test::InFolder(progress.path())};
  Player_Tps_Controller* controller = nullptr;
};

// The rig keeps the yaw it starts with; the crosshair turning its own root at start must not
// swing the camera, and it stays 70 units ahead at the screen's centre as the camera turns.
TEST_F(CityStart, TheCameraRigHoldsItsYawAtStartAndTheCrosshairFollowsTheCamera) {
  engine::Transform& rig = world.Find("CameraRig")->transform();
  const float start = rig.eulerAngles().y;
  float widest = 0.0f;
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    widest = std::max(widest, std::abs(engine::Mathf::DeltaAngle(start, rig.eulerAngles().y)));
  }
  EXPECT_LT(widest, 1.0f) << "the rig swung at start";

  rig.Rotate(engine::Vector3::up(), 90.0f);
  Frames(1);
  const engine::Transform& cam = controller->main_cam->transform();
  const engine::Vector3 ahead = controller->crosshair->transform().position() - cam.position();
  EXPECT_NEAR(ahead.magnitude(), 70.0f, 0.5f);
  EXPECT_GT(engine::Vector3::Dot(ahead.normalized(), cam.forward()), 0.9999f);
}

// Only owned guns take a tap on the quick-select panel; a fresh store owns none.
TEST_F(CityStart, QuickSelectTakesTapsOnlyForOwnedGuns) {
  Frames(2);
  ASSERT_TRUE(At("Gameplay/Weapons")->Click());
  ASSERT_TRUE(controller->instant_action_gun_combo_panel->activeInHierarchy());
  for (const Guns& gun : controller->guns) {
    engine::Button* b = At("QuickSelect/Guns/" + gun.name());
    ASSERT_NE(b, nullptr) << gun.name();
    EXPECT_EQ(b->interactable(), gun.equipped_gun_bool) << gun.name();
  }
  EXPECT_FALSE(At("QuickSelect/Guns/Rifle")->Click());
  EXPECT_EQ(controller->gun_name_selected, "");

  controller->guns[0].equipped_gun_bool = true;  // as a purchase leaves it
  At("QuickSelect/Close")->Click();
  At("Gameplay/Weapons")->Click();
  EXPECT_TRUE(At("QuickSelect/Guns/" + controller->guns[0].name())->Click());
  EXPECT_EQ(controller->gun_name_selected, controller->guns[0].name());
}

}  // namespace
