/*
 * Sets up the quiz and holds the calls that finish at once: players and turns, money, sounds,
 * question lists and the panels' buttons. Start finds the scene objects, saves the question count
 * per player, resets the players and then shows the start canvas or starts the first round. Rounds
 * and questions run as routines launched by name through StartNamed. The question and player in
 * play are reached through Current and CurrentPlayer, which give null for an index out of range.
 */
#include "game/minigames/quiz/vnk_game_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/ads/ads_controller.h"
#include "game/minigames/quiz/quiz_assets.h"
#include "game/minigames/quiz/quiz_widgets.h"
#include "game/minigames/quiz/vnk_dynamic_xml.h"
#include "game/player/player_tps_controller.h"
#include "game/progress/progress_keys.h"
#include "game/progress/save_playerpref.h"

namespace Vennick {

BOROUGH_REGISTER(VNKGameController);

using namespace quiz_widgets;
namespace keys = progress_keys;

// The pointer goes into the questions vector, so it must not be kept across SetQuestions or a
// successful LoadXml, which replace the contents. Callers have to test for null, the result for an
// empty list or an index before the first question.
Types::Question* VNKGameController::Current() {
  if (currentQuestion < 0 || currentQuestion >= static_cast<int32_t>(questions.size()))
    return nullptr;
  return &questions[static_cast<size_t>(currentQuestion)];
}

Types::Player* VNKGameController::CurrentPlayer() {
  if (currentPlayer < 0 || currentPlayer >= static_cast<int32_t>(players.size())) return nullptr;
  return &players[static_cast<size_t>(currentPlayer)];
}

void VNKGameController::StartNamed(engine::Routine r, const char* name) {
  StartCoroutine(std::move(r), name);
}

// An empty clip name means no animation. The component and the clip are added only when missing,
// so repeated calls reuse them. The speed is set on the clip's state after Play.
void VNKGameController::PlayOn(engine::GameObject& go, const engine::LegacyClip& clip,
                               float speed) {
  if (clip.name.empty()) return;
  auto* anim = go.GetComponent<engine::Animation>();
  if (!anim) anim = go.AddComponent<engine::Animation>();
  if (!anim->GetClip(clip.name)) anim->clips.push_back(clip);
  anim->Play(clip.name);
  if (engine::AnimationState* s = anim->GetState(clip.name)) s->speed = speed;
}

// Leaves soundPlayTime alone, so an effect neither waits for a question or answer sound nor holds
// one back.
void VNKGameController::PlayEffect(const engine::Ref<engine::AudioClip>& clip) {
  if (!clip || !soundSource) return;
  if (auto* source = soundSource->GetComponent<engine::AudioSource>()) source->PlayOneShot(clip);
}

void VNKGameController::Start() {
  questionCount = firstQuestion - 2;
  if (!eventSystem) eventSystem = engine::EventSystem::current(world());
  Show(gameOverCanvas.get(), false);
  Show(victoryCanvas.get(), false);
  Show(largerImageCanvas.get(), false);
  // The key is built from the active scene's name, so the score is looked up per scene.
  highScore = Save_Playerpref::Get_Save_float(
      keys::Quiz_high_score_key(world().scenes().GetActiveScene().name), 0.0f);

  if (!timerIcon) timerIcon = world().Find("TimerIcon");
  if (timerIcon) {
    if (!timerBar) timerBar = Get<engine::Image>(&timerIcon->transform(), "Bar");
    if (!timerText) timerText = Get<engine::Text>(&timerIcon->transform(), "Text");
  }
  if (!timerAnimated)
    if (engine::GameObject* go = world().Find("TimerAnimated"))
      timerAnimated = go->GetComponent<engine::Animation>();
  if (!playersObject)
    if (engine::GameObject* go = world().Find("PlayersObject"))
      playersObject = go->GetComponent<engine::RectTransform>();
  if (!progressObject)
    if (engine::GameObject* go = world().Find("ProgressObject"))
      progressObject = go->GetComponent<engine::RectTransform>();
  if (progressObject) {
    const engine::Transform* row = &progressObject->transform();
    if (!progressTabObject)
      if (engine::Transform* t = row->Find("Tab")) progressTabObject = &t->gameObject();
    if (!progressTextObject)
      if (engine::Transform* t = row->Find("Text")) progressTextObject = &t->gameObject();
  }
  if (globalTime > 0.0f) timeLeft = globalTime;

  // Must come before SetNumberOfPlayers, which overwrites questionsPerGroup with a multiple of
  // this saved value. Multiplying questionsPerGroup itself would compound: 2 with 3 players gives
  // 6, and a change to 4 players would then give 24 instead of 8.
  defaultQuestionsPerGroup = questionsPerGroup;
  SetNumberOfPlayers(static_cast<float>(numberOfPlayers));

  if (!soundSourceTag.empty()) soundSource = world().FindWithTag(soundSourceTag);
  if (bonusObject) SetText(bonusObject.get(), "Text", "");
  if (questionObject) {
    const engine::Transform* q = questionObject.get();
    if (!imageObject) imageObject = Get<engine::RectTransform>(q, "Image");
    if (!videoObject)
      if (engine::Transform* v = q->Find("Video")) videoObject = &v->gameObject();
    SetText(q, "Text", "");
    Show(q, "ButtonContinue", false);
    Show(q, "ButtonPlaySound", false);
    if (auto* b = Get<engine::Button>(q)) b->set_enabled(false);
  }
  if (imageObject) imageObject->gameObject().SetActive(false);
  Show(videoObject, false);
  for (const auto& a : answerObjects) {
    if (!a) continue;
    SetText(a.get(), "Text", "");
    Show(a.get(), "Image", false);
    Show(a.get(), false);
  }
  // With a start canvas the quiz waits to be started from outside. Without one the first round
  // begins right here, so this comes last, after the lookups and resets above.
  if (startCanvas)
    Show(startCanvas.get(), true);
  else
    StartNamed(StartGame(), "StartGame");
}

void VNKGameController::SetNumberOfPlayers(float value) {
  // Rounded to the nearest whole number, halves away from zero: 2.5 gives 3.
  const int32_t n = static_cast<int32_t>(std::lround(value));
  numberOfPlayers = n;
  questionsPerGroup = n * defaultQuestionsPerGroup;
  SetText(startCanvas.get(), "NumberOfPlayers/HandleSlideArea/Handle/Text",
          std::to_string(n) + " PLAYERS");
  UpdatePlayers();
}

void VNKGameController::UpdatePlayers() {
  numberOfPlayers = std::clamp(numberOfPlayers, 0, static_cast<int32_t>(players.size()));
  if (playersObject) {
    const engine::Transform& strip = playersObject->transform();
    for (size_t i = 0; i < players.size(); ++i) {
      const bool in = static_cast<int32_t>(i) < numberOfPlayers;
      // Players taking part start from 0 and those left out get -1: with 2 of 4 playing, positions
      // 2 and 3 get -1.
      players[i].score = in ? 0.0f : -1.0f;
      if (static_cast<int>(i) < strip.childCount()) Show(strip.GetChild(static_cast<int>(i)), in);
    }
  }
  if (players.empty()) {
    engine::Log::Error(
        "You cannot play the game without setting up at least one player in the Player Options "
        "list");
    return;
  }
  // Counts down so that currentPlayer ends on 0, the first player. CheckGameOver looks at
  // currentPlayer, so the index is set inside the loop, and lives are refilled before the check,
  // or a player still at 0 from earlier could bring up the game over panel.
  for (int32_t i = numberOfPlayers - 1; i >= 0; --i) {
    currentPlayer = i;
    Player& p = players[static_cast<size_t>(i)];
    SetText(p.scoreText.get(), "", Number(p.score));
    p.lives = lives;
    CheckGameOver();
    if (auto* t = Get<engine::Text>(p.nameText.get())) {
      t->text = p.name;
      t->color = p.color;
    }
  }
  // The bar's width for one life: 150 across with 3 lives gives 50. Requiring lives above 0 also
  // keeps the division valid.
  if (Player* p = CurrentPlayer(); p && p->livesBar && p->lives > 0.0f)
    if (auto* r = p->livesBar->gameObject().GetComponent<engine::RectTransform>())
      livesBarWidth = r->sizeDelta.x / p->lives;
}

void VNKGameController::CheckGameOver() {
  Player* p = CurrentPlayer();
  if (p && p->livesBar && p->lives <= 0.0f) Show(gameOverCanvas.get(), true);
}

void VNKGameController::NextPlayer() {
  // With no players the modulo would divide by zero. With three, the turn goes 0, 1, 2 and back to
  // 0.
  if (numberOfPlayers < 1) return;
  currentPlayer = (currentPlayer + 1) % numberOfPlayers;
}

void VNKGameController::Pay(float amount, const char* sign) {
  const int32_t before = Save_Playerpref::Get_Save_int(Enum_save_var::score);
  // A double holds every 32-bit whole number exactly, where a float would lose dollars on large
  // balances. The clamp has to come before the cast, as converting an out-of-range value to
  // int32_t is undefined. From 100, an amount of -30.5 gives 69.5 and a balance of 69.
  const double sum = static_cast<double>(before) + static_cast<double>(amount);
  const double lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  // Whole dollars, the fraction dropped; the balance stops at the 32-bit limits.
  const int32_t balance = static_cast<int32_t>(std::trunc(std::clamp(sum, lo, hi)));
  Save_Playerpref::Save_int(Enum_save_var::score, balance);
  // Counts what the balance really moved after truncation and clamping, so -30.5 from 100 counts
  // as -31. Widening to 64 bits first keeps a swing across the whole range from overflowing.
  paid_ += static_cast<int64_t>(balance) - before;
  getting_score = static_cast<float>(balance);
  // The label shows the size of amount with the caller's sign, not the change in the balance.
  if (deductMoney) {
    deductMoney->PlayForward();
    if (deductMoney->transform().childCount() > 0)
      SetText(deductMoney->transform().GetChild(0), "",
              std::string(sign) + Number(std::fabs(amount)) + "$");
  }
  if (Player_Tps_Controller* player = Player_Tps_Controller::tps_controller.get()) {
    if (player->total_score_gameplay)
      player->total_score_gameplay->text = "$" + std::to_string(balance);
    player->show_score_or_money();
  }
  // Runs the label's animation back after two seconds. The method is named by a string, so a
  // rename has to be made here too.
  Invoke("deductDelay", 2.0f);
}

// ----- controls -----

void VNKGameController::startgameAgain() {
  // Read before the flag is changed below, so the call that first sets it still sees 0 and, with
  // no round played yet, starts nothing. The next call does start one.
  const int32_t check = Save_Playerpref::Get_Save_int(keys::CheckQ.name);
  corrected = 0;
  timeup = "Sup";
  if (Player* p = CurrentPlayer()) p->lives = 3.0f;
  Show(UI, false);
  if (check == 0) Save_Playerpref::Save_int(keys::CheckQ.name, 1);
  // The first request is held back only while the quiz is about to start its first round by
  // itself; once a round has been played here every request restarts.
  if (check != 0 || round_started_) StartNamed(StartGame(), "StartGame");
}

void VNKGameController::anotherChance() {
  AdsController& ads = AdsController::Instance().Attach(world());
  AdsController::Request_reward(0, 0, 0, 0, 1, 0);
  ads.ShowRewardedAds();
}

// Turns the timer off while the panel is open; LeaveFun and XLeaveFun both turn it on again.
void VNKGameController::LeaveBtn() {
  timerRunning = false;
  Show(LeavePanel, true);
}

void VNKGameController::LeaveFun() {
  timerRunning = true;
  Show(LeavePanel, false);
  Show(UI, true);
  Show(Map, true);
}

// Closes the panel and goes on with the quiz; unlike LeaveFun it leaves UI and Map as they are.
void VNKGameController::XLeaveFun() {
  timerRunning = true;
  Show(LeavePanel, false);
}

// A failed load is only logged, and nothing of the round is reset here.
void VNKGameController::Restart() {
  const std::string scene = world().scenes().GetActiveScene().name;
  if (engine::Status s = world().scenes().LoadScene(scene); !s)
    engine::Log::Errorf("Quiz restart: {}", s.message);
}

void VNKGameController::MainMenu() {
  if (engine::Status s = world().scenes().LoadScene(mainMenuLevelName); !s)
    engine::Log::Errorf("Quiz main menu: {}", s.message);
}

// Differs from AskQuestion in the first letter only: that one is the routine, this one starts it
// and returns. Both are registered in Describe.
void VNKGameController::askQuestion() {
  StartNamed(AskQuestion(), "AskQuestion");
}

void VNKGameController::_showResutl() {
  ShowResult();
}

void VNKGameController::PlayQuestionSound() {
  Question* q = Current();
  // A soundPlayTime above 0 refuses a new question or answer sound. Starting one sets it to the
  // clip's length, so a 3 second clip sets it to 3.
  if (!q || !q->sound || soundPlayTime > 0.0f || soundSourceTag.empty() || !soundSource) return;
  if (auto* source = soundSource->GetComponent<engine::AudioSource>()) {
    source->PlayOneShot(q->sound);
    soundPlayTime = q->sound->length();
  }
}

void VNKGameController::PlayAnswerSound(int32_t answerIndex) {
  Question* q = Current();
  // The index counts from 0 into the current question's answers, not into answerObjects. The
  // soundPlayTime test below is shared with PlayQuestionSound, so either sound holds back the
  // other.
  if (!q || answerIndex < 0 || answerIndex >= static_cast<int32_t>(q->answers.size())) return;
  const auto& sound = q->answers[static_cast<size_t>(answerIndex)].sound;
  if (!sound || soundPlayTime > 0.0f || soundSourceTag.empty() || !soundSource) return;
  if (auto* source = soundSource->GetComponent<engine::AudioSource>()) {
    source->PlayOneShot(sound);
    soundPlayTime = sound->length();
  }
}

void VNKGameController::ShowLargerImage() {
  Question* q = Current();
  if (!largerImageCanvas || !q || !q->image) return;
  Show(largerImageCanvas.get(), true);
  if (auto* image = Get<engine::Image>(largerImageCanvas.get(), "Image")) image->sprite = q->image;
}

// Replaces the list only. currentQuestion is not touched, so an index past the end of a shorter
// list makes Current return null.
void VNKGameController::SetQuestions(std::vector<Question> list) {
  questions = std::move(list);
}

void VNKGameController::SetCategoryName(std::string name) {
  currentCategory = std::move(name);
}

// Changes nothing until the read has succeeded: after a failure the old list and xmlRecords stand
// and the result is false. Warnings are logged either way, and xmlRecords counts this document
// alone, even when appending.
bool VNKGameController::LoadXml(std::string_view xml, bool append) {
  quiz_xml::ReadOptions options;
  options.assets = quiz_assets::In(world());
  options.answer_objects = answerObjects.size();
  quiz_xml::ReadResult r = quiz_xml::Read(xml, options);
  for (const std::string& w : r.warnings) engine::Log::Warning(w);
  if (!r.status) {
    engine::Log::Errorf("Quiz questions not read: {}", r.status.message);
    return false;
  }
  xmlRecords = static_cast<int32_t>(r.records);
  if (append) {
    std::vector<Question> all = std::move(questions);
    // Move iterators hand each new question over instead of copying it; the old ones stay in
    // front.
    all.insert(all.end(), std::make_move_iterator(r.questions.begin()),
               std::make_move_iterator(r.questions.end()));
    questions = std::move(all);
  } else {
    questions = std::move(r.questions);
  }
  // Positions count from 0, so the number of objects needed is one more: with 4 answer objects and
  // a question of 6 answers, the highest position is 5 and the message asks for 6.
  if (r.highest_extra_answer > 0)
    engine::Log::Warning(
        "Some of the questions in the Xml file have more answers than the maximum number of "
        "Answer Objects you have in the game. Increase the number of Answer Objects to " +
        std::to_string(r.highest_extra_answer + 1) +
        " to accomodate the extra answers. Read more about it in the documentation file.");
  return true;
}

std::string VNKGameController::SaveXml() const {
  return quiz_xml::Write(questions);
}

// ----- delayed calls -----

void VNKGameController::ConfettiOff() {
  Show(conffetiCorrectf, false);
}

// The second half of the money animation that Pay plays forward.
void VNKGameController::deductDelay() {
  if (deductMoney) deductMoney->PlayBackward();
}

// Opens the panel whatever the players' lives are, unlike CheckGameOver, and hides Blocker.
void VNKGameController::GameOverPanelShow() {
  Show(gameOverCanvas.get(), true);
  Show(Blocker, false);
}

void VNKGameController::Delay() {
  Show(UI, true);
  Show(Map, true);
  // The parent contains this object too, so switching it off takes the controller out of play with
  // it. Without a parent only UI and Map are shown.
  if (engine::Transform* parent = transform().parent()) parent->gameObject().SetActive(false);
}

// Members are registered under their own names with one exception: the op LoadXml is bound to
// LoadXmlText, not to the LoadXml that takes an append flag. The round and answer counters and
// paid are registered as read-only.
void VNKGameController::Describe(engine::TypeInfo<VNKGameController>& t) {
  using C = VNKGameController;
  t.field("eventSystem", &C::eventSystem)
      .field("xmlRecords", &C::xmlRecords)
      .field("dynamicXML", &C::dynamicXML)
      .field("currentCategory", &C::currentCategory)
      .field("players", &C::players)
      .field("currentPlayer", &C::currentPlayer)
      .field("playInTurns", &C::playInTurns)
      .field("lives", &C::lives)
      .field("livesBarWidth", &C::livesBarWidth)
      .field("numberOfPlayers", &C::numberOfPlayers)
      .field("playersObject", &C::playersObject)
      .field("questionObject", &C::questionObject)
      .field("conffetiCorrectf", &C::conffetiCorrectf)
      .field("corrected", &C::corrected)
      .field("rewardbtn", &C::rewardbtn)
      .field("imageObject", &C::imageObject)
      .field("videoObject", &C::videoObject)
      .field("answerObjects", &C::answerObjects)
      .field("randomizeAnswers", &C::randomizeAnswers)
      .field("questions", &C::questions)
      .field("questionsTemp", &C::questionsTemp)
      .field("firstQuestion", &C::firstQuestion)
      .field("currentQuestion", &C::currentQuestion)
      .field("askingQuestion", &C::askingQuestion)
      .field("randomizeQuestions", &C::randomizeQuestions)
      .field("sortQuestions", &C::sortQuestions)
      .field("dontRepeatQuestions", &C::dontRepeatQuestions)
      .field("questionsPerGroup", &C::questionsPerGroup)
      .field("defaultQuestionsPerGroup", &C::defaultQuestionsPerGroup)
      .field("questionCount", &C::questionCount)
      .field("progressObject", &C::progressObject)
      .field("progressTabObject", &C::progressTabObject)
      .field("progressTextObject", &C::progressTextObject)
      .field("progressTabSize", &C::progressTabSize)
      .field("questionLimit", &C::questionLimit)
      .field("questionLimitCount", &C::questionLimitCount)
      .field("correctAnswers", &C::correctAnswers)
      .field("maximumMistakes", &C::maximumMistakes)
      .field("mistakeCount", &C::mistakeCount)
      .field("timeLeft", &C::timeLeft)
      .field("timerRunning", &C::timerRunning)
      .field("globalTime", &C::globalTime)
      .field("timeLoss", &C::timeLoss)
      .field("timeBonus", &C::timeBonus)
      .field("bonus", &C::bonus)
      .field("bonusLoss", &C::bonusLoss)
      .field("highScore", &C::highScore)
      .field("scoreToVictory", &C::scoreToVictory)
      .field("showCorrectAnswer", &C::showCorrectAnswer)
      .field("imageCloseupZoom", &C::imageCloseupZoom)
      .field("bonusObject", &C::bonusObject)
      .field("startCanvas", &C::startCanvas)
      .field("timerIcon", &C::timerIcon)
      .field("timerBar", &C::timerBar)
      .field("timerText", &C::timerText)
      .field("timerAnimated", &C::timerAnimated)
      .field("gameOverCanvas", &C::gameOverCanvas)
      .field("victoryCanvas", &C::victoryCanvas)
      .field("largerImageCanvas", &C::largerImageCanvas)
      .field("isGameOver", &C::isGameOver)
      .field("mainMenuLevelName", &C::mainMenuLevelName)
      .field("quizFollowup", &C::quizFollowup)
      .field("quizTime", &C::quizTime)
      .field("quizBonus", &C::quizBonus)
      .field("animationShow", &C::animationShow)
      .field("animationHide", &C::animationHide)
      .field("animationCorrect", &C::animationCorrect)
      .field("animationWrong", &C::animationWrong)
      .field("animationQuestion", &C::animationQuestion)
      .field("soundQuestion", &C::soundQuestion)
      .field("soundCorrect", &C::soundCorrect)
      .field("soundWrong", &C::soundWrong)
      .field("soundTimeUp", &C::soundTimeUp)
      .field("soundGameOver", &C::soundGameOver)
      .field("soundVictory", &C::soundVictory)
      .field("soundSourceTag", &C::soundSourceTag)
      .field("soundSource", &C::soundSource)
      .field("soundPlayTime", &C::soundPlayTime)
      .field("keyboardControls", &C::keyboardControls)
      .field("getting_score", &C::getting_score)
      .field("UI", &C::UI)
      .field("Map", &C::Map)
      .field("LeavePanel", &C::LeavePanel)
      .field("Blocker", &C::Blocker)
      .field("timeup", &C::timeup)
      .field("deductMoney", &C::deductMoney)
      .field("animator", &C::animator)
      .readonly("roundsStarted", &C::roundsStarted)
      .readonly("answersRight", &C::answersRight)
      .readonly("answersWrong", &C::answersWrong)
      .readonly("paid", &C::paid)
      .op("ChooseAnswer", &C::ChooseAnswer)
      .op("startgameAgain", &C::startgameAgain)
      .op("anotherChance", &C::anotherChance)
      .op("LeaveBtn", &C::LeaveBtn)
      .op("LeaveFun", &C::LeaveFun)
      .op("XLeaveFun", &C::XLeaveFun)
      .op("Restart", &C::Restart)
      .op("MainMenu", &C::MainMenu)
      .op("askQuestion", &C::askQuestion)
      .op("_showResutl", &C::_showResutl)
      .op("PlayQuestionSound", &C::PlayQuestionSound)
      .op("PlayAnswerSound", &C::PlayAnswerSound)
      .op("SetNumberOfPlayers", &C::SetNumberOfPlayers)
      .op("ShowLargerImage", &C::ShowLargerImage)
      .op("SkipQuestion", &C::SkipQuestion)
      .op("SetCategoryName", &C::SetCategoryName)
      .op("LoadXml", &C::LoadXmlText)
      .op("StartGame", &C::StartGame)
      .op("StartQuestionAgain", &C::StartQuestionAgain)
      .op("AskQuestion", &C::AskQuestion)
      .op("ResetQuestion", &C::ResetQuestion)
      .op("RevealImage", &C::RevealImage)
      .op("GameOver", &C::GameOver)
      .op("Victory", &C::Victory)
      .op("ConfettiOff", &C::ConfettiOff)
      .op("deductDelay", &C::deductDelay)
      .op("GameOverPanelShow", &C::GameOverPanelShow)
      .op("Delay", &C::Delay);
}

}  // namespace Vennick
