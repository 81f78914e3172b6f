/*
 * Follows the player from damage to revival and through the purchases around it: the revive and
 * stamina offers, the lose panel, upgrades and money pickups. Damage opens an offer, a button
 * writes a reward request to the progress keys and shows an advert, and an earned advert leaves a
 * pending flag that the controller turns into health or stamina on a later frame. Tests therefore
 * check twice, right after the press and again after some simulated time. Table-driven tests that
 * rebuild the player destroy the old one first, and stored keys and static flags carry over unless
 * the test resets them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/ui/ui.h"
#include "game/ads/ads_controller.h"
#include "game/camera/free_look_cam.h"
#include "game/health/ragdoll_helper.h"
#include "game/player/player_tps_controller.h"
#include "game/progress/progress_keys.h"
#include "game/progress/save_playerpref.h"
#include "game/ui/pause_functionality.h"
#include "game/ui/ui_manager.h"
#include "platform/platform_service.h"
#include "platform/temp_folder.h"
#include "support/complete_player.h"
#include "support/stepped_world.h"
#include "support/world_options.h"

namespace {

using C = Player_Tps_Controller;
namespace keys = progress_keys;
constexpr const char* kNoNet = "Error. Check internet connection!";

// A player with its health and stamina widgets, the three offer panels, the no-connection notice,
// a ragdoll switch and a camera rig, in a World whose simulated advert SDK answers at once.
// Fresh() starts over on a new folder, for cases that need an SDK that has loaded nothing yet.
class Revive : public ::testing::Test {
 protected:
  // Declared before the world, so the world is destroyed first and its folder outlives it.
  std::unique_ptr<platform_test::TempFolder> folder_;
  std::unique_ptr<support::SteppedWorld> w_;
  C* c_ = nullptr;
  engine::GameObject* go_ = nullptr;
  FreeLookCam* rig_ = nullptr;
  RagdollHelper* ragdoll_ = nullptr;

  support::SteppedWorld& Fresh() {
    // The old world goes before the folder is replaced, so it never runs on a folder that has been
    // removed.
    w_.reset();
    folder_ = std::make_unique<platform_test::TempFolder>();
    w_ = std::make_unique<support::SteppedWorld>(game_test::InFolder(folder_->path()));
    w_->app.persistentDataPath = folder_->path();
    w_->Service<platform::PlatformService>();
    // The delay leaves a gap between asking for an advert and being paid, in which a test can
    // inspect the request or move the body. Waiting 0.5 seconds covers the show and the frames
    // after it.
    w_->Service<platform::PlatformService>().ads().SetShowSeconds(0.2);
    return *w_;
  }
  support::SteppedWorld& world() { return *w_; }
  void SetUp() override {
    Fresh();
    // Capture is a global switch, which is why TearDown turns it off again. Clearing drops the
    // lines logged before it.
    engine::Log::SetCapture(true);
    engine::Log::ClearCaptured();
  }
  void TearDown() override { engine::Log::SetCapture(false); }

  platform::AdsSdk& sdk() { return world().Service<platform::PlatformService>().ads(); }
  void SetOnline(bool on) { world().Service<platform::PlatformService>().network().SetOnline(on); }

  engine::GameObject* Make(const char* name, engine::GameObject* parent = nullptr, bool on = true) {
    engine::GameObject* go =
        world().CreateGameObject(name, parent ? &parent->transform() : nullptr);
    go->SetActive(on);
    return go;
  }
  engine::Ref<engine::Text> Text(const char* name, engine::GameObject* parent = nullptr) {
    return Make(name, parent)->AddComponent<engine::Text>();
  }

  template <class F>
  void Build(F tweak) {
    engine::GameObject* rig = Make("Rig");
    rig_ = rig->AddComponent<FreeLookCam>();
    engine::GameObject* pivot = Make("Pivot", rig);
    Make("HUD")->AddComponent<UI_Manager>();

    go_ = Make("Player", nullptr, false);
    go_->set_tag("Player");
    go_->transform().set_position({3.0f, 0.5f, -4.0f});
    ragdoll_ = go_->AddComponent<RagdollHelper>();
    c_ = support::AddCompletePlayer(*go_);
    c_->camera_pivot = pivot;
    c_->player = &go_->transform();
    c_->player_health = 100.0f;
    c_->player_stamina = 90.0f;
    c_->player_health_increment_storething = 20;
    c_->buy_price_health_storething = 200;
    c_->player_stamina_increment_storething = 15;
    c_->buy_price_stamina_storething = 300;
    c_->player_health_bar = Make("HealthBar")->AddComponent<engine::Image>();
    c_->player_stamina_bar = Make("StaminaBar")->AddComponent<engine::Image>();
    c_->total_health_text_show = Text("HealthText");
    c_->total_stamina_text_show = Text("StaminaText");
    c_->show_price_btn_health_text = Text("HealthPrice");
    c_->show_price_btn_stamina_text = Text("StaminaPrice");
    c_->total_score_gameplay = Text("Money");
    c_->Total_gems = Text("Gems");
    c_->lose_panel = Make("LosePanel", nullptr, false);
    c_->retrieve_money_btn =
        Make("RetrieveWithMoney", c_->lose_panel.get())->AddComponent<engine::Button>();
    // Starts disabled, so finding it enabled later proves that the lose panel's opening did it.
    c_->retrieve_money_btn->set_interactable(false);
    c_->money_revive_deduction_text = Text("Price", &c_->retrieve_money_btn->gameObject());
    c_->health_reward_panel = Make("HealthRewardPanel", nullptr, false);
    c_->stamina_reward_panel = Make("StaminaRewardPanel", nullptr, false);
    c_->CheckNet = Make("CheckNet", nullptr, false);
    engine::GameObject* informer = Make("MoneyInformer");
    // Three pop-up slots, hidden at first; a pickup switches one on to show its amount.
    for (const char* name : {"Text0", "Text1", "Text2"}) {
      engine::GameObject* text = Make(name, informer, false);
      text->AddComponent<engine::Text>();
      c_->money_informer_text.push_back(text);
    }
    tweak(*c_);
    go_->SetActive(true);
    world().Seconds(0.1);  // the start-up's advert load answers
  }
  void Build() {
    Build([](C&) {});
  }
  float timeScale() { return world().time.timeScale; }
  bool Shown(const engine::Ref<engine::GameObject>& go) const { return go->activeSelf(); }
  static int Count(std::string_view line) {
    int n = 0;
    for (const engine::LogLine& l : engine::Log::Captured()) n += l.text == line;
    return n;
  }
  void Die() {
    // Ten more than the current health, so health ends at -10 from any starting value. Later
    // checks for a player who was not revived expect that -10.
    c_->player_health_functionality(c_->player_health + 10.0f);
    ASSERT_TRUE(Shown(c_->health_reward_panel));
  }
  void ExpectRequest(int32_t health, int32_t stamina) {
    // The default of -1 tells a missing key from a stored zero, so these checks also prove that
    // the whole request was written.
    EXPECT_EQ(keys::Reward.Get(-1), 0);
    EXPECT_EQ(keys::AdGems.Get(-1), 0);
    EXPECT_EQ(keys::AdHealth.Get(-1), health);
    EXPECT_EQ(keys::AdStamina.Get(-1), stamina);
    EXPECT_EQ(keys::AdQA.Get(-1), 0);
    EXPECT_EQ(keys::AdTime.Get(-1), 0);
  }
};

// ---------------------------------------------------------------- damage

TEST_F(Revive, DamageDrawsTheBarAndOpensTheOfferOnlyAtZeroAndOnlyWhileNotLost) {
  // The offer opens at zero or below, and only while the lose panel is hidden. One player serves
  // all rows, so the loop restores health, both panels and the time scale each time.
  const struct {
    const char* name;
    float damage;
    bool lost;
    float health;
    bool offer;
  } cases[] = {
      {"a scratch", 25.0f, false, 75.0f, false},
      {"exactly to zero", 100.0f, false, 0.0f, true},
      {"below zero", 130.0f, false, -30.0f, true},
      {"a redraw", 0.0f, false, 100.0f, false},
      {"while the lose panel is shown", 130.0f, true, -30.0f, false},
  };
  Build();
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    c_->player_health = 100.0f;
    c_->health_reward_panel->SetActive(false);
    c_->lose_panel->SetActive(k.lost);
    world().time.timeScale = 1.0f;
    EXPECT_FLOAT_EQ(c_->player_health_functionality(k.damage), k.health);
    // The bar shows health as a share of the maximum of 100, held between 0 and 1: a health of -30
    // gives 0 and not a negative fill.
    EXPECT_FLOAT_EQ(c_->player_health_bar->fillAmount(), std::clamp(k.health / 100.0f, 0.0f, 1.0f));
    EXPECT_EQ(Shown(c_->health_reward_panel), k.offer);
    EXPECT_EQ(timeScale(), k.offer ? 0.0f : 1.0f);
  }
}

// ---------------------------------------------------------------- the revive offer

TEST_F(Revive, AnEarnedReviveAdvertRevivesAtThePlaceOfDeathAndIsPaidOnce) {
  Build();
  keys::score.Set(100);
  go_->transform().set_position({12.0f, 0.25f, 7.0f});
  Die();
  EXPECT_EQ(timeScale(), 0.0f);
  world().Frames(1);  // frozen frames still run
  c_->watch_reward_health();
  // Checked before the advert has finished: the request asks for health only, and the place of
  // death is already stored. Time runs again as well, since the offer had stopped it.
  ExpectRequest(1, 0);
  EXPECT_FLOAT_EQ(keys::PlayerX.Get(), 12.0f);
  EXPECT_FLOAT_EQ(keys::PlayerY.Get(), 0.25f);
  EXPECT_FLOAT_EQ(keys::PlayerZ.Get(), 7.0f);
  EXPECT_EQ(timeScale(), 1.0f);
  EXPECT_EQ(sdk().rewarded().showsRequested(), 1);

  go_->transform().set_position({0.0f, -3.0f, 0.0f});  // the body slid away meanwhile
  world().Seconds(0.5);
  EXPECT_FLOAT_EQ(c_->player_health, 100.0f);
  EXPECT_FLOAT_EQ(c_->player_health_bar->fillAmount(), 1.0f);
  EXPECT_FALSE(Shown(c_->health_reward_panel));
  EXPECT_FALSE(Shown(c_->lose_panel));
  EXPECT_NE(ragdoll_->state, RagdollState::ragdolled);
  // The player returns to the stored place, not to where the body was when the reward arrived.
  EXPECT_EQ(go_->transform().position(), (engine::Vector3{12.0f, 0.25f, 7.0f}));
  EXPECT_FALSE(keys::Health.Exists());
  EXPECT_EQ(keys::score.Get(), 100);
  // Payment sets the request back to zero, so a later advert can't pay the same revive again.
  ExpectRequest(0, 0);
}

TEST_F(Revive, WithoutAnAdvertTheReviveOfferFallsBackToTheLosePanel) {
  // Must come before Build, because start-up already asks for an advert.
  sdk().SetFill(platform::AdFill::NoFill);
  Build();
  keys::score.Set(400);
  UI_Manager::MN = true;
  Die();
  c_->watch_reward_health();
  EXPECT_FALSE(Shown(c_->health_reward_panel));
  EXPECT_TRUE(Shown(c_->lose_panel));
  EXPECT_EQ(timeScale(), 1.0f);
  EXPECT_FALSE(UI_Manager::MN);
  EXPECT_EQ(ragdoll_->state, RagdollState::ragdolled);
  EXPECT_EQ(c_->getting_score, 400);
  // The button is enabled although no gems were stored. The balance is checked only on the press,
  // as the gem revive test shows with four gems.
  EXPECT_TRUE(c_->retrieve_money_btn->interactable());
  EXPECT_EQ(c_->money_revive_deduction_text->text, "-5 gems");
  EXPECT_EQ(sdk().rewarded().showsRequested(), 0);
  // No request may be left behind when no advert is shown, or a later advert could pay for it.
  EXPECT_FALSE(keys::AdHealth.Exists());

  // Damage while lost does not freeze the game again.
  c_->player_health_functionality(5.0f);
  EXPECT_FALSE(Shown(c_->health_reward_panel));
  EXPECT_EQ(timeScale(), 1.0f);
}

// The lose panel takes the mission flag; the revive that ends it gives it back to a player who
// was free, and leaves a player taken by a job or an ambush taken.
TEST_F(Revive, ARevivedPlayerGetsBackTheMissionFlagItHadBeforeTheLosePanel) {
  enum class Route { gems, advert };
  const struct {
    const char* name;
    Route route;
    bool free_before;
  } cases[] = {{"gems, free", Route::gems, true},
               {"gems, on a job", Route::gems, false},
               {"advert, free", Route::advert, true},
               {"advert, on a job", Route::advert, false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // With no advert to show, the press on the offer leads straight to the lose panel, which is
    // where both routes start.
    sdk().SetFill(platform::AdFill::NoFill);
    Build();
    keys::Gems.Set(5);
    UI_Manager::MN = k.free_before;
    Die();
    c_->watch_reward_health();
    ASSERT_TRUE(Shown(c_->lose_panel));
    EXPECT_FALSE(UI_Manager::MN);
    if (k.route == Route::gems) {
      c_->Retrieve_with_money();
      EXPECT_FALSE(UI_Manager::MN);  // still behind the panel while getting up
      // Getting up takes about two seconds; only then does the panel close and the mission flag
      // return.
      world().Seconds(2.1);
    } else {
      keys::Health.Set(1);  // what an earned revive advert leaves pending
      world().Seconds(0.1);
    }
    EXPECT_FALSE(Shown(c_->lose_panel));
    EXPECT_GT(c_->player_health, 0.0f);
    // The flag goes back to what it was before the panel. Always setting it to true would release
    // a player who was on a job.
    EXPECT_EQ(UI_Manager::MN, k.free_before);
    world().DestroyImmediate(go_);
    keys::AdHealth.Delete();
  }
}

TEST_F(Revive, OfflineAdvertOffersShowTheNoticeAndChangeNothingElse) {
  // The lambdas capture nothing, so they convert to plain function pointers and one table can hold
  // both the press and the panel it belongs to.
  const struct {
    const char* name;
    void (*offer)(C&);
    engine::GameObject* (*panel)(C&);
  } cases[] = {
      {"revive offer", [](C& c) { c.watch_reward_health(); },
       [](C& c) { return c.health_reward_panel.get(); }},
      {"stamina offer", [](C& c) { c.watch_reward_stamina(); },
       [](C& c) { return c.stamina_reward_panel.get(); }},
      {"lose panel advert", [](C& c) { c.Retrieve_With_Rewarded_video(); },
       [](C& c) { return c.lose_panel.get(); }},
  };
  Build();
  SetOnline(false);
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // Cleared for each row so that the count below covers one press only.
    engine::Log::ClearCaptured();
    c_->CheckNet->SetActive(false);
    engine::GameObject* panel = k.panel(*c_);
    panel->SetActive(true);
    // Stopped by hand, so the check below shows that a refused press does not set the game running
    // behind the open panel.
    world().time.timeScale = 0.0f;
    const float stamina = c_->player_stamina;
    k.offer(*c_);
    EXPECT_TRUE(Shown(c_->CheckNet));
    EXPECT_EQ(Count(kNoNet), 1);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_FLOAT_EQ(c_->player_stamina, stamina);
    EXPECT_FALSE(keys::AdHealth.Exists());
    EXPECT_EQ(sdk().rewarded().showsRequested(), 0);
    panel->SetActive(false);
  }
}

TEST_F(Revive, ClosingTheOfferLosesInPersonOrPausesTheBall) {
  for (bool ball : {false, true}) {
    SCOPED_TRACE(ball ? "robot ball" : "in person");
    Build();
    // A negative balance must reach getting_score unchanged and must not keep the gem button from
    // being enabled.
    keys::score.Set(-8);
    Die();
    C::robot_ball = ball;
    Pause_functionality::pause = false;
    c_->cross_health();
    EXPECT_FALSE(Shown(c_->health_reward_panel));
    EXPECT_TRUE(Shown(c_->lose_panel));
    EXPECT_EQ(timeScale(), 1.0f);
    // With the ball active the game is paused and the body left alone; in person the body goes
    // limp and there is no pause.
    EXPECT_EQ(Pause_functionality::pause, ball);
    EXPECT_EQ(ragdoll_->state == RagdollState::ragdolled, !ball);
    EXPECT_EQ(c_->getting_score, -8);
    EXPECT_EQ(c_->money_revive_deduction_text->text, "-5 gems");
    EXPECT_TRUE(c_->retrieve_money_btn->interactable());
    // Static flags outlive the destroyed player, so they are reset by hand before the next round.
    C::robot_ball = false;
    Pause_functionality::pause = false;
    world().DestroyImmediate(go_);
  }
}

// ---------------------------------------------------------------- the lose panel

TEST_F(Revive, TheGemReviveChargesFiveGemsAndGetsThePlayerUpWhereItLies) {
  // The price is five gems: four changes nothing, five leaves zero and twelve leaves seven. Money
  // stays at 300 in every case, because this revive is paid in gems only.
  const struct {
    int32_t gems;
    bool revives;
  } cases[] = {{4, false}, {5, true}, {12, true}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.gems);
    Build();
    keys::score.Set(300);
    keys::Gems.Set(k.gems);
    Die();
    c_->cross_health();
    // Given a target so that the test can see the camera let go of the player while it gets up and
    // take it back afterwards.
    rig_->m_Target = &go_->transform();
    c_->Retrieve_with_money();
    EXPECT_EQ(keys::score.Get(), 300);
    EXPECT_EQ(keys::Gems.Get(), k.revives ? k.gems - 5 : k.gems);
    EXPECT_EQ(C::retrieve_now, k.revives);
    EXPECT_FLOAT_EQ(c_->player_health, k.revives ? 100.0f : -10.0f);
    EXPECT_EQ(ragdoll_->state == RagdollState::ragdolled, !k.revives);
    EXPECT_EQ(static_cast<bool>(rig_->m_Target), !k.revives);
    // Health is full at once, but the panel stays until the player is up; the same checks after
    // 2.1 seconds see it gone and retrieve_now cleared.
    EXPECT_TRUE(Shown(c_->lose_panel));
    if (k.revives) {
      EXPECT_EQ(c_->Total_gems->text, std::to_string(k.gems - 5));
    }

    world().Seconds(2.1);
    EXPECT_EQ(Shown(c_->lose_panel), !k.revives);
    EXPECT_FALSE(C::retrieve_now);
    EXPECT_EQ(rig_->m_Target.get(), &go_->transform());
    world().DestroyImmediate(go_);
  }
}

TEST_F(Revive, TheLosePanelAdvertRevivesThroughThePendingFlagOnlyWhenEarned) {
  for (auto outcome : {platform::AdOutcome::Earned, platform::AdOutcome::Closed}) {
    const bool earned = outcome == platform::AdOutcome::Earned;
    SCOPED_TRACE(earned ? "earned" : "closed");
    sdk().SetOutcome(outcome);
    Build();
    // The new request must overwrite this 500 with zero. If it stayed, the earned advert would
    // also pay money and the score of 10 would change.
    keys::Reward.Set(500);  // left by an earlier offer
    keys::score.Set(10);
    go_->transform().set_position({-6.0f, 0.1f, 2.0f});
    Die();
    c_->cross_health();
    world().Seconds(0.2);
    c_->Retrieve_With_Rewarded_video();
    ExpectRequest(1, 0);
    EXPECT_FLOAT_EQ(keys::PlayerX.Get(), -6.0f);
    go_->transform().set_position({0.0f, -3.0f, 0.0f});
    world().Seconds(0.5);
    EXPECT_EQ(keys::score.Get(), 10);
    EXPECT_FALSE(keys::Health.Exists());
    EXPECT_EQ(Shown(c_->lose_panel), !earned);
    EXPECT_FLOAT_EQ(c_->player_health, earned ? 100.0f : -10.0f);
    // An earned advert puts the player back at the place stored on the press; a closed one leaves
    // the body where it was moved.
    const engine::Vector3 expected =
        earned ? engine::Vector3{-6.0f, 0.1f, 2.0f} : engine::Vector3{0.0f, -3.0f, 0.0f};
    EXPECT_EQ(go_->transform().position(), expected);
    world().DestroyImmediate(go_);
    keys::AdHealth.Delete();
  }
}

TEST_F(Revive, TheLosePanelAdvertDoesNothingWithoutAnAdvert) {
  sdk().SetFill(platform::AdFill::NoFill);
  Build();
  Die();
  c_->cross_health();
  c_->Retrieve_With_Rewarded_video();
  world().Seconds(0.5);
  EXPECT_TRUE(Shown(c_->lose_panel));
  EXPECT_FALSE(keys::AdHealth.Exists());
  // The notice is for a missing connection only. Here the network is up and there is just no
  // advert, so it stays hidden.
  EXPECT_FALSE(Shown(c_->CheckNet));
}

TEST_F(Revive, AfterAReviveAdvertALaterCashAdvertPaysOnlyItsCash) {
  Build();
  keys::score.Set(0);
  Die();
  c_->watch_reward_health();
  world().Seconds(0.5);
  ASSERT_FLOAT_EQ(c_->player_health, 100.0f);
  ASSERT_TRUE(sdk().IsRewardedReady());  // the SDK loads the next one itself

  // Kept below the maximum so that a second, unwanted revive would show as a jump back to 100.
  c_->player_health = 40.0f;
  // Each request sets all six amounts. The zeros here replace anything the revive left, so only
  // the 150 in cash is paid.
  AdsController::Request_reward(150, 0, 0, 0, 0, 0);  // the main menu's free cash
  AdsController::Instance().ShowRewardedAds();
  world().Seconds(0.5);
  EXPECT_EQ(keys::score.Get(), 150);
  EXPECT_FLOAT_EQ(c_->player_health, 40.0f);
  EXPECT_FALSE(keys::Health.Exists());
}

TEST_F(Revive, LeavingTheCityRequestsNothing) {
  Build();
  keys::score.Set(70);
  keys::Gems.Set(3);
  // All six amounts are non-zero, so a single one left in place by menu would show in the keys
  // below or in the balances.
  AdsController::Request_reward(500, 10, 1, 1, 1, 1);  // what earlier offers left
  c_->menu();
  ExpectRequest(0, 0);
  world().Seconds(0.5);
  EXPECT_EQ(keys::score.Get(), 70);
  EXPECT_EQ(keys::Gems.Get(), 3);
  for (const Int_key* k : {&keys::Health, &keys::Stamina, &keys::QA, &keys::Time})
    EXPECT_FALSE(k->Exists()) << k->name;
}

// ---------------------------------------------------------------- the stamina offer

TEST_F(Revive, StaminaOfferOutcomes) {
  // Each row starts from -1 with a maximum of 90. The advert and the gem purchase add 90 for 89,
  // closing adds a thirtieth, 3, for 2, and too few gems leaves -1.
  const struct {
    const char* name;
    void (*button)(C&);
    bool gem_button;
    int32_t gems;
    float stamina;  // from -1 with a maximum of 90
    int32_t gems_after;
    bool closed;
  } cases[] = {
      {"advert earned: the flag gives back the maximum", [](C& c) { c.watch_reward_stamina(); },
       false, 0, 89.0f, 0, true},
      {"close: a thirtieth", [](C& c) { c.cross_stamina(); }, false, 0, 2.0f, 0, true},
      {"gems: the maximum for five", [](C& c) { c.FillStaminawith_gems(); }, true, 6, 89.0f, 1,
       true},
      {"four gems: nothing", [](C& c) { c.FillStaminawith_gems(); }, true, 4, -1.0f, 4, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    Build();
    keys::Gems.Set(k.gems);
    c_->player_stamina = -1.0f;
    // With stamina already below zero this call opens the offer and takes nothing more, so the
    // amounts in the table count from exactly -1.
    c_->player_stamina_functionality(0.18f);
    ASSERT_TRUE(Shown(c_->stamina_reward_panel));
    const bool gems =
        std::string(k.name).starts_with("gems") || std::string(k.name).starts_with("four");
    Pause_functionality::pause = true;
    // The two gem rows start with time stopped. A purchase sets it running, while a refused one
    // leaves it stopped. Neither touches the pause flag, which the other two buttons clear.
    world().time.timeScale = gems ? 0.0f : 1.0f;
    k.button(*c_);
    EXPECT_EQ(Shown(c_->stamina_reward_panel), !k.closed);
    EXPECT_EQ(Pause_functionality::pause, gems);
    EXPECT_EQ(timeScale(), gems && !k.closed ? 0.0f : 1.0f);
    // Set back to normal before waiting, so that the advert can finish and its pending flag can be
    // used.
    world().time.timeScale = 1.0f;
    Pause_functionality::pause = false;
    world().Seconds(0.5);
    EXPECT_FLOAT_EQ(c_->player_stamina, k.stamina);
    EXPECT_EQ(keys::Gems.Get(), k.gems_after);
    EXPECT_FALSE(keys::Stamina.Exists());
    world().DestroyImmediate(go_);
  }
}

TEST_F(Revive, WithoutAnAdvertTheStaminaOfferGivesBackAThirdAtOnce) {
  sdk().SetFill(platform::AdFill::NoFill);
  Build();
  c_->player_stamina = -1.0f;
  c_->player_stamina_functionality(0.18f);
  ASSERT_TRUE(Shown(c_->stamina_reward_panel));
  Pause_functionality::pause = true;
  c_->watch_reward_stamina();
  // A third of 90 is 30, and -1 plus 30 is 29. It arrives within the press, with no pending flag
  // and no frame in between.
  EXPECT_FLOAT_EQ(c_->player_stamina, 29.0f);
  EXPECT_FALSE(Shown(c_->stamina_reward_panel));
  EXPECT_FALSE(Pause_functionality::pause);
  EXPECT_EQ(sdk().rewarded().showsRequested(), 0);
  EXPECT_FALSE(keys::AdStamina.Exists());
}

// ---------------------------------------------------------------- upgrades

TEST_F(Revive, UpgradesChargeRaiseTheMaximumAndDoubleThePrice) {
  struct Row {
    const char* name;
    void (*buy)(C&);
    int32_t money, price;
    bool bought;
    int32_t maximum_after, price_after;
  };
  // A price of 200 paid from 1000 leaves 800, lifts the maximum from 100 to 120 and doubles the
  // price to 400. Owning exactly the price is enough. Twice 2000000000 does not fit in 32 bits, so
  // the new price stops at 2147483647.
  const Row health[] = {
      {"price 200", [](C& c) { c.health_increment_functionality(); }, 1000, 200, true, 120, 400},
      {"exactly the price", [](C& c) { c.health_increment_functionality(); }, 200, 200, true, 120,
       400},
      {"one short", [](C& c) { c.health_increment_functionality(); }, 199, 200, false, 100, 200},
      {"the price saturates", [](C& c) { c.health_increment_functionality(); }, 2147483647,
       2000000000, true, 120, 2147483647},
  };
  for (const Row& k : health) {
    SCOPED_TRACE(k.name);
    Build([&](C& c) { c.buy_price_health_storething = k.price; });
    keys::score.Set(k.money);
    // Brings health to 70 and the bar to 0.7 first, so a purchase is seen to fill health to the
    // new maximum while the bar keeps its old value.
    c_->player_health_functionality(30.0f);
    k.buy(*c_);
    EXPECT_EQ(keys::score.Get(), k.bought ? k.money - k.price : k.money);
    EXPECT_EQ(c_->total_score_gameplay->text, "$" + std::to_string(keys::score.Get()));
    EXPECT_EQ(c_->default_saved_health, k.maximum_after);
    EXPECT_FLOAT_EQ(c_->player_health, k.bought ? static_cast<float>(k.maximum_after) : 70.0f);
    EXPECT_EQ(c_->buy_price_health_storething, k.price_after);
    if (k.bought) {
      EXPECT_EQ(keys::health.Get(), k.maximum_after);
      EXPECT_EQ(keys::health_inc_price.Get(), k.price_after);
      EXPECT_EQ(c_->total_health_text_show->text, std::to_string(k.maximum_after) + "%");
      EXPECT_EQ(c_->show_price_btn_health_text->text, std::to_string(k.price_after));
      EXPECT_FLOAT_EQ(c_->player_health_bar->fillAmount(), 0.7f);  // redrawn only by damage
    } else {
      EXPECT_FALSE(keys::health.Exists());
    }
    world().DestroyImmediate(go_);
    // Otherwise the next Build would start from the stored maximum and price instead of the scene
    // values.
    for (const Int_key* key : {&keys::health, &keys::health_inc_price}) key->Delete();
  }

  // The stamina upgrade, twice: the second purchase pays the doubled price read back at start.
  Build();
  keys::score.Set(1000);
  c_->stamina_increment_functionality();
  // Replacing the player makes the second one read the raised values from the store, as a new
  // session would.
  world().DestroyImmediate(go_);
  Build();
  EXPECT_EQ(c_->buy_price_stamina_storething, 600);
  EXPECT_EQ(c_->default_saved_stamina, 105);
  c_->stamina_increment_functionality();
  // The first purchase took 300 of 1000 and the second 600, which leaves 100, while the maximum
  // went from 90 to 105 to 120.
  EXPECT_EQ(keys::score.Get(), 100);
  EXPECT_EQ(c_->default_saved_stamina, 120);
  EXPECT_FLOAT_EQ(c_->player_stamina, 120.0f);
  EXPECT_EQ(keys::stamina.Get(), 120);
  EXPECT_EQ(keys::stamina_inc_price.Get(), 1200);
  EXPECT_EQ(c_->show_price_btn_stamina_text->text, "1200");
  EXPECT_EQ(c_->total_stamina_text_show->text, "120%");
}

// ---------------------------------------------------------------- money pickups

TEST_F(Revive, PickupsWithinASecondShowOnePopUpEachWithTheLatestAmount) {
  Build();
  keys::score.Set(0);
  auto pickup = [&](const char* name) {
    engine::GameObject* money = Make(name);
    money->set_tag("Money");
    return money->AddComponent<engine::SphereCollider>();
  };
  c_->how_much_person_can_pay = 50;
  engine::SphereCollider* first = pickup("First");
  c_->OnTriggerEnter(*first);
  c_->OnTriggerEnter(*first);  // the same pickup reported by a second collider
  EXPECT_EQ(keys::score.Get(), 50);
  world().Seconds(0.5);
  c_->how_much_person_can_pay = 70;  // a later death's drop
  c_->OnTriggerEnter(*pickup("Second"));
  EXPECT_EQ(keys::score.Get(), 120);
  EXPECT_EQ(c_->total_score_gameplay->text, "$120");

  std::vector<std::string> shown;
  // Each pop-up keeps the amount from the moment of its own pickup, so raising
  // how_much_person_can_pay to 70 does not rewrite the earlier one.
  for (const auto& t : c_->money_informer_text)
    if (t->activeSelf()) shown.push_back(t->GetComponent<engine::Text>()->text);
  EXPECT_EQ(shown, (std::vector<std::string>{"+50$", "+70$"}));
  EXPECT_EQ(world().FindAnyNamed("First"), nullptr);

  // A pop-up lasts about a second, counted from its own pickup. Now the first is 1.1 seconds old
  // and hidden, while the second is 0.6 old and still shown; half a second later it is gone too.
  world().Seconds(0.6);
  EXPECT_FALSE(c_->money_informer_text[0]->activeSelf());
  EXPECT_TRUE(c_->money_informer_text[1]->activeSelf());
  world().Seconds(0.5);
  EXPECT_FALSE(c_->money_informer_text[1]->activeSelf());

  // More pickups than pop-ups: each still pays; the extra one shows nothing.
  for (const char* name : {"A", "B", "C", "D"}) c_->OnTriggerEnter(*pickup(name));
  // Four pickups at 70 add 280 to 120. Payment does not depend on a free slot, and the three slots
  // limit only what is shown.
  EXPECT_EQ(keys::score.Get(), 400);
  int active = 0;
  for (const auto& t : c_->money_informer_text) active += t->activeSelf();
  EXPECT_EQ(active, 3);
}

}  // namespace
