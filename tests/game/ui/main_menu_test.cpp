/*
 * Opens the main menu scene online or offline and checks what its two components, MainMenu and
 * menu_manager, show, pay and store. Open sets the network state, loads the scene and looks both
 * components up; the tests then call the button operations directly and read panels by name.
 * Money, gems, the consent and the cutscene flag live in progress keys, so a test that needs a
 * saved state sets the key before Open.
 */
#include <string>

#include "game/progress/progress_keys.h"
#include "game/ui/main_menu.h"
#include "game/ui/menu_manager.h"
#include "ui_fixture.h"

namespace {

namespace keys = progress_keys;

// Play and Continue, wired to Loading and SLoading, start hidden like CheckNet, so finding one of
// them shown means that the menu switched it on. Gdpr is the other way round: it starts shown, and
// a stored consent has to hide it.
const char* kMenu = R"({"name": "menu", "objects": [
  {"name": "Menu", "components": [
    {"type": "Canvas"},
    {"type": "MainMenu", "menuPanel": "/Menu/MenuPanel", "ExitPanel": "/Menu/ExitPanel",
     "dailyCanvas": "/Menu/DailyPanel", "CheckNet": "/Menu/CheckNet",
     "Loading": "/Menu/MenuPanel/Play", "SLoading": "/Menu/MenuPanel/Continue",
     "total_score_gameplay": "/Menu/MenuPanel/Money#Text", "Gems": "/Menu/MenuPanel/Gems#Text",
     "canvas": "/Menu#Canvas", "dailyRewardCanvas": "/Daily#Canvas"},
    {"type": "menu_manager", "text_mesh_money_score": "/Menu/Selection/Money#Text",
     "text_mesh_reward_money_decide_text": "/Menu/Selection/Offer#Text",
     "settings_panel": "/Menu/Settings", "loading_panel": "/Menu/LoadingPanel",
     "gdpr_panel": "/Menu/Gdpr", "Selection_panel": "/Menu/Selection"}],
   "children": [
    {"name": "MenuPanel", "children": [
      {"name": "Money", "components": [{"type": "Text"}]},
      {"name": "Gems", "components": [{"type": "Text"}]},
      {"name": "Play", "active": false}, {"name": "Continue", "active": false}]},
    {"name": "Selection", "active": false, "children": [
      {"name": "Money", "components": [{"type": "Text"}]},
      {"name": "Offer", "components": [{"type": "Text"}]}]},
    {"name": "ExitPanel", "active": false}, {"name": "DailyPanel", "active": false},
    {"name": "CheckNet", "active": false}, {"name": "Settings", "active": false},
    {"name": "LoadingPanel", "active": false}, {"name": "Gdpr"}]},
  {"name": "Daily", "active": false, "components": [{"type": "Canvas"}]}
]})";

class Menu : public game_test::UiFixture {
 protected:
  void Open(bool online) {
    // Set before the scene loads, because the menu chooses its way in as it starts.
    platform().network().SetOnline(online);
    Load(kMenu);
    world().Frames(1);
    menu_ = world().FindObjectOfType<MainMenu>();
    manager_ = world().FindObjectOfType<menu_manager>();
  }
  int32_t Money() { return keys::score.Get(); }
  MainMenu* menu_ = nullptr;
  menu_manager* manager_ = nullptr;
};

TEST_F(Menu, TheNetworkGateOffersTheWayInThatFitsTheStoryOrNoneOffline) {
  struct Case {
    const char* name;
    bool online;
    bool cutscene_seen;
    bool check_net, play, resume;
  } cases[] = {
      {"first start", true, false, false, true, false},
      {"opening seen", true, true, false, false, true},
      {"offline", false, false, true, false, false},
      {"offline, opening seen", false, true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new World keeps the progress folder, so a cutscene flag set by one row may still be stored
    // in the next. The row that needs an empty store therefore comes first, and the offline rows
    // expect the same result with or without the flag.
    Fresh();
    engine::Log::ClearCaptured();
    if (c.cutscene_seen) keys::SaveCutScene.Set("SC");
    Open(c.online);
    EXPECT_EQ(Shown("CheckNet"), c.check_net);
    EXPECT_EQ(Shown("Play"), c.play);
    EXPECT_EQ(Shown("Continue"), c.resume);
    EXPECT_EQ(engine::Log::CapturedContains("Error. Check internet connection!"), !c.online);
    EXPECT_EQ(MainMenu::instance.get(), menu_);
  }
}

TEST_F(Menu, FreeCashAndGemsPayTheirAdvertOnceAndOfflineShowTheNotice) {
  keys::score.Set(100);
  Open(true);
  menu_->FreeCash(500);
  EXPECT_EQ(menu_->canvas->renderMode, engine::RenderMode::ScreenSpaceCamera);
  // The fixture's adverts last 0.1 seconds, so a full second leaves room for a second payment to
  // show up if there were one: 100 + 500 must stay 600.
  world().Seconds(1.0);
  EXPECT_EQ(Money(), 600);
  EXPECT_EQ(TextOf("Menu/MenuPanel/Money"), "$600");
  menu_->freeGems();
  world().Seconds(1.0);
  EXPECT_EQ(Money(), 600);
  EXPECT_EQ(keys::Gems.Get(), 10);
  EXPECT_EQ(TextOf("Menu/MenuPanel/Gems"), "10");

  // The connection drops while the menu is open and no scene is reloaded, so FreeCash has to look
  // at the network at the moment of the call.
  platform().network().SetOnline(false);
  menu_->FreeCash(500);
  EXPECT_TRUE(Shown("CheckNet"));
  EXPECT_EQ(menu_->canvas->renderMode, engine::RenderMode::ScreenSpaceOverlay);
  world().Seconds(1.0);
  EXPECT_EQ(Money(), 600);
}

TEST_F(Menu, PanelsOpenAndCloseFromTheirOperations) {
  Open(true);
  EXPECT_TRUE(Shown("Gdpr"));
  manager_->gdpr_yes();
  EXPECT_FALSE(Shown("Gdpr"));
  EXPECT_EQ(keys::gdpr.Get(), "gdpr");
  manager_->Play_btn();
  EXPECT_FALSE(Shown("MenuPanel"));
  EXPECT_TRUE(Shown("Selection"));
  manager_->back();
  EXPECT_TRUE(Shown("MenuPanel"));
  EXPECT_FALSE(Shown("Selection"));
  // One call opens two objects: the separate Daily canvas at the scene's root and the DailyPanel
  // inside the menu.
  menu_->dailyReward();
  EXPECT_TRUE(Shown("Daily"));
  EXPECT_TRUE(Shown("DailyPanel"));
}

TEST_F(Menu, TheConsentStaysAcceptedAndTheOfferIsAlwaysInRange) {
  // With the consent already stored, the panel that the scene starts as shown must be gone after
  // the first frame.
  keys::gdpr.Set("gdpr");
  keys::score.Set(40);
  Open(true);
  EXPECT_FALSE(Shown("Gdpr"));
  EXPECT_EQ(TextOf("Menu/Selection/Money"), "$40");
  // The offer is random, from 500 to 1999 with both ends included, so the test checks the bounds
  // and then builds the expected text and payment from the number drawn.
  EXPECT_GE(manager_->random_int_value, 500);
  EXPECT_LE(manager_->random_int_value, 1999);
  EXPECT_EQ(TextOf("Offer"), "+" + std::to_string(manager_->random_int_value) + "$");
  manager_->test();
  EXPECT_EQ(Money(), 40 + manager_->random_int_value);
}

TEST_F(Menu, LevelAndQualityButtonsSetWhatTheyName) {
  Open(true);
  manager_->Play_btn();
  manager_->firstscene();
  // LoadingPanel is a bare object in this scene, so only the choice of level and the change of
  // panels are seen and no load follows.
  EXPECT_EQ(menu_manager::scene_name, "first");
  EXPECT_FALSE(Shown("Selection"));
  EXPECT_TRUE(Shown("LoadingPanel"));
  Named("Settings")->SetActive(true);
  manager_->low_quality_seeting();
  EXPECT_EQ(world().app.qualityLevel, 2);
  EXPECT_FALSE(Shown("Settings"));
  manager_->verylow_quality_seeting();
  EXPECT_EQ(world().app.qualityLevel, 3);
}

TEST_F(Menu, OutsidePagesAndQuitAreAskedOfThePlatform) {
  Open(true);
  menu_->rateUS();
  menu_->PP();
  menu_->MoreApps();
  manager_->privacy_policy_btn();
  manager_->youtube_sharing_btn();
  EXPECT_EQ(platform().appServices().openedUrls().size(), 5u);
  // Read both before and after Exit, so that the request to quit can be put down to Exit and not
  // to one of the page buttons.
  EXPECT_FALSE(platform().appServices().quitRequested());
  menu_->Exit();
  EXPECT_TRUE(platform().appServices().quitRequested());
}

}  // namespace
