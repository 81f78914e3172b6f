// The scenes of the game as shipped: the build order starts at the splash, and every button,
// slider and held button of every scene, shown or not yet shown, reaches an operation that
// exists, so no tap on a panel opened later falls on nothing.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/ui.h"
#include "platform/temp_folder.h"
#include "support/world_options.h"

namespace {

TEST(Screens, TheBuildStartsAtTheSplashAndTheMenuThenTheCity) {
  platform_test::TempFolder progress;
  engine::World world{game_test::InFolder(progress.path())};
  const auto& order = world.scenes().buildList();
  ASSERT_GE(order.size(), 3u);
  EXPECT_EQ(order[0], "Splash");
  EXPECT_EQ(order[1], "MainMenu");
  EXPECT_EQ(order[2], "GamePlay");
  EXPECT_GE(world.scenes().BuildIndexOf("New City Baked"), 0) << "the showroom's Select loads it";
}

TEST(Screens, EveryBindingOfEveryWidgetReachesAnOperation) {
  for (const char* scene : {"Splash", "MainMenu", "New City Baked", "GamePlay"}) {
    SCOPED_TRACE(scene);
    platform_test::TempFolder progress;
    engine::World world{game_test::InFolder(progress.path())};
    engine::Status s = world.scenes().LoadScene(scene);
    ASSERT_TRUE(s.ok()) << s.message;
    auto check = [&](const auto& bindings, const engine::Component& c, const char* event) {
      const std::string from = c.gameObject().path() + "." + event;
      EXPECT_TRUE(engine::CheckBindings(bindings, from).ok()) << from;
    };
    for (engine::Button* b : world.FindObjectsOfType<engine::Button>(true))
      check(b->onClick.bindings, *b, "onClick");
    for (engine::Slider* sl : world.FindObjectsOfType<engine::Slider>(true))
      check(sl->onValueChanged.bindings, *sl, "onValueChanged");
    for (engine::EventTrigger* t : world.FindObjectsOfType<engine::EventTrigger>(true)) {
      check(t->onPointerDown.bindings, *t, "onPointerDown");
      check(t->onPointerUp.bindings, *t, "onPointerUp");
    }
  }
}

}  // namespace
