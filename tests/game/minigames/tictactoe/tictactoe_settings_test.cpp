// The settings panel beside the board: its switches, the result and the win counts, folding
// for a game and unfolding after it, and the start button's blink.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "game/minigames/tictactoe/tictactoe_fixture.h"
#include "game/minigames/tictactoe/tictactoe_settings.h"

namespace tictactoe_test {
namespace {

class Settings : public BoardFixture {
 protected:
  TicTacToeSettings* s_ = nullptr;
  engine::GameObject* screen_ = nullptr;

  template <class T>
  T* Widget(const char* name, engine::Transform* parent) {
    engine::GameObject* go = world_.CreateGameObject(name);
    go->transform().SetParent(parent, false);
    return go->AddComponent<T>();
  }

  void SetUp() override {
    BoardFixture::SetUp();
    c_->onGameOverDelegate = nullptr;  // the panel sets its own at start-up
    screen_ = world_.CreateGameObject("Screen");
    board_->transform().SetParent(&screen_->transform(), false);
    engine::GameObject* panel = world_.CreateGameObject("Settings");
    panel->transform().SetParent(&screen_->transform(), false);
    engine::Transform* p = &panel->transform();
    engine::GameObject* ai = world_.CreateGameObject("AiSettings");
    ai->transform().SetParent(p, false);
    s_ = panel->AddComponent<TicTacToeSettings>();
    s_->ticTacToeController = c_;
    s_->settingsPanel = p;
    s_->settingsAiPanel = ai;
    s_->p1WinsText = Widget<engine::Text>("P1Wins", p);
    s_->p2WinsText = Widget<engine::Text>("P2Wins", p);
    s_->p1AiToggle = Widget<engine::Toggle>("P1Ai", p);
    s_->p2AiToggle = Widget<engine::Toggle>("P2Ai", p);
    s_->speedSlider = Widget<engine::Slider>("Speed", &ai->transform());
    s_->speedSliderText = Widget<engine::Text>("SpeedText", &ai->transform());
    s_->gameOverText = Widget<engine::Text>("GameOver", p);
    s_->startButton = Widget<engine::Button>("Start", p);
    s_->hideButton = Widget<engine::Button>("Hide", p);
    s_->showButton = Widget<engine::Button>("Show", p);
    s_->showButton->gameObject().SetActive(false);
    world_.Frames(1);  // start-up: the result callback, the blink
  }

  float ScaleX() { return s_->settingsPanel->localScale().x; }
};

// The computer toggles set the board's players and show the computer settings while either is
// on; the other switches set the board's shortcuts and visualisation, the latter showing the
// speed slider and its label.
TEST_F(Settings, SwitchesSetTheBoardAndShowWhatApplies) {
  struct Case {
    bool p1, p2, panel;
  } cases[] = {{false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}};
  for (const Case& k : cases) {
    s_->OnP1AiToggled(k.p1);
    s_->OnP2AiToggled(k.p2);
    EXPECT_EQ(c_->p1Ai, k.p1);
    EXPECT_EQ(c_->p2Ai, k.p2);
    EXPECT_EQ(s_->settingsAiPanel->activeSelf(), k.panel) << k.p1 << k.p2;
  }
  for (bool on : {false, true}) {
    s_->OnShortcutsToggled(on);
    EXPECT_EQ(c_->useShortcuts, on);
    s_->OnVisualizeToggled(on);
    EXPECT_EQ(c_->visualizeAI, on);
    EXPECT_EQ(s_->speedSlider->gameObject().activeSelf(), on);
    EXPECT_EQ(s_->speedSliderText->gameObject().activeSelf(), on);
  }
}

// The slider's value is the step duration as it is; its label rounds to two decimals.
TEST_F(Settings, TheSpeedSliderSetsTheStepDuration) {
  struct Case {
    float value;
    const char* label;
  } cases[] = {{0.333f, "Step Duration: 0.33s"},
               {1.0f, "Step Duration: 1s"},
               {0.5f, "Step Duration: 0.5s"},
               {0.256f, "Step Duration: 0.26s"},
               {0.0f, "Step Duration: 0s"}};
  for (const Case& k : cases) {
    s_->OnSpeedChanged(k.value);
    EXPECT_EQ(c_->algorithmStepDuration, k.value);
    EXPECT_EQ(s_->speedSliderText->text, k.label);
  }
}

// Each result's text, and the win counts: a draw leaves both as they were.
TEST_F(Settings, TheResultShowsAndCountsTheWinner) {
  struct Case {
    int32_t win;
    const char* text;
    int32_t p1, p2;
  } cases[] = {{-1, "DRAW", 0, 0},
               {0, "PLAYER 1 WINS", 1, 0},
               {1, "PLAYER 2 WINS", 1, 1},
               {0, "PLAYER 1 WINS", 2, 1},
               {-1, "DRAW", 2, 1}};
  for (const Case& k : cases) {
    s_->OnGameOver(k.win);
    EXPECT_EQ(s_->gameOverText->text, k.text);
    EXPECT_EQ(s_->p1Score, k.p1);
    EXPECT_EQ(s_->p2Score, k.p2);
  }
  EXPECT_EQ(s_->p1WinsText->text, "wins 2");
  EXPECT_EQ(s_->p2WinsText->text, "wins 1");
}

// A game from the start button: the button stops taking taps and the panel folds at its speed,
// the fold button disabled and the unfold button shown at the end; the board's game runs. Its
// end unfolds the panel, re-enables the start button and blinks it for 2.3 s with the result
// shown, then the colour goes dark and the result is cleared.
TEST_F(Settings, StartFoldsThePanelAndTheEndUnfoldsItWithTheResult) {
  c_->p1Ai = c_->p2Ai = false;
  world_.Frames(150);  // the start-up blink is over
  ASSERT_FALSE(s_->blinking());
  s_->OnStartClicked();
  EXPECT_FALSE(c_->isGameOver);
  EXPECT_FALSE(s_->startButton->interactable());
  EXPECT_FALSE(s_->hideButton->interactable());
  world_.Frames(30);
  EXPECT_NEAR(ScaleX(), 1.0f - 31.0f / 60, 0.02f) << "one scale unit a second";
  world_.Frames(30);
  EXPECT_FLOAT_EQ(ScaleX(), 0.1f);
  EXPECT_TRUE(s_->showButton->gameObject().activeSelf());
  EXPECT_FALSE(s_->folding());

  c_->turn = true;
  for (int f : {0, 3, 1, 4, 2}) ASSERT_TRUE(Tap(f));  // X: 0 1 2
  EXPECT_EQ(s_->gameOverText->text, "PLAYER 1 WINS");
  EXPECT_EQ(s_->p1WinsText->text, "wins 1");
  EXPECT_TRUE(s_->startButton->interactable());
  EXPECT_FALSE(s_->showButton->gameObject().activeSelf());
  EXPECT_TRUE(s_->unfolding());
  world_.Frames(60);
  EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
  EXPECT_TRUE(s_->hideButton->interactable());

  // The blink: brightness |sin(counter * 4)| / 2 at hue 0.35, full saturation.
  const engine::Color now = s_->startButton->colors.normalColor;
  EXPECT_GT(now.g, now.r);
  EXPECT_LE(std::max({now.r, now.g, now.b}), 0.5f + 1e-5f);
  EXPECT_TRUE(s_->blinking());
  world_.Frames(80);
  EXPECT_FALSE(s_->blinking());
  EXPECT_EQ(s_->gameOverText->text, "");
  EXPECT_EQ(s_->startButton->colors.normalColor, (engine::Color{0, 0, 0, 1}));
}

// The fold and unfold buttons stop whichever is running and start the other.
TEST_F(Settings, FoldAndUnfoldInterruptEachOther) {
  s_->OnHideClicked();
  world_.Frames(20);
  const float half = ScaleX();
  EXPECT_LT(half, 1.0f);
  s_->OnShowClicked();
  EXPECT_FALSE(s_->folding());
  EXPECT_TRUE(s_->unfolding());
  world_.Frames(2);
  EXPECT_GT(ScaleX(), half);
  world_.Frames(40);
  EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
  EXPECT_FALSE(s_->unfolding());
}

// Computer against computer from the start button: the game is over within the tap, a draw.
TEST_F(Settings, ComputerAgainstComputerEndsInADrawAtOnce) {
  s_->OnP1AiToggled(true);
  s_->OnP2AiToggled(true);
  s_->OnStartClicked();
  EXPECT_TRUE(c_->isGameOver);
  EXPECT_EQ(s_->gameOverText->text, "DRAW");
  EXPECT_TRUE(s_->startButton->interactable());
  EXPECT_EQ(s_->p1Score + s_->p2Score, 0);
}

// The screen switched off in the middle of a fold or a blink: each is finished at once, so the
// panel comes back with a usable fold button and no stale result.
TEST_F(Settings, SwitchingTheScreenOffFinishesTheAnimations) {
  s_->OnHideClicked();
  world_.Frames(30);
  s_->OnGameOver(0);  // unfolding and blinking
  world_.Frames(10);
  ASSERT_TRUE(s_->unfolding());
  ASSERT_TRUE(s_->blinking());
  screen_->SetActive(false);
  EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
  EXPECT_TRUE(s_->hideButton->interactable());
  EXPECT_EQ(s_->gameOverText->text, "");
  screen_->SetActive(true);
  EXPECT_FALSE(s_->unfolding());
  EXPECT_FALSE(s_->blinking());

  s_->OnHideClicked();
  world_.Frames(10);
  screen_->SetActive(false);
  EXPECT_FLOAT_EQ(ScaleX(), 0.1f);
  EXPECT_TRUE(s_->showButton->gameObject().activeSelf());
}

TEST(SettingsColour, HsvGivesTheBlinkGreen) {
  const engine::Color c = TicTacToeSettings::ColorFromHsv(0.35f, 1.0f, 0.5f);
  EXPECT_NEAR(c.r, 0.0f, 1e-5f);
  EXPECT_NEAR(c.g, 0.5f, 1e-5f);
  EXPECT_NEAR(c.b, 0.05f, 1e-4f);
  EXPECT_EQ(TicTacToeSettings::ColorFromHsv(0.35f, 1.0f, 0.0f), (engine::Color{0, 0, 0, 1}));
}

}  // namespace
}  // namespace tictactoe_test
