// Started from the splash, the autopilot waits out the splash, taps through the main menu and
// its loading bar into the city, and plays there; offline the menu offers no way in.
#include <gtest/gtest.h>

#include "app/autopilot.h"
#include "app/hud_tally.h"
#include "app/session.h"
#include "engine/core/engine.h"
#include "engine/scene/scene_manager.h"
#include "support/city_session.h"

namespace {

struct Case {
  const char* name;
  bool online;
  const char* ends_in;
};

TEST(AutopilotMenu, GetsFromTheSplashThroughTheMenuIntoTheCityOnlyOnline) {
  for (const Case& c : {Case{"online", true, "GamePlay"}, Case{"offline", false, "MainMenu"}}) {
    SCOPED_TRACE(c.name);
    support::CitySession city;
    city.scene = "Splash";
    const engine::Status started = city.Start(3, [&](engine::World& w) {
      w.Service<platform::PlatformService>().network().SetOnline(c.online);
    });
    ASSERT_TRUE(started.ok()) << started.message;
    engine::World& world = city.world();
    app::Autopilot pilot(3);
    app::HudTally hud;
    engine::Vector3 entered;
    bool in_city = false;
    for (int i = 0; i < 60 * 25; ++i) {
      city.session->Frame(pilot.Next(world));
      hud.AfterFrame(world);
      if (!in_city && world.scenes().GetActiveScene().name == "GamePlay") {
        in_city = true;
        entered = world.FindWithTag("Player")->transform().position();
      }
    }
    EXPECT_EQ(world.scenes().GetActiveScene().name, c.ends_in);
    if (c.online) {
      EXPECT_EQ(hud.Path(), "Splash > MainMenu > GamePlay");
      engine::GameObject* player = world.FindWithTag("Player");
      ASSERT_NE(player, nullptr);
      EXPECT_GT((player->transform().position() - entered).magnitude(), 2.0f) << "it plays";
    } else {
      EXPECT_TRUE(world.Find("Menu")->transform().Find("CheckNet")->gameObject().activeSelf());
    }
  }
}

}  // namespace
