/*
 * Plays rounds against the game controller and checks question order, pay, lives, time limits,
 * adverts and the ways a round can end. Build makes the scene, Start begins a round with a given
 * list, and Answer or ChooseAnswer acts as the player while Run lets the countdowns and pauses
 * pass. Money, high scores and asked-question flags go through the saved preferences, so several
 * tests write these first or read them afterwards. The durations given to Run are chosen to land
 * just past a particular countdown or pause.
 */
#include "game/minigames/quiz/vnk_game_controller.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "controller_fixture.h"
#include "game/minigames/quiz/quiz_widgets.h"
#include "game/progress/progress_keys.h"

namespace {

using quiz_test::Make;
using quiz_test::Question;
namespace keys = progress_keys;

class QuizRound : public quiz_test::ControllerFixture {
 protected:
  void SetUp() override {
    ControllerFixture::SetUp();
    Build();
  }
};

TEST_F(QuizRound, QuestionsComeByLevelAndTwoRightAnswersMoveUpALevel) {
  // The list is sorted by bonus, with equal ones kept in order. 100a and 100b answered right open
  // the 200 level, so 100c is skipped; 200a and 200b then open the 300 level.
  Start({Make("300a", 300), Make("100a", 100), Make("200a", 200), Make("100b", 100),
         Make("200b", 200), Make("100c", 100)});
  std::vector<std::string> asked{Shown()};
  for (int k = 0; k < 4; ++k) {
    Answer(true);
    asked.push_back(Shown());
  }
  EXPECT_EQ(asked, (std::vector<std::string>{"100a", "100b", "200a", "200b", "300a"}))
      << "100c is passed over once its level is done";
  EXPECT_EQ(q_->corrected, 4);
  EXPECT_EQ(q_->players[0].scoreCount, 100 + 100 + 200 + 200);
  // The fifth right answer leaves no question, and that ends the round in victory even though the
  // 300 level had only one right answer.
  Answer(true);
  EXPECT_TRUE(VictoryShown()) << "past the end of the list";
}

// Starting from 1000, the first wrong answer takes 100 and halves the bonus to 50. The second
// takes 50, leaving 850 and a bonus of 25, and costs one of the three lives. The right answer at
// the end adds that 25, giving 875.
TEST_F(QuizRound, AWrongAnswerCostsItsBonusHalvesItAndTheSecondCostsALife) {
  SetMoney(1000);
  Start({Make("Q", 100)});
  q_->ChooseAnswer(1);
  EXPECT_EQ(Money(), 900);
  EXPECT_EQ(money_text_->text, "-100$");
  EXPECT_FLOAT_EQ(q_->bonus, 50);
  EXPECT_FLOAT_EQ(Lives(), 3);
  // A wrong answer's button is switched off, so the same mistake cannot be charged twice.
  EXPECT_FALSE(q_->answerObjects[1]->gameObject().GetComponent<engine::Button>()->interactable());
  q_->ChooseAnswer(2);
  EXPECT_EQ(Money(), 850);
  EXPECT_FLOAT_EQ(Lives(), 2);
  EXPECT_TRUE(q_->askingQuestion) << "the question stays on screen";
  EXPECT_TRUE(q_->Blocker->activeSelf());
  Run(2.1);
  EXPECT_TRUE(GameOverShown()) << "two seconds after a wrong answer";
  EXPECT_FALSE(q_->Blocker->activeSelf());
  q_->ChooseAnswer(0);
  EXPECT_EQ(Money(), 875) << "a right answer pays the bonus halved twice";
  EXPECT_EQ(money_text_->text, "+25$");
}

TEST_F(QuizRound, AFollowUpWaitsForATapOnTheQuestion) {
  Question first = Make("first", 100);
  first.followup = "Because it is.";
  Start({first, Make("second", 100)});
  q_->ChooseAnswer(0);
  Run(1.0);
  EXPECT_EQ(Shown(), "Because it is.");
  // The question object carries the tap. Its listener must be gone after one use, or a later tap
  // on an ordinary question would move the quiz on.
  auto* tap = q_->questionObject->gameObject().GetComponent<engine::Button>();
  ASSERT_NE(tap, nullptr) << "added for the follow-up";
  ASSERT_TRUE(tap->Click());
  Run(1.0);
  EXPECT_EQ(Shown(), "second");
  EXPECT_EQ(tap->onClick.listenerCount(), 0u);
}

TEST_F(QuizRound, AfterAWrongAnswerOrATimeOutTheSameQuestionComesAgain) {
  Start({Make("first", 100, 1.0f), Make("second", 100, 1.0f)});
  q_->ChooseAnswer(1);
  // Asking again after a wrong answer must not advance the list, so the first question stays.
  q_->askQuestion();  // the scene may ask for the next question itself
  Run(0.1);
  EXPECT_EQ(Shown(), "first");
  // The question allows 1 s. The rest of the 1.8 s covers the pause after the time-out, so the
  // question is back with its timer running.
  Run(1.8);  // no answer: the countdown runs out
  EXPECT_FLOAT_EQ(Lives(), 2);
  EXPECT_EQ(q_->timeup, "Over");
  EXPECT_EQ(Shown(), "first");
  EXPECT_TRUE(q_->timerRunning) << "asked again";
}

TEST_F(QuizRound, TimeOutsRunTheLivesOutAndShowTheGameOverPanel) {
  Start({Make("slow", 100, 1.0f)});
  // Each pass lasts long enough for one time-out on a one-second question and costs one life, so
  // the three lives are gone after the third. The panel must not appear before then.
  for (int k = 0; k < 3; ++k) {
    EXPECT_FALSE(GameOverShown()) << k;
    Run(1.7);
  }
  EXPECT_FLOAT_EQ(Lives(), 0);
  EXPECT_TRUE(GameOverShown());
  EXPECT_EQ(Shown(), "slow");
}

TEST_F(QuizRound, AnEarnedAdvertGivesAnotherChanceOnce) {
  world_.Service<platform::PlatformService>().ads().SetShowSeconds(0.1);
  AdsController::Instance().Attach(world_).InitializeAds();
  Start({Make("Q", 100, 1.0f)});
  // The same three time-outs as three passes of 1.7 s, which brings the lives to 0 before the
  // advert is requested.
  Run(3 * 1.7);
  ASSERT_TRUE(GameOverShown());
  ASSERT_FLOAT_EQ(Lives(), 0);
  q_->timerRunning = false;  // held while the advert plays, so no further time-out comes
  q_->anotherChance();
  Run(0.5);
  EXPECT_FLOAT_EQ(Lives(), 3);
  EXPECT_FALSE(GameOverShown());
  // The request for another chance is kept as a saved flag and removed once the reward arrives. If
  // it stayed, the next rewarded advert, whatever it was for, would refill the lives.
  EXPECT_FALSE(Save_Playerpref::Has_key(keys::QA.name)) << "the flag is taken";
  // A later advert for something else does not give another one.
  q_->players[0].lives = 1;
  AdsController::Request_reward(100, 0, 0, 0, 0, 0);
  AdsController::Instance().ShowRewardedAds();
  Run(0.5);
  EXPECT_FLOAT_EQ(Lives(), 1);
}

TEST_F(QuizRound, PayStopsAtTheLimitsOfTheBalance) {
  struct Case {
    int32_t money;
    bool right;
    int32_t want;
  } cases[] = {
      {std::numeric_limits<int32_t>::max() - 10, true, std::numeric_limits<int32_t>::max()},
      {std::numeric_limits<int32_t>::min() + 10, false, std::numeric_limits<int32_t>::min()},
      {-40, false, -140}};
  Start({Make("Q", 100)});
  for (const Case& c : cases) {
    SetMoney(c.money);
    // A wrong answer halves the bonus, so every case puts it back to 100 and reopens the question
    // before answering.
    q_->bonus = 100;
    q_->askingQuestion = true;
    q_->ChooseAnswer(c.right ? 0 : 1);
    EXPECT_EQ(Money(), c.want);
  }
}

TEST_F(QuizRound, AWholeRoundCountdownEndsTheGameAndKeepsOnlyABetterHighScore) {
  struct Case {
    float stored;
    float want;
  } cases[] = {{500, 500}, {50, 100}};
  // The high score is stored per scene, so the key is built from the active scene's name just as
  // the round is about to use it.
  const std::string key = keys::Quiz_high_score_key(world_.scenes().GetActiveScene().name);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    world_.Service<platform::PlatformService>();
    Save_Playerpref::Save_float(key, c.stored);
    q_->highScore = c.stored;
    q_->globalTime = 3.0f;
    q_->players[0].score = q_->players[0].scoreCount = 0;
    // The first case ends with the quiz closed, so its root has to be switched on again before the
    // second round can run.
    root_->SetActive(true);
    if (c.stored == 500) {
      Start({Make("Q1", 100), Make("Q2", 100)});
    } else {
      q_->StartCoroutine(q_->StartGame());
      Run(0.1);
    }
    Answer(true);
    // The whole-round limit is 3 s, and 3.5 s goes past it. The single right answer scored 100,
    // which loses to a stored 500 but replaces a stored 50.
    Run(3.5);
    EXPECT_TRUE(q_->isGameOver);
    EXPECT_EQ(quiz_widgets::GetText(q_->gameOverCanvas.get(), "ScoreTexts/TextScore"),
              "BALLINGIZ 100");
    EXPECT_FLOAT_EQ(Save_Playerpref::Get_Save_float(key), c.want);
    Run(2.1);
    EXPECT_FALSE(root_->activeSelf()) << "the quiz closes";
    EXPECT_TRUE(hud_->activeSelf());
  }
}

TEST_F(QuizRound, AQuestionLimitEndsInVictoryWhenOneMoreWouldBeAsked) {
  q_->questionLimit = 2;
  q_->SetCategoryName("Cities");
  Start({Make("1", 100), Make("2", 100), Make("3", 100)});
  Answer(true);
  EXPECT_FALSE(VictoryShown());
  // The second right answer reaches the limit of 2, so the round is won although a third question
  // is still in the list.
  Answer(true);
  EXPECT_TRUE(VictoryShown());
  // Completion is saved under the category's name, and the controller then clears that name.
  EXPECT_EQ(Save_Playerpref::Get_Save_int(keys::Quiz_completed_key("Cities")), 1);
  EXPECT_TRUE(q_->currentCategory.empty());
}

TEST_F(QuizRound, AskedQuestionsAreSkippedUntilTheWholeListHasBeenAsked) {
  q_->dontRepeatQuestions = true;
  world_.Service<platform::PlatformService>();
  Save_Playerpref::Save_int(keys::Quiz_question_key("2"), 1);
  // All three questions share one level, and a level normally ends after two right answers. A
  // group of 10 keeps the round on that level until the list itself runs out.
  q_->questionsPerGroup = 10;
  Start({Make("1", 100), Make("2", 100), Make("3", 100)});
  EXPECT_EQ(Shown(), "1");
  Answer(true);
  // Question 2 was marked as asked before the round began. After 1 and 3 nothing is left, so the
  // notice appears, the saved flags are deleted and, once it has been shown, the list starts again
  // from 1.
  EXPECT_EQ(Shown(), "3") << "2 was asked in an earlier round";
  q_->ChooseAnswer(0);
  Run(1.0);
  EXPECT_EQ(Shown(), " All questions in the quiz have been asked, \nResetting questions list... ");
  EXPECT_FALSE(Save_Playerpref::Has_key(keys::Quiz_question_key("1")));
  Run(2.0);
  EXPECT_EQ(Shown(), "1");
}

TEST_F(QuizRound, VictoryNamesTheWinnerOrTheDraw) {
  struct Case {
    // Ann is the first player, yet the draw names Bob first, so tied names are not listed in
    // player order.
    float ann, bob;
    const char* text;
  } cases[] = {{30, 30, "It's a draw between Bob, and Ann, each with 30 points!"},
               {10, 40, "Bob wins with 40 points!"}};
  Start({Make("Q", 100)});
  for (const Case& c : cases) {
    q_->players.resize(2);
    q_->players[0].name = "Ann";
    q_->players[1].name = "Bob";
    q_->numberOfPlayers = 2;
    q_->players[0].score = q_->players[0].scoreCount = c.ann;
    q_->players[1].score = q_->players[1].scoreCount = c.bob;
    q_->StartCoroutine(q_->Victory(0.0f));
    Run(0.1);
    EXPECT_EQ(quiz_widgets::GetText(q_->victoryCanvas.get(), "ScoreTexts/TextResult"), c.text);
  }
}

}  // namespace
