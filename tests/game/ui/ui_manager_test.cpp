/*
 * Drives the HUD's UI_Manager in a small city scene and checks the player's saved position, the
 * pause panel, the mission notification, the rain and the shooting gallery. Open loads the scene
 * and fetches the component, and the tests call its operations and let simulated time run. Two
 * statics reach beyond one HUD object: Pause_functionality::pause, and UI_Manager::MN, which lets
 * the notification appear. What has to survive a restart goes through the progress keys, which a
 * new World reads from the same folder.
 */
#include <string>

#include "game/progress/progress_keys.h"
#include "game/ui/pause_functionality.h"
#include "game/ui/ui_manager.h"
#include "ui_fixture.h"

namespace {

namespace keys = progress_keys;

// A player where the scene puts it, the HUD's panels, the gallery's two points, the sky and the
// rain, and the restart's loading screen (a bare object here: nothing is reloaded).
const char* kHud = R"({"name": "city", "objects": [
  {"name": "Player", "position": [10, 0.2, 20]},
  {"name": "ShootingPlace", "position": [100, 0.2, 100]},
  {"name": "Destination", "position": [100, 0.2, 70]},
  {"name": "Sky"}, {"name": "Rain", "active": false},
  {"name": "HUD", "components": [{"type": "UI_Manager",
     "pausepanel": "/HUD/Pause", "settings_panel": "/HUD/Settings",
     "instant_buy_panel": "/HUD/InstantBuy", "Zoombtn": "/HUD/Zoom", "Map": "/HUD/Map",
     "total_score_pausepanel": "/HUD/Pause/Money#Text",
     "text_mesh_reward_money_decide_text_gameplay": "/HUD/Pause/Bonus#Text",
     "NetCheck": "/HUD/Pause/NetCheck", "player": "/Player",
     "destination": "/Destination", "ShootingPlace": "/ShootingPlace",
     "missionNotification": "/HUD/Notification", "weather": "/Sky", "barish": "/Rain",
     "Loading": "/HUD/Loading"}],
   "children": [
    {"name": "Pause", "active": false, "children": [
      {"name": "Money", "components": [{"type": "Text"}]},
      {"name": "Bonus", "components": [{"type": "Text"}]},
      {"name": "NetCheck", "active": false}]},
    {"name": "Settings", "active": false}, {"name": "InstantBuy", "active": false},
    {"name": "Zoom", "active": false}, {"name": "Map", "active": false},
    {"name": "Notification", "active": false}, {"name": "Loading", "active": false}]}
]})";

class Hud : public game_test::UiFixture {
 protected:
  void Open() {
    Load(kHud);
    world().Frames(1);
    // Looked up after each load, because a test may open the scene twice and the earlier HUD
    // belongs to the scene that was replaced.
    hud_ = world().FindObjectOfType<UI_Manager>();
  }
  engine::Vector3 PlayerAt() { return Named("Player")->transform().position(); }
  UI_Manager* hud_ = nullptr;
};

void ExpectAt(const engine::Vector3& at, float x, float y, float z) {
  EXPECT_NEAR(at.x, x, 1e-4f);
  EXPECT_NEAR(at.y, y, 1e-4f);
  EXPECT_NEAR(at.z, z, 1e-4f);
}

// With no saved position the scene wins: its (10, 0.2, 20) is copied into the keys and the player
// is not moved. ONETIME stays absent, since it is written by a restart.
TEST_F(Hud, AFreshInstallStoresWhereTheSceneStartsThePlayer) {
  Open();
  ExpectAt(PlayerAt(), 10, 0.2f, 20);
  EXPECT_FLOAT_EQ(keys::PlayerX.Get(), 10);
  EXPECT_FLOAT_EQ(keys::PlayerZ.Get(), 20);
  EXPECT_FALSE(keys::ONETIME.Exists());
}

TEST_F(Hud, ARestartSavesThePositionAndTheNextStartPutsThePlayerThere) {
  Open();
  Named("Player")->transform().set_position({50, 0.2f, -30});
  // Raised by hand so that the restart has a flag to clear.
  Pause_functionality::pause = true;
  hud_->restartafterTIme();
  EXPECT_FALSE(Shown("Loading")) << "the restart runs a frame later";
  world().Frames(1);
  EXPECT_TRUE(Shown("Loading"));
  EXPECT_FALSE(Pause_functionality::pause);
  EXPECT_EQ(keys::ONETIME.Get(), "1Save");

  Fresh();  // the scene as the loading screen brings it back
  Open();
  // The scene document still says (10, 0.2, 20), so this position can only have come from the
  // saved keys, with the marker "1Save" telling the start to use them.
  ExpectAt(PlayerAt(), 50, 0.2f, -30);
  EXPECT_EQ(hud_->check, "1Save");
}

TEST_F(Hud, ThePausePanelOffersABonusAndShowsTheNoticeOnlyOffline) {
  for (bool online : {true, false}) {
    SCOPED_TRACE(online ? "online" : "offline");
    Fresh();
    engine::Log::ClearCaptured();
    platform().network().SetOnline(online);
    // Both passes share one progress folder, so the bonus paid in the first would otherwise carry
    // over into the second.
    keys::score.Set(300);
    Open();
    hud_->pause_panel();
    EXPECT_TRUE(Pause_functionality::pause);
    EXPECT_TRUE(Shown("Pause"));
    EXPECT_FALSE(UI_Manager::MN);
    EXPECT_EQ(Shown("NetCheck"), !online);
    EXPECT_EQ(engine::Log::CapturedContains("Error. Check internet connection!"), !online);
    EXPECT_GE(hud_->random_int_value, 500);
    EXPECT_LE(hud_->random_int_value, 1999);
    EXPECT_EQ(TextOf("Bonus"), "+" + std::to_string(hud_->random_int_value) + "$");
    // Pays the amount on offer: if 700 was drawn, the score goes from 300 to 1000 and the panel
    // reads "$1000".
    hud_->test();
    EXPECT_EQ(keys::score.Get(), 300 + hud_->random_int_value);
    EXPECT_EQ(TextOf("Money"), "$" + std::to_string(300 + hud_->random_int_value));
    // Stopped by hand, so that the 1.0 checked below shows resume starting time again.
    world().time.timeScale = 0.0f;
    hud_->resume();
    EXPECT_FALSE(Pause_functionality::pause);
    EXPECT_FALSE(Shown("Pause"));
    EXPECT_TRUE(UI_Manager::MN);
    EXPECT_FLOAT_EQ(world().time.timeScale, 1.0f);
  }
}

TEST_F(Hud, TheMissionNotificationComesEveryThirtySecondsWhileAMissionCanBeTaken) {
  EXPECT_TRUE(UI_Manager::MN) << "true at every scene load";
  Open();
  hud_->MNFalse();
  world().Seconds(31);
  EXPECT_FALSE(Shown("Notification"));
  hud_->MNTrue();
  world().Seconds(29);
  // This is less than thirty seconds after MNTrue, so the interval is not counted from that call;
  // about sixty seconds have passed since Open, which is two intervals.
  EXPECT_TRUE(Shown("Notification"));
  hud_->pause_panel();
  ASSERT_FALSE(UI_Manager::MN);
  // MN is a static that pause_panel left false, and no new HUD object would reset it by itself;
  // the load of the scene has to.
  Open();  // the scene loaded again in the same run
  EXPECT_TRUE(UI_Manager::MN);
}

TEST_F(Hud, SmallPanelsRainAndTheGalleryTeleports) {
  Open();
  hud_->Instant_Buy_things();
  EXPECT_TRUE(Shown("InstantBuy"));
  EXPECT_TRUE(Pause_functionality::pause);
  hud_->close_instant_buy();
  EXPECT_FALSE(Shown("InstantBuy"));
  EXPECT_FALSE(Pause_functionality::pause);

  hud_->settings();
  EXPECT_TRUE(Shown("Settings"));
  hud_->settingsoff();
  EXPECT_FALSE(Shown("Settings"));

  hud_->barishHo();
  EXPECT_TRUE(Shown("Rain"));
  EXPECT_FALSE(Shown("Sky"));
  // The rain lasts twenty seconds: it still falls at 19.9, and at 20.1 the sky is back.
  world().Seconds(19.9);
  EXPECT_TRUE(Shown("Rain"));
  world().Seconds(0.2);
  EXPECT_FALSE(Shown("Rain"));
  EXPECT_TRUE(Shown("Sky"));

  hud_->acceptShooting();
  EXPECT_TRUE(Shown("Zoom"));
  ExpectAt(PlayerAt(), 100, 0.2f, 100);
  // Leaving puts the player at Destination (z 70), not back where he stood before the gallery.
  hud_->exitShooting();
  ExpectAt(PlayerAt(), 100, 0.2f, 70);
  EXPECT_TRUE(Shown("Map"));
}

}  // namespace
