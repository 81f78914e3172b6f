/*
 * Drives the main menu from the stored progress and the network state. Awake picks which panels
 * the player gets and initialises adverts only when online; Start then publishes the static
 * references and asks for an app-open advert. From there Update redraws the balances each frame,
 * so a payout written to the progress keys shows up without any callback to the menu. The
 * remaining methods are button operations reached through the names registered in Describe.
 */
#include "game/ui/main_menu.h"

#include <string>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/reflect/statics.h"
#include "engine/scene/scene_manager.h"
#include "game/ads/ads_controller.h"
#include "game/progress/progress_keys.h"
#include "game/progress/save_playerpref.h"
#include "game/ui/hud_common.h"
#include "game/ui/outside_pages.h"
#include "game/ui/widgets.h"
#include "platform/platform_service.h"

BOROUGH_REGISTER(MainMenu);
BOROUGH_STATIC(MainMenu, instance);
BOROUGH_STATIC(MainMenu, _mainMenu);

namespace {
using widgets::SetText;
using widgets::Show;

platform::AppServices& App(engine::World& world) {
  return world.Service<platform::PlatformService>().appServices();
}
}  // namespace

void MainMenu::Describe(engine::TypeInfo<MainMenu>& t) {
  // The Transient fields are only copies of stored progress, rewritten by ShowBalances; the
  // progress keys stay the source.
  t.field("menuPanel", &MainMenu::menuPanel)
      .field("ExitPanel", &MainMenu::ExitPanel)
      .field("dailyCanvas", &MainMenu::dailyCanvas)
      .field("CheckNet", &MainMenu::CheckNet)
      .field("Loading", &MainMenu::Loading)
      .field("SLoading", &MainMenu::SLoading)
      .field("getting_score", &MainMenu::getting_score, engine::Transient)
      .field("gems", &MainMenu::gems, engine::Transient)
      .field("total_score_gameplay", &MainMenu::total_score_gameplay)
      .field("Gems", &MainMenu::Gems)
      .field("canvas", &MainMenu::canvas)
      .field("dailyRewardCanvas", &MainMenu::dailyRewardCanvas)
      .op("FreeCash", &MainMenu::FreeCash)
      .op("freeGems", &MainMenu::freeGems)
      .op("dailyReward", &MainMenu::dailyReward)
      .op("DailyReward", &MainMenu::DailyReward)
      .op("rateUS", &MainMenu::rateUS)
      .op("PP", &MainMenu::PP)
      .op("MoreApps", &MainMenu::MoreApps)
      .op("Exit", &MainMenu::Exit)
      .op("showCharacter", &MainMenu::showCharacter)
      .op("HideCharacter", &MainMenu::HideCharacter)
      .op("RloadScene", &MainMenu::RloadScene);
}

void MainMenu::Awake() {
  if (hud::Online(world())) {
    Show(CheckNet, false);
    AdsController::Instance().Attach(world()).InitializeAds();
    // Online, exactly one of the two loading objects is switched on: SLoading once the cut scene
    // is marked as seen, Loading for any other stored value.
    const bool seen = progress_keys::SaveCutScene.Get() == progress_keys::kSaveCutScene_seen;
    Show(Loading, !seen);
    Show(SLoading, seen);
  } else {
    engine::Log::Info("Error. Check internet connection!");
    // Offline both loading objects go off, so only the network panel is switched on here.
    Show(CheckNet, true);
    Show(Loading, false);
    Show(SLoading, false);
  }
}

void MainMenu::ShowBalances() {
  getting_score = progress_keys::score.Get();
  SetText(total_score_gameplay, "$" + std::to_string(getting_score));
  gems = progress_keys::Gems.Get();
  SetText(Gems, std::to_string(gems));
}

void MainMenu::Start() {
  ShowBalances();
  // Set in Start, not in Awake, so users of these references must cope with an empty one before
  // then.
  _mainMenu = engine::Ref<MainMenu>(this);
  instance = engine::Ref<MainMenu>(this);
  AdsController& ads = AdsController::Instance().Attach(world());
  ads.HideAllBannerAds();
  ads.LoadAppOpenAds();
  ads.ShowAppOpenAds();
}

void MainMenu::Update() {
  ShowBalances();
  if (engine::InputOf(world()).GetKeyDown("escape")) Show(ExitPanel, true);
}

// Offers `cash` for a rewarded advert. Offline it returns before a reward is requested, leaving
// only the network panel and the overlay canvas. The amount goes in the first slot of the request;
// freeGems uses the second, with a fixed 10.
void MainMenu::FreeCash(int32_t cash) {
  if (!hud::Online(world())) {
    Show(CheckNet, true);
    HideCharacter();
    return;
  }
  showCharacter();
  Show(CheckNet, false);
  AdsController::Request_reward(cash, 0, 0, 0, 0, 0);
  AdsController::Instance().Attach(world()).ShowRewardedAds();
}

void MainMenu::freeGems() {
  if (!hud::Online(world())) {
    Show(CheckNet, true);
    HideCharacter();
    return;
  }
  showCharacter();
  Show(CheckNet, false);
  // The payout reaches the game at a later poll, so the keys are in place before it.
  AdsController::Instance().Attach(world()).ShowRewardedAds();
  AdsController::Request_reward(0, 10, 0, 0, 0, 0);
}

void MainMenu::dailyReward() {
  if (dailyRewardCanvas) dailyRewardCanvas->gameObject().SetActive(true);
  Show(dailyCanvas, true);
}

// Adds a fixed 100 to the stored score and shows the balance that comes back: 250 becomes "$350".
// This differs from dailyReward, whose name varies only in case and which just opens the reward
// canvases.
void MainMenu::DailyReward() {
  getting_score = Save_Playerpref::Add_to_balance(progress_keys::score.name, 100);
  SetText(total_score_gameplay, "$" + std::to_string(getting_score));
}

void MainMenu::rateUS() {
  App(world()).OpenURL(outside_pages::kStoreListing);
}

void MainMenu::PP() {
  App(world()).OpenURL(outside_pages::kPrivacyPolicy);
}

void MainMenu::MoreApps() {
  App(world()).OpenURL(outside_pages::kMoreGames);
}

void MainMenu::Exit() {
  App(world()).Quit();
}

// The preview is switched purely through the canvas render mode; no character object is touched
// here. HideCharacter is the reverse.
void MainMenu::showCharacter() {
  if (canvas) canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
}

void MainMenu::HideCharacter() {
  if (canvas) canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
}

void MainMenu::RloadScene() {
  if (engine::Status s = world().scenes().LoadScene(0); !s)
    engine::Log::Errorf("MainMenu.RloadScene: {}", s.message);
}
