/*
 * Runs two ways of leaving the menu scene: a bar that follows a background load by scene name, and
 * a screen that loads a build index after a delay. Each test shows a hidden object, lets simulated
 * time pass and looks at which scene is active. The name to load travels through the static
 * menu_manager::scene_name, which the tests set before they show the panel.
 */
#include <string>

#include "game/ui/loading.h"
#include "game/ui/menu_manager.h"
#include "ui_fixture.h"

namespace {

// A menu's loading panel (its bar loads menu_manager.scene_name) and a loading screen that
// loads the scene of build index `_index`; both wait hidden until shown.
const char* kScreens = R"({"name": "menu", "objects": [
  {"name": "LoadingPanel", "active": false,
   "components": [{"type": "Change_Scene_Loading_bar", "loadingProgbar": "/LoadingPanel/Bar#Image"}],
   "children": [{"name": "Bar", "components": [
     {"type": "Image", "imageType": "Filled", "fillAmount": 0}]}]},
  {"name": "Screen", "active": false, "components": [{"type": "Loading", "_index": 3}]}
]})";

class LoadingScreens : public game_test::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    Load(kScreens);
    // Screen asks for index 3, so the test that expects Sample from it depends on this mapping.
    ASSERT_EQ(world().scenes().BuildIndexOf("Sample"), 3);
  }
  const std::string& Active() { return world().scenes().GetActiveScene().name; }
  float Fill() { return Named("Bar")->GetComponent<engine::Image>()->fillAmount(); }
};

TEST_F(LoadingScreens, TheBarHoldsTheNewSceneBackUntilTheLoadReportsNinetyPercent) {
  menu_manager::scene_name = "Sample";
  Named("LoadingPanel")->SetActive(true);
  world().Seconds(1.0);
  auto* bar = Named("LoadingPanel")->GetComponent<Change_Scene_Loading_bar>();
  EXPECT_FALSE(bar->operation) << "it waits a second first";
  int frames = 0;
  float seen = 0.0f;  // the progress the bar's frame read
  for (; frames < 60 && Active() == "menu"; ++frames) {
    if (bar->operation) seen = bar->operation->progress;
    world().Frames(1);
    // The menu's objects go with their scene, so bar is not touched once the switch has happened.
    if (Active() != "menu") break;
    ASSERT_TRUE(bar->operation);
    // The load counts as complete at 0.9, so the bar is scaled by it: a progress of 0.45 fills
    // half, and from 0.9 on the bar is full.
    EXPECT_NEAR(Fill(), seen >= 0.9f ? 1.0f : seen / 0.9f, 1e-5f);
    // Activation is released only once the load stands at 0.9.
    EXPECT_EQ(bar->operation->allowSceneActivation, seen >= 0.9f);
  }
  EXPECT_GE(seen, 0.9f);
  EXPECT_EQ(Active(), "Sample");
  EXPECT_GT(frames, 1) << "the load runs in the background over several frames";
}

TEST_F(LoadingScreens, ALoadingScreenLoadsItsBuildIndexTwoSecondsAfterItShows) {
  Named("Screen")->SetActive(true);
  // The two waits bracket the delay: nothing at 1.9 seconds, and by 2.4 the two seconds and the
  // load itself are over.
  world().Seconds(1.9);
  EXPECT_EQ(Active(), "menu");
  world().Seconds(0.5);
  EXPECT_EQ(Active(), "Sample");
}

TEST_F(LoadingScreens, ALevelWithoutASceneLogsTheFailedLoad) {
  menu_manager::scene_name = "NoSuchLevel";
  Named("LoadingPanel")->SetActive(true);
  world().Seconds(2.0);
  EXPECT_EQ(Active(), "menu");
  EXPECT_TRUE(engine::Log::CapturedContains("NoSuchLevel"));
}

}  // namespace
