#pragma once
// The quiz's rounds: the question list taken from a category, generated arithmetic or a question
// document, ordered, asked one after another under a countdown, scored into the players' scores
// and the game's money, with lives, turns, the game-over and victory panels and the scene's high
// score in the progress store. Another chance comes from a rewarded advert through the pending
// flag "QA".
//
// Missing optional objects (timer, progress row, players strip, bonus display, panels, clips and
// sounds) switch off the feature that needs them. Every timed step is a sequence of this
// component; deactivating its object stops them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/anim.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "game/minigames/quiz/quiz_types.h"
#include "game/minigames/quiz/quiz_xml.h"

namespace Vennick {

namespace Types {
class VNKDynamicXML;
}

class VNKGameController : public engine::Behaviour {
  BOROUGH_TYPE(VNKGameController, engine::Behaviour)
 public:
  using Question = Types::Question;
  using Player = Types::Player;

  engine::Ref<engine::EventSystem> eventSystem;
  int32_t xmlRecords = 0;  // records of the last document read
  engine::Ref<Types::VNKDynamicXML> dynamicXML;
  std::string currentCategory;
  std::vector<Player> players;
  int32_t currentPlayer = 0;
  bool playInTurns = true;
  float lives = 3.0f;
  float livesBarWidth = 128.0f;
  int32_t numberOfPlayers = 4;
  engine::Ref<engine::RectTransform> playersObject;
  engine::Ref<engine::Transform> questionObject;
  engine::Ref<engine::GameObject> conffetiCorrectf;
  int32_t corrected = 0;
  std::vector<engine::Ref<engine::GameObject>> rewardbtn;
  engine::Ref<engine::RectTransform> imageObject;
  engine::Ref<engine::GameObject> videoObject;
  std::vector<engine::Ref<engine::Transform>> answerObjects;
  bool randomizeAnswers = true;
  std::vector<Question> questions;
  std::vector<Question> questionsTemp;
  int32_t firstQuestion = 1;
  int32_t currentQuestion = 0;
  bool askingQuestion = false;
  bool randomizeQuestions = true;
  bool sortQuestions = true;
  bool dontRepeatQuestions = true;
  int32_t questionsPerGroup = 2;
  int32_t defaultQuestionsPerGroup = 0;
  int32_t questionCount = 0;
  engine::Ref<engine::RectTransform> progressObject;
  engine::Ref<engine::GameObject> progressTabObject;
  engine::Ref<engine::GameObject> progressTextObject;
  float progressTabSize = 0.0f;
  int32_t questionLimit = 0;
  int32_t questionLimitCount = 0;
  int32_t correctAnswers = 0;
  int32_t maximumMistakes = 2;
  int32_t mistakeCount = 0;
  float timeLeft = 10.0f;
  bool timerRunning = false;
  float globalTime = 0.0f;
  float timeLoss = 0.0f;
  float timeBonus = 0.0f;
  float bonus = 0.0f;
  float bonusLoss = 0.5f;
  float highScore = 0.0f;
  float scoreToVictory = 0.0f;
  bool showCorrectAnswer = true;
  float imageCloseupZoom = 0.0f;
  engine::Ref<engine::Transform> bonusObject;
  engine::Ref<engine::Transform> startCanvas;
  engine::Ref<engine::GameObject> timerIcon;
  engine::Ref<engine::Image> timerBar;
  engine::Ref<engine::Text> timerText;
  engine::Ref<engine::Animation> timerAnimated;
  engine::Ref<engine::Transform> gameOverCanvas;
  engine::Ref<engine::Transform> victoryCanvas;
  engine::Ref<engine::Transform> largerImageCanvas;
  bool isGameOver = false;
  std::string mainMenuLevelName = "CS_StartMenu";
  std::string quizFollowup;
  float quizTime = 0.0f;
  float quizBonus = 0.0f;
  // Clips of the objects' legacy animations; an empty name is no clip.
  engine::LegacyClip animationShow, animationHide, animationCorrect, animationWrong,
      animationQuestion;
  engine::Ref<engine::AudioClip> soundQuestion, soundCorrect, soundWrong, soundTimeUp,
      soundGameOver, soundVictory;
  std::string soundSourceTag = "Sound";
  engine::Ref<engine::GameObject> soundSource;
  float soundPlayTime = 0.0f;
  bool keyboardControls = false;
  float getting_score = 0.0f;
  engine::Ref<engine::GameObject> UI;
  engine::Ref<engine::GameObject> Map;
  engine::Ref<engine::GameObject> LeavePanel;
  engine::Ref<engine::GameObject> Blocker;
  std::string timeup;  // "Over": the next question is the same one again; "Sup": the next one
  engine::Ref<engine::Tween> deductMoney;
  engine::Ref<engine::Animator> animator;

  void Start() override;
  void Update() override;

  // Controls of the quiz panel.
  void ChooseAnswer(int32_t answerIndex);
  void startgameAgain();
  void anotherChance();
  void LeaveBtn();
  void LeaveFun();
  void XLeaveFun();
  void Restart();
  void MainMenu();
  void askQuestion();
  void _showResutl();
  void PlayQuestionSound();
  void PlayAnswerSound(int32_t answerIndex);
  void SetNumberOfPlayers(float value);
  void ShowLargerImage();
  void SkipQuestion();

  // From the category selector and the question source.
  void SetQuestions(std::vector<Question> list);
  void SetCategoryName(std::string name);
  // The document's text itself. False (and a log line) when it could not be read; the list is
  // then unchanged.
  bool LoadXml(std::string_view xml, bool append);
  bool LoadXmlText(std::string xml) { return LoadXml(xml, false); }
  std::string SaveXml() const;

  engine::Routine StartGame();
  engine::Routine StartQuestionAgain();
  engine::Routine AskQuestion();
  engine::Routine ResetQuestion(float delay);
  engine::Routine RevealImage(float revealTime);
  engine::Routine GameOver(float delay);
  engine::Routine Victory(float delay);

  // Delayed calls.
  void ConfettiOff();
  void deductDelay();
  void GameOverPanelShow();
  void Delay();

  void UpdatePlayers();
  void ShowResult();

  // Rounds started since the scene began, and the answers scored: for read-outs of a run.
  int32_t roundsStarted() const { return rounds_started_; }
  int32_t answersRight() const { return answers_right_; }
  int32_t answersWrong() const { return answers_wrong_; }
  // Dollars paid in (less those taken away) by the answers.
  int64_t paid() const { return paid_; }

  static void Describe(engine::TypeInfo<VNKGameController>& t);

 private:
  engine::Routine Begin(bool again);
  void Prepare(bool again);
  float AskSource();  // the fetch's wait in seconds; below 0 without a source
  void TakeCategory();
  void OrderQuestions();
  void ResetAskedQuestions();
  void ShowGameOver();
  void ShowVictory();
  bool ChooseQuestion(bool& used);  // one pass of AskQuestion's choice; false: stop
  void Present();
  void CheckGameOver();
  void NextPlayer();
  void Pay(float amount, const char* sign);
  void UpdateCountdown();
  void ShowFinalScores(engine::Transform& canvas);
  void PlayOn(engine::GameObject& go, const engine::LegacyClip& clip, float speed = 1.0f);
  void PlayEffect(const engine::Ref<engine::AudioClip>& clip);
  void SelectFirstAnswer();
  float QuestionTime() const;
  Question* Current();
  Player* CurrentPlayer();
  void StartNamed(engine::Routine r, const char* name);

  bool round_started_ = false;
  int32_t rounds_started_ = 0;
  int32_t answers_right_ = 0;
  int32_t answers_wrong_ = 0;
  int64_t paid_ = 0;
  std::vector<engine::Ref<engine::GameObject>> progress_tabs_;
  engine::Vector2 image_size_;
  bool image_size_known_ = false;
  int32_t large_image_listener_ = 0;
  int32_t skip_listener_ = 0;
};

}  // namespace Vennick
