// A round: the list taken and ordered, each question chosen and shown, answers scored, and the
// game-over and victory panels.
#include <algorithm>
#include <cmath>

#include "game/minigames/quiz/category.h"
#include "game/minigames/quiz/category_math.h"
#include "game/minigames/quiz/quiz_widgets.h"
#include "game/minigames/quiz/vnk_dynamic_xml.h"
#include "game/minigames/quiz/vnk_game_controller.h"
#include "game/progress/progress_keys.h"
#include "game/progress/save_playerpref.h"

namespace Vennick {

using namespace quiz_widgets;
namespace keys = progress_keys;

namespace {

// The mark is kept in the progress store under the question's text, so it outlasts the round, and
// two questions with the same wording share one mark.
bool Asked(const VNKGameController& c, const Types::Question& q) {
  return c.dontRepeatQuestions && Save_Playerpref::Has_key(keys::Quiz_question_key(q.question));
}

// For each position from the first, a swap with a uniformly chosen position from it to the end.
template <class T>
void Shuffle(std::vector<T>& list, engine::Random& random) {
  const int n = static_cast<int>(list.size());
  for (int i = 0; i < n; ++i) std::swap(list[i], list[random.Range(i, n)]);
}

void Tint(const engine::Ref<engine::GameObject>& tab, const engine::Color& c) {
  if (!tab) return;
  if (auto* image = tab->GetComponent<engine::Image>()) image->color = c;
}

}  // namespace

engine::Routine VNKGameController::StartGame() {
  return Begin(false);
}

engine::Routine VNKGameController::StartQuestionAgain() {
  return Begin(true);
}

// The sequence only waits; the work is done in plain functions, so that no temporary lives
// across its suspensions.
engine::Routine VNKGameController::Begin(bool again) {
  // Everything that depends on the list waits its turn: the source is asked first, the list is
  // taken after the wait, and the ordering works on the list that was taken.
  Prepare(again);
  if (const float wait = AskSource(); wait >= 0.0f) co_await engine::Wait(wait);
  TakeCategory();
  co_await engine::NextFixedStep();
  OrderQuestions();
  StartNamed(AskQuestion(), "AskQuestion");
}

void VNKGameController::Prepare(bool again) {
  // A restart ends whatever the last round still had running.
  for (const char* name : {"AskQuestion", "ResetQuestion", "RevealImage", "GameOver", "Victory"})
    StopCoroutine(name);
  isGameOver = false;
  questionCount = again ? firstQuestion - 2 : 0;
  // One before the first index, because AskQuestion steps forward before it looks: firstQuestion 1
  // gives -1 here and index 0 as the first question.
  currentQuestion = firstQuestion - 2;
  questionLimit = std::clamp(questionLimit, 0, static_cast<int32_t>(questions.size()));
  // A whole-round countdown starts full again with every round.
  if (globalTime > 0.0f) timeLeft = globalTime;
  round_started_ = true;
  ++rounds_started_;

  if (progressObject && progressTabObject) {
    // The last round's tabs go, so a long session keeps one row.
    for (const auto& tab : progress_tabs_)
      if (tab) world().Destroy(tab.get());
    progress_tabs_.clear();
    engine::Transform& row = progressObject->transform();
    // One tab for each question up to the limit. ChooseAnswer relies on the order, finding the tab
    // of question number k at index k - 1.
    for (int32_t k = 0; k < questionLimit; ++k) {
      engine::GameObject* tab = world().Instantiate(*progressTabObject, &row);
      tab->transform().set_localScale({1, 1, 1});
      tab->transform().set_localPosition({1, 1, 1});
      // The template is hidden at the end of this block, so copies made in a later round have to
      // be switched on explicitly.
      tab->SetActive(true);
      SetText(&tab->transform(), "Text", std::to_string(k + 1));
      progress_tabs_.emplace_back(tab);
    }
    // Update uses this width to slide the row along as questions are asked.
    if (auto* grid = progressObject->gameObject().GetComponent<engine::GridLayoutGroup>())
      progressTabSize = grid->cellSize.x;
    progressTabObject->SetActive(false);
  }
  if (progressTextObject) {
    questionLimitCount = 0;
    SetText(&progressTextObject->transform(), "", "0/" + std::to_string(questionLimit));
  }
}

// Asks the document source to fetch and returns how long Begin should wait. That wait runs for the
// full xmlLoadTimeout, whatever the fetch does meanwhile; a negative result makes Begin skip it.
float VNKGameController::AskSource() {
  auto* source = world().FindObjectOfType<Types::VNKDynamicXML>();
  if (!source) return -1.0f;
  dynamicXML = source;
  const std::string type = source->addressType == Types::AddressType::Online ? "Online" : "Local";
  source->gameObject().SendMessage("GetXMLFromAddress", type);
  return source->xmlLoadTimeout;
}

// A Category on this object takes precedence over a CategoryMath. With neither, the list already
// held is kept, such as one read from a document. The assignment copies the list, so later
// shuffling leaves the component's own order alone.
void VNKGameController::TakeCategory() {
  if (auto* category = GetComponent<Types::Category>()) {
    questions = category->questions;
    currentCategory = category->categoryName;
  } else if (auto* math = GetComponent<CategoryMath>()) {
    questions = math->questions;
    currentCategory = math->categoryName;
  }
}

void VNKGameController::OrderQuestions() {
  for (Question& q : questions) {
    // Values set for the whole quiz replace each question's own; an empty text or a 0 leaves the
    // question as it was.
    if (!quizFollowup.empty()) q.followup = quizFollowup;
    if (quizTime > 0.0f) q.time = quizTime;
    if (quizBonus > 0.0f) q.bonus = quizBonus;
  }
  // The shuffle has to come before the sort. The sort is stable, so questions of equal bonus keep
  // their shuffled order while the levels rise: bonuses 20, 10, 10 become 10, 10, 20 with the two
  // tens in random order.
  if (randomizeQuestions) Shuffle(questions, world().random);
  if (sortQuestions)
    std::stable_sort(questions.begin(), questions.end(),
                     [](const Question& a, const Question& b) { return a.bonus < b.bonus; });
  else
    questionsPerGroup = static_cast<int32_t>(questions.size());
  // Without sorting there are no levels to climb, so the line above makes the whole list one
  // group.
  if (questions.empty()) engine::Log::Warning("The quiz has no questions to ask");
}

void VNKGameController::ResetAskedQuestions() {
  // Forgets the marks of this list's questions; those of questions worded differently in other
  // categories remain.
  for (const Question& q : questions)
    Save_Playerpref::delete_playerpref(keys::Quiz_question_key(q.question));
  SetText(questionObject.get(), "Text",
          " All questions in the quiz have been asked, \nResetting questions list... ");
}

// Picks the next question and shows it, or starts Victory when none is left. Each pass settles on
// one candidate: the first of a higher bonus level, the same question again, or the next in the
// list. A candidate already asked sends the loop round again.
engine::Routine VNKGameController::AskQuestion() {
  for (;;) {
    // Checked on every pass, since the round can end during one of the waits below.
    if (isGameOver) co_return;
    bool used = false;
    askingQuestion = true;
    const int32_t n = static_cast<int32_t>(questions.size());
    // questionCount rises with right answers, so a level ends after questionsPerGroup of them.
    if (questionCount >= questionsPerGroup) {
      // The bonus level is done: on to the first question of a higher one.
      const float level = Current() ? Current()->bonus : -INFINITY;
      // Steps past the questions whose bonus is no higher than the level just finished. From index
      // 1 of bonuses 10, 10, 10, 20 it stops at 3. If no higher level exists it stops at n, where
      // there is no current question and Victory follows. The range test comes first in the
      // condition so that index n is not read.
      do {
        ++currentQuestion;
        if (Current() && Asked(*this, *Current())) used = true;
      } while (currentQuestion < n &&
               questions[static_cast<size_t>(currentQuestion)].bonus <= level);
      if (!animationQuestion.name.empty() && questionObject) {
        PlayOn(questionObject->gameObject(), animationQuestion);
        // Waiting half the clip lets Present change the text midway through the animation.
        co_await engine::Wait(animationQuestion.length / 2.0f);
      }
      // Starts the count for the new level; left as it was, it would make the next choice jump a
      // level again.
      questionCount = 0;
    } else if (timeup == "Over" && Current()) {
      // Asked again after a wrong answer or a time-out.
    } else {
      ++currentQuestion;
      // With repeats barred, running off the end clears the marks and starts over from index 0.
      // With repeats allowed it leaves no current question, which ends in Victory. An empty list
      // takes that second way too, as there is nothing to start over with.
      if (currentQuestion >= n && dontRepeatQuestions && n > 0) {
        ResetAskedQuestions();
        co_await engine::Wait(2.0f);
        currentQuestion = 0;
      }
      // A question marked as asked is passed over without playing the animation.
      if (Current() && Asked(*this, *Current())) {
        used = true;
      } else if (!animationQuestion.name.empty() && questionObject) {
        PlayOn(questionObject->gameObject(), animationQuestion);
        co_await engine::Wait(animationQuestion.length / 2.0f);
      }
    }
    if (!used) break;
  }
  if (!Current()) {
    StartNamed(Victory(0.0f), "Victory");
    co_return;
  }
  Present();
  if (!isGameOver && questionLimit >= 1) {
    // Counts showings, so a question put again counts again. With a limit of 5, the sixth showing
    // starts Victory.
    ++questionLimitCount;
    if (progressTextObject)
      SetText(&progressTextObject->transform(), "",
              std::to_string(questionLimitCount) + "/" + std::to_string(questionLimit));
    if (questionLimitCount > questionLimit) StartNamed(Victory(0.0f), "Victory");
  }
}

// Fills the panel from the current question and starts its clock. There must be a current
// question: AskQuestion tests for one just before calling.
void VNKGameController::Present() {
  Question& q = *Current();
  const engine::Transform* panel = questionObject.get();
  SetText(panel, "Text", q.question);
  // Marked when shown, not when answered. The repeat after a time-out still works because that
  // branch of AskQuestion does not look at the mark.
  if (dontRepeatQuestions) Save_Playerpref::Save_int(keys::Quiz_question_key(q.question), 1);
  Show(panel, "ButtonPlaySound", static_cast<bool>(q.sound));
  if (q.sound) PlayQuestionSound();

  engine::Button* button = panel ? panel->gameObject().GetComponent<engine::Button>() : nullptr;
  if (q.image && imageObject) {
    Show(videoObject, false);
    imageObject->gameObject().SetActive(true);
    if (auto* image = imageObject->gameObject().GetComponent<engine::Image>())
      image->sprite = q.image;
    if (panel && !button) button = panel->gameObject().AddComponent<engine::Button>();
    if (button) {
      // ShowResult puts SkipQuestion on this same button for the follow-up text. Clearing first
      // removes that and stops listeners piling up from question to question.
      button->onClick.RemoveAllListeners();
      button->onClick.AddListener([this] { ShowLargerImage(); });
      button->set_enabled(true);
    }
    // The normal size is noted once, before any close-up enlarges the image; noted later, it could
    // be an enlarged size. A zoom of 50 adds 100 to both width and height, and RevealImage returns
    // to the size kept here.
    if (!image_size_known_) {
      image_size_ = imageObject->sizeDelta;
      image_size_known_ = true;
    }
    if (imageCloseupZoom > 0.0f)
      imageObject->sizeDelta =
          image_size_ + engine::Vector2{imageCloseupZoom * 2, imageCloseupZoom * 2};
  } else {
    if (imageObject) imageObject->gameObject().SetActive(false);
    Show(videoObject, false);
    if (button) button->set_enabled(false);
  }
  // A whole-round countdown carries its remaining time over to the next question.
  if (globalTime <= 0.0f) timeLeft = q.time;

  // The answer objects are reused, so the last question's texts and pictures go first; an answer
  // without an image would otherwise show the old one.
  for (const auto& a : answerObjects) {
    SetText(a.get(), "Text", "");
    Show(a.get(), "Image", false);
  }
  // The question's own answers are shuffled, not just their display, so object i keeps showing
  // answer i and the index passed to ChooseAnswer fits both.
  if (randomizeAnswers) Shuffle(q.answers, world().random);
  for (size_t i = 0; i < answerObjects.size(); ++i) {
    engine::Transform* a = answerObjects[i].get();
    if (!a) continue;
    a->gameObject().SetActive(true);
    PlayOn(a->gameObject(), animationShow);
    if (auto* b = a->gameObject().GetComponent<engine::Button>()) {
      // Undoes the disabling that ChooseAnswer applies to a wrongly chosen answer.
      b->set_interactable(true);
      b->Select();
    }
    if (i < q.answers.size()) {
      const Types::Answer& answer = q.answers[i];
      SetText(a, "Text", answer.answer);
      Show(a, "ButtonPlaySound", static_cast<bool>(answer.sound));
      if (answer.image)
        if (auto* image = Get<engine::Image>(a, "Image")) {
          image->sprite = answer.image;
          image->gameObject().SetActive(true);
        }
    } else {
      a->gameObject().SetActive(false);
    }
  }

  // Has to be compared before the assignment below, while bonus still holds the last question's
  // value.
  if (bonus > q.bonus) questionCount = 0;  // a new, lower level begins
  // Also restores what wrong answers cut from the bonus, so a question put again is worth its full
  // value.
  bonus = q.bonus;
  if (bonusObject) {
    if (auto* anim = bonusObject->gameObject().GetComponent<engine::Animation>()) {
      anim->Play();
      if (auto* s = anim->GetState(anim->clip)) s->speed = -1.0f;
    }
    SetText(bonusObject.get(), "Text", Number(bonus));
  }
  timerRunning = true;
  if (keyboardControls)
    SelectFirstAnswer();
  else if (eventSystem)
    eventSystem->SetSelectedGameObject(nullptr);
  PlayEffect(soundQuestion);
}

// Passes over answers already disabled by a wrong choice, and leaves the selection alone when none
// can be chosen.
void VNKGameController::SelectFirstAnswer() {
  if (!eventSystem) return;
  for (const auto& a : answerObjects)
    if (a)
      if (auto* b = a->gameObject().GetComponent<engine::Button>(); b && b->IsInteractable()) {
        eventSystem->SetSelectedGameObject(&a->gameObject());
        return;
      }
}

// Scores one choice. A right answer pays and closes the question through ShowResult; a wrong one
// costs money, bonus or time and leaves the question open, with its timer still running.
void VNKGameController::ChooseAnswer(int32_t answerIndex) {
  // ShowResult clears this flag, so further clicks on a question that is already settled are
  // ignored.
  if (!askingQuestion) return;
  Question* q = Current();
  if (!q || answerIndex < 0 || answerIndex >= static_cast<int32_t>(q->answers.size())) return;
  const size_t i = static_cast<size_t>(answerIndex);
  engine::Transform* chosen = i < answerObjects.size() ? answerObjects[i].get() : nullptr;
  Player* p = CurrentPlayer();
  // The tab of the current question: count 3 gives index 2. Outside the row the reference is
  // empty, and Tint ignores it.
  const engine::Ref<engine::GameObject> tab =
      questionLimitCount >= 1 && questionLimitCount <= static_cast<int32_t>(progress_tabs_.size())
          ? progress_tabs_[static_cast<size_t>(questionLimitCount - 1)]
          : engine::Ref<engine::GameObject>();

  if (q->answers[i].isCorrect) {
    ++answers_right_;
    ++questionCount;
    // Moves Update on to the next reward button.
    ++corrected;
    if (!animationCorrect.name.empty()) {
      // Any value other than "Over" lets AskQuestion move on instead of repeating the question.
      timeup = "Sup";
      if (animator) animator->Play("Sad Idle");
      Show(conffetiCorrectf, true);
      Invoke("ConfettiOff", 1.5f);
      if (chosen) PlayOn(chosen->gameObject(), animationCorrect);
    }
    if (!progress_tabs_.empty()) {
      Tint(tab, engine::Color::green());
      ++correctAnswers;
    }
    if (bonusObject)
      if (auto* anim = bonusObject->gameObject().GetComponent<engine::Animation>()) {
        anim->Play();
        if (auto* s = anim->GetState(anim->clip)) s->speed = 2.0f;
      }
    // Only the target rises here; Update counts the displayed score up to it.
    if (p) p->scoreCount += bonus;
    Pay(bonus, "+");
    if (globalTime > 0.0f) {
      timeLeft += timeBonus;
      // Raising the total keeps the timer bar from passing full: with 58 of 60 seconds left and a
      // bonus of 5, both become 63.
      globalTime = std::max(globalTime, timeLeft);
    }
    PlayEffect(soundCorrect);
    ShowResult();
    return;
  }

  ++answers_wrong_;
  if (!animationWrong.name.empty()) {
    timeup = "Over";
    if (animator) animator->Play("Laughing");
    // Taken before the bonus is cut below: a bonus of 100 costs the full 100, and with a bonusLoss
    // of 0.5 a later right answer pays 50.
    Pay(-bonus, "-");
    Show(Blocker, true);
    Invoke("GameOverPanelShow", 2.0f);
  }
  // Stops the same wrong answer being chosen twice; Present enables it again.
  if (chosen)
    if (auto* b = chosen->gameObject().GetComponent<engine::Button>()) b->set_interactable(false);
  if (progressTabObject) Tint(tab, engine::Color::red());
  bonus *= bonusLoss;
  timeLeft -= timeLoss;
  SetText(bonusObject.get(), "Text", Number(bonus));
  ++mistakeCount;
  // An exact match, so one question costs at most one life this way until ShowResult resets the
  // count. With a maximum of 2, the first mistake may pass the turn and the second takes the life.
  // A maximum of 0 is not reached, as the count is already 1 here.
  if (mistakeCount == maximumMistakes) {
    if (p) p->lives -= 1.0f;
    if (animator) animator->Play("Laughing");
    CheckGameOver();
  } else if (playInTurns) {
    NextPlayer();
  }
  PlayEffect(soundWrong);
}

// Closes the question after a right answer or a time-out: answers and clock stop, and the way to
// the next question is set up.
void VNKGameController::ShowResult() {
  askingQuestion = false;
  timerRunning = false;
  mistakeCount = 0;
  Show(largerImageCanvas.get(), false);
  engine::Button* button =
      questionObject ? questionObject->gameObject().GetComponent<engine::Button>() : nullptr;
  if (button) button->set_enabled(false);
  Question* q = Current();
  if (imageCloseupZoom > 0.0f && q && q->image) StartNamed(RevealImage(1.0f), "RevealImage");
  // Without a follow-up text the next question is scheduled at once. With one, the text stays
  // until the player presses the question panel, which calls SkipQuestion.
  if (!q || q->followup.empty()) {
    StartNamed(ResetQuestion(0.5f), "ResetQuestion");
    return;
  }
  SetText(questionObject.get(), "Text", q->followup);
  if (!button && questionObject)
    button = questionObject->gameObject().AddComponent<engine::Button>();
  if (!button) return;
  button->set_enabled(true);
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener([this] { SkipQuestion(); });
  if (eventSystem) eventSystem->SetSelectedGameObject(&button->gameObject());
}

// The listener goes first, so a second press cannot start another ResetQuestion.
void VNKGameController::SkipQuestion() {
  if (questionObject)
    if (auto* button = questionObject->gameObject().GetComponent<engine::Button>())
      button->onClick.RemoveAllListeners();
  StartNamed(ResetQuestion(0.5f), "ResetQuestion");
}

// Clears the answers away, waits, passes the turn and starts AskQuestion, which closes the cycle
// from one question to the next.
engine::Routine VNKGameController::ResetQuestion(float delay) {
  if (!animationHide.name.empty()) {
    const Question* q = Current();
    for (size_t i = 0; i < answerObjects.size(); ++i) {
      if (!answerObjects[i]) continue;
      // The right answer stays visible through the wait when showCorrectAnswer is set; the others
      // play the hide clip.
      const bool right = q && i < q->answers.size() && q->answers[i].isCorrect;
      if (!showCorrectAnswer || !right) PlayOn(answerObjects[i]->gameObject(), animationHide);
    }
  }
  // What is left of a playing sound replaces the delay, so the next question does not cut into it.
  // Update runs that time down.
  co_await engine::Wait(soundPlayTime > 0.0f ? soundPlayTime : delay);
  if (playInTurns && numberOfPlayers >= 1) NextPlayer();
  if (eventSystem) eventSystem->SetSelectedGameObject(nullptr);
  StartNamed(AskQuestion(), "AskQuestion");
}

// Eases the enlarged image back to the size Present noted. The lerp only approaches that size, so
// the last line sets it exactly.
engine::Routine VNKGameController::RevealImage(float revealTime) {
  if (!imageObject) co_return;
  while (revealTime > 0.0f) {
    co_await engine::NextFixedStep();
    // Tested again because the object may have been destroyed while the routine was suspended.
    if (!imageObject) co_return;
    const float dt = world().time.deltaTime;
    revealTime -= dt;
    imageObject->sizeDelta = engine::Vector2::Lerp(imageObject->sizeDelta, image_size_, 10.0f * dt);
  }
  imageObject->sizeDelta = image_size_;
}

engine::Routine VNKGameController::GameOver(float delay) {
  // Raised before the wait, so Update stops the countdown and AskQuestion stops choosing while the
  // panel is still to come.
  isGameOver = true;
  co_await engine::Wait(delay);
  ShowGameOver();
}

void VNKGameController::ShowGameOver() {
  if (!gameOverCanvas) return;
  Invoke("Delay", 2.0f);
  ShowFinalScores(*gameOverCanvas);
  PlayEffect(soundGameOver);
}

void VNKGameController::ShowFinalScores(engine::Transform& canvas) {
  const Player* p = CurrentPlayer();
  const float score = p ? p->score : 0.0f;
  SetText(&canvas, "ScoreTexts/TextScore", "BALLINGIZ " + Number(score));
  // Done before the high score is written out, so a new record appears on the same panel. The
  // record is stored per scene.
  if (score > highScore) {
    highScore = score;
    Save_Playerpref::Save_float(keys::Quiz_high_score_key(world().scenes().GetActiveScene().name),
                                highScore);
  }
  SetText(&canvas, "ScoreTexts/TextHighScore", "ENG YUQORI " + Number(highScore));
}

engine::Routine VNKGameController::Victory(float delay) {
  isGameOver = true;
  if (!currentCategory.empty()) {
    Save_Playerpref::Save_int(keys::Quiz_completed_key(currentCategory), 1);
    // Emptied so that a second Victory in the same round does not save the mark again;
    // TakeCategory sets the name anew when a round begins from a category.
    currentCategory.clear();
  }
  co_await engine::Wait(delay);
  ShowVictory();
}

void VNKGameController::ShowVictory() {
  if (!victoryCanvas) return;
  engine::Transform& canvas = *victoryCanvas;
  canvas.gameObject().SetActive(true);
  if (Child(&canvas, "ScoreTexts/TextScore") && Child(&canvas, "ScoreTexts/TextHighScore"))
    ShowFinalScores(canvas);
  if (engine::Transform* list = Child(&canvas, "ScoreTexts/Players")) {
    // Reorders the member list itself, so places in it stop following the order of turns. The
    // current player's score has been written above, before this happens.
    std::stable_sort(players.begin(), players.end(),
                     [](const Player& a, const Player& b) { return a.score > b.score; });
    std::vector<size_t> winners;
    // After the sort, ties for first place sit at the front: scores 30, 30, 10 give winners 0 and
    // 1. Players beyond numberOfPlayers are left out.
    for (size_t i = 0; i < players.size() && static_cast<int32_t>(i) < numberOfPlayers; ++i)
      if (i == 0 || players[i].score == players[0].score) winners.push_back(i);
    for (int c = 0; c < list->childCount(); ++c) {
      engine::Transform* row = list->GetChild(c);
      const size_t i = static_cast<size_t>(c);
      // Rows without a player are hidden; those with one are switched back on below in case an
      // earlier showing hid them.
      if (c >= numberOfPlayers || i >= players.size()) {
        row->gameObject().SetActive(false);
        continue;
      }
      row->gameObject().SetActive(true);
      if (auto* t = row->gameObject().GetComponent<engine::Text>()) {
        t->text = players[i].name;
        t->color = players[i].color;
      }
      if (row->childCount() > 0) SetText(row->GetChild(0), "", Number(players[i].score));
      const bool winner = std::find(winners.begin(), winners.end(), i) != winners.end();
      // No icon for a score of 0, even when everyone is level on it.
      Show(row, "WinnerIcon", winner && players[i].score > 0.0f);
    }
    if (!winners.empty()) {
      std::string result;
      const std::string score = Number(players[0].score);
      if (winners.size() == 1) {
        result = players[0].name + " wins with " + score + " points!";
      } else {
        result = "It's a draw between ";
        // Names run from the last winner down to index 1, and the first is added after "and":
        // winners A, B, C read "C, B, and A". Stopping at 1 also keeps the unsigned k from
        // wrapping below 0.
        for (size_t k = winners.size() - 1; k >= 1; --k) result += players[winners[k]].name + ", ";
        result += "and " + players[0].name + ", each with " + score + " points!";
      }
      SetText(&canvas, "ScoreTexts/TextResult", result);
    }
  }
  SetText(&canvas, "ScoreTexts/TextProgress",
          std::to_string(correctAnswers) + "/" + std::to_string(questionLimit));
  PlayEffect(soundVictory);
}

}  // namespace Vennick
