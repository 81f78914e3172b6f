// The autopilot in the city takes the revive offer when the player dies, and the simulated
// advert revives the player.
#include <gtest/gtest.h>

#include "app/autopilot.h"
#include "app/event_log.h"
#include "app/session.h"
#include "engine/core/engine.h"
#include "game/player/player_tps_controller.h"
#include "support/city_session.h"

namespace {

TEST(AutopilotCity, DiesSeesTheReviveOfferAndRevivesThroughAnAdvert) {
  support::CitySession city;
  const engine::Status started = city.Start(11);
  app::Session& session = *city.session;

  ASSERT_TRUE(started.ok()) << started.message;
  engine::World& world = session.world();
  app::Autopilot pilot(11);
  auto* player = world.FindWithTag("Player")->GetComponent<Player_Tps_Controller>();
  ASSERT_NE(player, nullptr);
  // Two seconds of ordinary play, 120 frames, come before the first death.
  for (int i = 0; i < 120; ++i) session.Frame(pilot.Next(world));

  int revives = 0;
  // The second death checks that the offer appears and works again after one revive.
  for (int death = 0; death < 2; ++death) {
    // The blow is one point more than the health left, so it is deadly at any health: 101 against
    // 100. The offer is expected at once, before another frame runs.
    player->player_health_functionality(player->player_health + 1.0f);
    ASSERT_TRUE(player->health_reward_panel->activeSelf()) << "no revive offer on death " << death;
    bool revived = false;
    for (int i = 0; i < 60 * 20 && !revived; ++i) {
      session.Frame(pilot.Next(world));
      // Health alone is not enough to count as revived: both panels must be closed and time must
      // run at normal speed again. The wait ends at the first such frame, or fails after 20
      // seconds.
      revived = player->player_health > 0.0f && !player->health_reward_panel->activeSelf() &&
                !player->lose_panel->activeSelf() && world.time.timeScale == 1.0f;
    }
    EXPECT_TRUE(revived) << "death " << death << " was not revived";
    revives += revived;
    for (int i = 0; i < 60 * 5; ++i) session.Frame(pilot.Next(world));
  }
  EXPECT_EQ(revives, 2);
}

}  // namespace
