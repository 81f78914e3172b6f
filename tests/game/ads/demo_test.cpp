/*
 * Plays the prize-wheel screen from button press to payout and checks balances, captions, effects
 * and the host's animation. The fixture builds the screen by hand around a Demo component and
 * activates it once its references are filled in. A press takes the price at once and starts the
 * wheel, and the prize is paid when the wheel comes to rest. Tests therefore check the charge
 * right after the click and the payout only after stepping the world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/anim.h"
#include "engine/ui/prize_wheel.h"
#include "engine/ui/ui.h"
#include "game/ads/demo.h"
#include "game/minigames/quiz/vnk_animate_colors.h"
#include "game/player/player_tps_controller.h"
#include "game/progress/progress_keys.h"
#include "platform/platform_service.h"
#include "platform/temp_folder.h"
#include "support/complete_player.h"
#include "support/stepped_world.h"
#include "support/world_options.h"

namespace {

// Builds a controller with three states on one layer and no parameters or transitions, so a change
// of state can only come from code that asks for that state by name.
std::unique_ptr<engine::AnimatorController> HostController() {
  engine::Status status;
  auto c = engine::AnimatorController::FromJson(engine::Value::parse(R"({"parameters": [],
      "layers": [{"name": "Base", "default": "Idle", "states": [
        {"name": "Idle"}, {"name": "Sad Idle"}, {"name": "Laughing"}]}]})"),
                                                "Host", "test", status);
  EXPECT_TRUE(status.ok()) << status.message;
  return c;
}

// The default chance suits the one-piece wheels, where the pick is certain.
engine::PrizePiece Piece(const char* label, int32_t amount, float chance = 100.0f) {
  engine::PrizePiece p;
  p.label = label;
  p.amount = amount;
  p.chance = chance;
  return p;
}

// The wheel's screen as a scene gives it: three captioned spin buttons, the wheel (one frame a
// spin), the host, the colour cycler, the effects, the floating label, the not-enough panel and
// the canvas; a player holding a rifle record.
class Wheel : public ::testing::Test {
 protected:
  platform_test::TempFolder folder_;
  support::SteppedWorld world_{game_test::InFolder(folder_.path())};
  std::unique_ptr<engine::AnimatorController> host_ = HostController();
  Player_Tps_Controller* player_ = nullptr;
  Demo* demo_ = nullptr;
  engine::Button* buttons_[3] = {};

  // Passing false for active lets components be added and wired before the object comes to life.
  engine::GameObject* Make(const char* name, engine::GameObject* parent = nullptr,
                           bool active = true) {
    engine::GameObject* go = world_.CreateGameObject(name, parent ? &parent->transform() : nullptr);
    go->SetActive(active);
    return go;
  }
  engine::Text* MakeText(const char* name, engine::GameObject* parent = nullptr) {
    return Make(name, parent)->AddComponent<engine::Text>();
  }

  void SetUp() override {
    world_.Service<platform::PlatformService>();
    // Activated only after the money text and the gun are in place, so whatever runs on activation
    // finds them.
    engine::GameObject* p = Make("Player", nullptr, false);
    player_ = support::AddCompletePlayer(*p);
    player_->total_score_gameplay = MakeText("PlayerMoney");
    Guns rifle;
    // This object's name is what the "Gun" prize must later put into gun_name_selected.
    rifle.Gun = Make("Rifle", nullptr, false);
    rifle.clip_size = 30;
    player_->guns.push_back(rifle);
    p->SetActive(true);

    // Stays inactive until the end of the set-up; activating it sooner would start Demo with empty
    // references.
    engine::GameObject* screen = Make("Screen", nullptr, false);
    demo_ = screen->AddComponent<Demo>();
    const char* names[] = {"Spin50", "Spin100", "Spin250"};
    // These arrays run in the same order as the names, so index b stands for the 50, 100 and 250
    // buttons throughout the tests.
    engine::Ref<engine::Button>* refs[] = {&demo_->uiSpinButton, &demo_->uiSpinButton1,
                                           &demo_->uiSpinButton2};
    engine::Ref<engine::Text>* captions[] = {&demo_->uiSpinButtonText, &demo_->uiSpinButtonText1,
                                             &demo_->uiSpinButtonText2};
    for (int b = 0; b < 3; ++b) {
      engine::GameObject* go = Make(names[b]);
      buttons_[b] = go->AddComponent<engine::Button>();
      *refs[b] = buttons_[b];
      *captions[b] = MakeText("Label", go);
      (*captions[b])->text = "Spin";
    }
    engine::GameObject* wheel = Make("Wheel");
    demo_->pickerWheel = wheel->AddComponent<engine::PrizeWheel>();
    // A one-frame spin keeps thousands of spins quick; the test that inspects a turning wheel sets
    // a longer duration.
    demo_->pickerWheel->spinDuration = support::kFrame;
    demo_->animateColors = wheel->AddComponent<VNKAnimateColors>();
    // Starts disabled so that a test can see a spin switch it on.
    demo_->animateColors->set_enabled(false);
    demo_->total_score_gameplay = MakeText("Money");
    demo_->Coins = MakeText("Coins");
    demo_->total_gems_gameplay = MakeText("GemBalance");
    demo_->Gems = MakeText("Gems");
    demo_->notEnough = Make("NotEnough", nullptr, false);
    engine::GameObject* host = Make("Host");
    demo_->anim = host->AddComponent<engine::Animator>();
    // Passes a raw pointer; ownership stays with host_.
    demo_->anim->set_controller(host_.get());
    demo_->coins = Make("CoinsEffect", nullptr, false);
    demo_->diamonds = Make("DiamondsEffect", nullptr, false);
    engine::GameObject* label = Make("DeductMoney");
    demo_->deductMoney = label->AddComponent<engine::Tween>();
    demo_->deductMoney->autoPlay = false;
    // Must be the label's first child, because LabelText reads it through GetChild(0).
    MakeText("Text", label);
    demo_->canvas = screen->AddComponent<engine::Canvas>();
    progress_keys::Gems.Set(7);
    screen->SetActive(true);
    world_.Frames(1);
  }

  void Pieces(std::vector<engine::PrizePiece> pieces) { demo_->pickerWheel->pieces = pieces; }
  std::string LabelText() {
    return demo_->deductMoney->transform()
        .GetChild(0)
        ->gameObject()
        .GetComponent<engine::Text>()
        ->text;
  }
  // Presses button b and lets the wheel come to rest.
  void SpinOnce(int b) {
    buttons_[b]->Click();
    // The cap of ten frames turns a wheel that never stops into a failed expectation instead of a
    // hang.
    for (int i = 0; i < 10 && demo_->pickerWheel->isSpinning(); ++i) world_.Frames(1);
  }
};

TEST_F(Wheel, PicksFollowTheChancesAndEachSpinChargesItsPriceOnce) {
  // The chances add up to 100, so they read directly as shares of 0.5, 0.3, 0 and 0.2. Each piece
  // has its own label and amount, because the figures are keyed by both, as in "Cash 20".
  Pieces({Piece("Cash", 20, 50), Piece("Gems", 5, 30), Piece("Cash", 0, 0), Piece("Cash", 60, 20)});
  const int kSpins = 3000;
  // 3000 spins at 50 need 150000, so the money lasts even if no spin wins any back.
  progress_keys::score.Set(50 * kSpins);
  int64_t expected_money = 50 * kSpins;
  for (int i = 0; i < kSpins; ++i) {
    const int32_t before = progress_keys::score.Get();
    buttons_[0]->Click();
    // Checked before a frame is stepped, when the price has been taken but the prize not yet paid.
    ASSERT_EQ(progress_keys::score.Get(), before - 50) << "spin " << i;
    world_.Frames(1);
    ASSERT_FALSE(demo_->pickerWheel->isSpinning());
    expected_money -= 50;
    const engine::PrizePiece& got = demo_->pickerWheel->pieces[demo_->pickerWheel->targetIndex()];
    // Only cash moves the money balance; gems are checked as a total at the end.
    if (got.label == std::string("Cash")) expected_money += got.amount;
  }
  EXPECT_EQ(progress_keys::score.Get(), expected_money);
  const Demo::Figures& f = demo_->figures();
  EXPECT_EQ(f.spins, kSpins);
  EXPECT_EQ(f.price_paid, 50 * kSpins);
  // Shares within four standard deviations of a fair wheel; the zero-chance piece never turns up.
  const std::map<std::string, double> want = {{"Cash 20", 0.5}, {"Gems 5", 0.3}, {"Cash 60", 0.2}};
  for (const auto& [prize, share] : want) {
    // The count is tested first because at() throws for a prize that was never drawn.
    const double got = static_cast<double>(f.prizes.count(prize) ? f.prizes.at(prize) : 0) / kSpins;
    // For a share of 0.5 the tolerance is 4 * sqrt(0.25 / 3000), about 0.037, so roughly 1391 to
    // 1609 of the 3000 spins may land on "Cash 20".
    EXPECT_NEAR(got, share, 4 * std::sqrt(share * (1 - share) / kSpins)) << prize;
  }
  EXPECT_EQ(f.prizes.count("Cash 0"), 0u);
  EXPECT_EQ(progress_keys::Gems.Get(), 7 + 5 * f.prizes.at("Gems 5"));
}

TEST_F(Wheel, TooLittleMoneyShowsNotEnoughAndChargesNothing) {
  Pieces({Piece("Cash", 20)});
  // Each balance is one short of its button's price.
  const struct {
    int button;
    int32_t balance;
  } cases[] = {{0, 49}, {1, 99}, {2, 249}};
  for (const auto& c : cases) {
    // The panel and the render mode are put back for each case, so every refused press has to
    // change them itself.
    demo_->notEnough->SetActive(false);
    demo_->canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    progress_keys::score.Set(c.balance);
    buttons_[c.button]->Click();
    world_.Frames(2);
    EXPECT_EQ(progress_keys::score.Get(), c.balance) << c.balance;
    EXPECT_TRUE(demo_->notEnough->activeSelf());
    EXPECT_EQ(demo_->canvas->renderMode, engine::RenderMode::ScreenSpaceOverlay);
    EXPECT_TRUE(buttons_[c.button]->interactable());
    EXPECT_EQ(demo_->pickerWheel->targetIndex(), -1);
  }
  EXPECT_EQ(demo_->figures().spins, 0);
}

TEST_F(Wheel, ExactlyThePriceSpinsAndLocksAllThreeButtonsUntilThePayout) {
  Pieces({Piece("Cash", 20)});
  progress_keys::score.Set(50);
  // A full second keeps the wheel turning while the locked state is inspected.
  demo_->pickerWheel->spinDuration = 1.0f;
  buttons_[0]->Click();
  EXPECT_EQ(progress_keys::score.Get(), 0);
  EXPECT_EQ(demo_->Coins->text, "$0");
  EXPECT_EQ(demo_->uiSpinButtonText->text, "Spinning");
  EXPECT_EQ(LabelText(), "-50$");
  EXPECT_TRUE(demo_->animateColors->enabled());
  EXPECT_EQ(demo_->canvas->renderMode, engine::RenderMode::ScreenSpaceCamera);
  for (engine::Button* b : buttons_) EXPECT_FALSE(b->interactable());
  // With 1000 in hand the 250 button is affordable, so only the lock can explain the refused
  // click.
  progress_keys::score.Set(1000);
  EXPECT_FALSE(buttons_[2]->Click());
  EXPECT_EQ(progress_keys::score.Get(), 1000);

  world_.Seconds(1.0);
  world_.Frames(1);
  // The price of 50 went before the balance was set to 1000, so only the prize of 20 is added.
  EXPECT_EQ(progress_keys::score.Get(), 1020);
  for (engine::Button* b : buttons_) EXPECT_TRUE(b->interactable());
  EXPECT_EQ(demo_->uiSpinButtonText->text, "Spin");
  EXPECT_FALSE(demo_->animateColors->enabled());
  EXPECT_EQ(demo_->figures().spins, 1);
}

// Each kind of prize, from a one-piece wheel: what it pays, where the host ends up, the label,
// the effect, and the rifle for "Gun".
TEST_F(Wheel, EachPrizePaysInItsCurrencyAndTheHostReactsToItsSize) {
  // The money and gems columns hold the prize without the price. The "Gun" row pays cash as well
  // as selecting the rifle: 1000 - 100 + 200 = 1100.
  const struct {
    const char* label;
    int32_t amount;
    int button;
    int32_t money, gems;  // deltas
    const char* host;
    const char* floating;
    bool rifle;
  } cases[] = {
      {"Cash", 50, 0, 50, 0, "Laughing", "+50$", false},
      {"Cash", 100, 1, 100, 0, "Sad Idle", "+100$", false},
      {"Cash", 250, 2, 250, 0, "Sad Idle", "+250$", false},
      {"Gems", 20, 2, 0, 20, "Sad Idle", "+20Gems", false},
      {"Gems", 5, 0, 0, 5, "Sad Idle", "+5Gems", false},
      {"Gun", 200, 1, 200, 0, "Sad Idle", "+200$", true},
  };
  const int32_t prices[] = {50, 100, 250};
  // Adds a cycler apart from the wheel's own disabled one; the shared instance must be set before
  // the payouts, as the last check reads isPaused through it.
  Make("SharedCycler")->AddComponent<VNKAnimateColors>();
  world_.Frames(1);
  ASSERT_TRUE(VNKAnimateColors::instance);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.label) + " " + std::to_string(c.amount));
    Pieces({Piece(c.label, c.amount)});
    // Cleared for each row, so the rifle row has to write the name and the others have to leave it
    // empty.
    player_->gun_name_selected.clear();
    demo_->coins->SetActive(false);
    demo_->diamonds->SetActive(false);
    progress_keys::score.Set(1000);
    // Gems carry over from row to row, so the expected total starts from the balance just before
    // the spin.
    const int32_t gems = progress_keys::Gems.Get();
    SpinOnce(c.button);
    world_.Frames(2);  // the host's new state takes effect at its next update
    EXPECT_EQ(progress_keys::score.Get(), 1000 - prices[c.button] + c.money);
    EXPECT_EQ(progress_keys::Gems.Get(), gems + c.gems);
    EXPECT_EQ(demo_->anim->currentState(), c.host);
    EXPECT_EQ(LabelText(), c.floating);
    EXPECT_EQ(demo_->diamonds->activeSelf(), c.gems > 0);
    EXPECT_EQ(demo_->coins->activeSelf(), c.money > 0);
    EXPECT_EQ(player_->gun_name_selected, c.rifle ? "Rifle" : "");
    if (c.gems > 0) {
      EXPECT_EQ(demo_->total_gems_gameplay->text, std::to_string(gems + c.gems));
      // This caption is filled only for the first button. The 20-gem row uses the third and
      // expects it to stay empty.
      EXPECT_EQ(demo_->Gems->text, c.button == 0 ? std::to_string(gems + c.gems) : "");
    } else {
      EXPECT_EQ(player_->total_score_gameplay->text,
                "$" + std::to_string(1000 - prices[c.button] + c.money));
    }
    // Emptied so that a later gems row cannot pass on text left by this one.
    demo_->Gems->text.clear();
    // Within two seconds both effects must be off again and the label's tween must have turned
    // back.
    world_.Seconds(2.0);
    EXPECT_FALSE(demo_->coins->activeSelf());
    EXPECT_FALSE(demo_->diamonds->activeSelf());
    EXPECT_TRUE(demo_->deductMoney->isBackwards());
  }
  EXPECT_TRUE(VNKAnimateColors::instance->isPaused);
}

// Works without a spin: 40 + 300 = 340. The player's own text is already updated when the call
// returns, while the screen's balance texts are read after a frame.
TEST_F(Wheel, AddMoneyCreditsThreeHundredAndTheScreenShowsBalances) {
  progress_keys::score.Set(40);
  demo_->AddMoney();
  EXPECT_EQ(progress_keys::score.Get(), 340);
  EXPECT_EQ(player_->total_score_gameplay->text, "$340");
  EXPECT_EQ(demo_->canvas->renderMode, engine::RenderMode::ScreenSpaceCamera);
  world_.Frames(1);
  EXPECT_EQ(demo_->total_score_gameplay->text, "$340");
  EXPECT_EQ(demo_->total_gems_gameplay->text, "7");
  demo_->CanvasModeChange();
  EXPECT_EQ(demo_->canvas->renderMode, engine::RenderMode::ScreenSpaceOverlay);
}

// A wheel with nothing to turn to takes no money.
TEST_F(Wheel, AWheelWithoutPiecesChargesNothing) {
  Pieces({});
  progress_keys::score.Set(500);
  buttons_[0]->Click();
  world_.Frames(1);
  EXPECT_EQ(progress_keys::score.Get(), 500);
  // A press that cannot spin must not leave the other buttons locked.
  EXPECT_TRUE(buttons_[1]->interactable());
}

}  // namespace
