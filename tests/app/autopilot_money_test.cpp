// The autopilot's money hand in the city: it walks to the cash points near the start and to a
// collectable along its spawner's guide line, and shops for an outfit and a combo once the pistol
// is owned; the run summary reports the pickups, the collectables and the purchases by shop.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/autopilot_money.h"
#include "app/money_tally.h"
#include "app/session.h"
#include "app/ui_bridge.h"
#include "engine/core/engine.h"
#include "game/player/player_tps_controller.h"
#include "platform/platform_service.h"
#include "support/city_session.h"
#include "support/run_summary.h"

namespace {

// Plays only the hand's walks, one after the other, for at most `seconds`, until `done`.
template <class Done>
void Walk(app::Session& session, app::MoneyHand& hand, app::MoneyTally& tally, float seconds,
          Done done) {
  engine::World& world = session.world();
  bool walking = false;
  for (int f = 0; f < static_cast<int>(seconds * 60) && !done(); ++f) {
    app::InputState s;
    if (!walking && hand.Due(world, f)) {
      hand.Begin(f);
      walking = true;
    }
    if (walking) walking = hand.Step(world, f, s);
    session.Frame(s);
    tally.AfterFrame(world);
  }
}

TEST(AutopilotMoney, WalksToTheCashPointsAndAlongAGuideLineToACollectable) {
  support::CitySession city;
  ASSERT_TRUE(city.Start(4).ok());
  app::Session& session = *city.session;
  city.Settle();
  app::MoneyHand hand(4);
  hand.first_walk = 0;
  hand.gap_from = hand.gap_to = 1;
  app::MoneyTally tally;
  Walk(session, hand, tally, 60, [&] { return tally.figures().pickups >= 2; });
  EXPECT_GE(tally.figures().pickups, 2) << "the cash points a few metres north of the start";
  const int32_t paid = session.platform().store().GetInt("score");
  EXPECT_GE(paid, 200);

  // On the road beside the block whose collectables lie on its west sidewalk.
  engine::World& world = session.world();
  world.FindWithTag("Player")->transform().set_position({-58, 0.2f, -30});
  Walk(session, hand, tally, 60, [&] { return tally.figures().collectables >= 1; });
  EXPECT_GE(tally.figures().collectables, 1);
  tally.Detach();
}

TEST(AutopilotMoney, ShopsForTheOutfitsCheapestFirstThenACombo) {
  support::CitySession city;
  ASSERT_TRUE(city.Start(5).ok());
  app::Session& session = *city.session;
  engine::World& world = session.world();
  city.Settle();
  Player_Tps_Controller* player = Player_Tps_Controller::tps_controller.get();
  ASSERT_NE(player, nullptr);
  EXPECT_FALSE(app::MoneyHand(5).WantsShop(world, 100000, "Pistol")) << "not before the gun";
  player->guns[0].equipped_gun_bool = true;
  session.platform().store().SetInt("score", 3500);
  app::MoneyHand hand(5);
  app::MoneyTally tally;
  tally.AfterFrame(world);
  for (int visit = 0; visit < 4; ++visit) {
    ASSERT_TRUE(hand.WantsShop(world, 100000 * (visit + 1), "Pistol"));
    for (app::MoneyHand::Tap& tap : hand.ShopTaps()) {
      tap(world);
      for (int i = 0; i < 10; ++i) session.Frame({});
      tally.AfterFrame(world);
    }
  }
  EXPECT_EQ(tally.figures().clothes, 3);
  EXPECT_EQ(tally.figures().combos, 1);
  // 3500 less the three shirts (300, 600, 900) and combo 2 (1000).
  EXPECT_EQ(session.platform().store().GetInt("score"), 700);
  EXPECT_EQ(session.platform().store().GetString("Clothes_save"), "shirt_black")
      << "each chosen once bought";
  EXPECT_FALSE(hand.WantsShop(world, 500000, "Pistol")) << "combo 3 is more than the money";
  EXPECT_FALSE(world.Find("HUD")->transform().Find("Market")->gameObject().activeSelf());
  tally.Detach();
}

TEST(AutopilotMoney, TheRunSummaryReportsPickupsCollectablesAndPurchasesByShop) {
  const nlohmann::json j = support::RunSummary(1, 60);
  const nlohmann::json& play = j["play"];
  ASSERT_TRUE(play.is_object()) << j.dump();
  EXPECT_GE(play["pickups"].get<int64_t>(), 1) << play.dump();
  EXPECT_TRUE(play["collectables"].is_number_integer()) << play.dump();
  const nlohmann::json& by_shop = play["purchases_by_shop"];
  int64_t total = 0;
  for (const char* shop : {"guns", "clothes", "combos"}) {
    ASSERT_TRUE(by_shop[shop].is_number_integer()) << shop;
    total += by_shop[shop].get<int64_t>();
  }
  EXPECT_EQ(play["purchases"].get<int64_t>(), total);

  const std::string text = support::RunOutput(1, 5, false);
  EXPECT_NE(text.find("money: "), std::string::npos) << text;
}

}  // namespace
