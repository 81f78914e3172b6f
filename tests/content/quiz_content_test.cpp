// The quiz as the city ships it: its categories hold exactly what their documents under
// data/quiz say, read by the game's own reader, and its screen opens from the HUD.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "game/minigames/quiz/category.h"
#include "game/minigames/quiz/category_math.h"
#include "game/minigames/quiz/quiz_assets.h"
#include "game/minigames/quiz/quiz_xml.h"
#include "game/minigames/quiz/vnk_category_selector.h"
#include "game/minigames/quiz/vnk_game_controller.h"
#include "platform/temp_folder.h"
#include "support/opening_seen.h"
#include "support/world_options.h"

namespace {

class QuizInTheCity : public ::testing::Test {
 protected:
  void SetUp() override {
    // Log capture is static state that outlives this world, so TearDown resets it to keep it from
    // reaching the next test.
    engine::Log::SetCapture(true);
    support::OpeningSeen(world);
    engine::Status s = world.scenes().LoadScene("GamePlay");
    ASSERT_TRUE(s.ok()) << s.message;
  }
  void TearDown() override { engine::Log::Reset(); }
  // Looks an object up by its path below the HUD, such as "Quiz/Start". Gives null when either the
  // HUD or the path is not there.
  engine::GameObject* At(const std::string& path) {
    engine::GameObject* hud = world.FindAnyNamed("HUD");
    engine::Transform* t = hud ? hud->transform().Find(path) : nullptr;
    return t ? &t->gameObject() : nullptr;
  }

  // Declared before world, whose initializer needs the folder's path and which must be destroyed
  // first.
  platform_test::TempFolder progress;
  engine::World world{game_test::InFolder(progress.path())};
};

TEST_F(QuizInTheCity, StoredCategoriesHoldTheirDocuments) {
  // Arithmetic has no row because it has no document; its questions are made at run time, as the
  // next test checks.
  struct Doc {
    const char* category;
    const char* file;
  } docs[] = {{"Borough", "borough.xml"}, {"World", "world.xml"}, {"Science", "science.xml"}};
  for (const Doc& d : docs) {
    SCOPED_TRACE(d.file);
    engine::GameObject* go = At(std::string("Quiz/Categories/") + d.category);
    ASSERT_NE(go, nullptr);
    auto* c = go->GetComponent<Vennick::Types::Category>();
    ASSERT_NE(c, nullptr);
    // Read from the source tree, so a document edited without updating the stored category in the
    // scene fails here.
    std::ifstream in(std::string(BOROUGH_SOURCE_DIR) + "/data/quiz/" + d.file);
    // Stream buffer iterators copy the file character by character, whitespace included; the empty
    // braces are the end-of-stream iterator.
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    quiz_xml::ReadOptions o;
    // The reader gets its pictures and sounds from this same world, which is what lets the pointer
    // comparisons below match the stored questions.
    o.assets = quiz_assets::In(world);
    quiz_xml::ReadResult r = quiz_xml::Read(text, o);
    ASSERT_TRUE(r.status) << r.status.message;
    EXPECT_GE(r.questions.size(), 30u);
    // Fatal, because the loop indexes both lists with the same i.
    ASSERT_EQ(c->questions.size(), r.questions.size());
    for (size_t i = 0; i < r.questions.size(); ++i) {
      const auto& a = c->questions[i];
      const auto& b = r.questions[i];
      SCOPED_TRACE(b.question);
      EXPECT_EQ(a.question, b.question);
      EXPECT_EQ(a.followup, b.followup);
      EXPECT_EQ(a.bonus, b.bonus);
      EXPECT_EQ(a.time, b.time);
      // Compares identity, not content: both sides must hold the same asset object, or both none.
      EXPECT_EQ(a.image.get(), b.image.get());
      EXPECT_EQ(a.sound.get(), b.sound.get());
      ASSERT_EQ(a.answers.size(), b.answers.size());
      int right = 0;
      for (size_t j = 0; j < a.answers.size(); ++j) {
        EXPECT_EQ(a.answers[j].answer, b.answers[j].answer);
        EXPECT_EQ(a.answers[j].isCorrect, b.answers[j].isCorrect);
        // Counts the document's right answers; the stored ones were just checked equal, so the
        // count holds for both.
        right += b.answers[j].isCorrect;
      }
      EXPECT_EQ(right, 1) << "one right answer a question";
      EXPECT_LE(b.answers.size(), 4u) << "no more answers than buttons";
    }
  }
  // Named pictures and sounds are packaged.
  int assets = 0;
  // A question with both a picture and a sound adds two to the total. A reference that is not set
  // adds nothing.
  for (const char* d : {"Borough", "Science"})
    for (const auto& q : At(std::string("Quiz/Categories/") + d)
                             ->GetComponent<Vennick::Types::Category>()
                             ->questions)
      assets += static_cast<bool>(q.image) + static_cast<bool>(q.sound);
  EXPECT_GE(assets, 3);
}

TEST_F(QuizInTheCity, TheArithmeticCategoryIsMadeWhenTheQuizFirstOpens) {
  auto* m = At("Quiz/Categories/Arithmetic")->GetComponent<Vennick::CategoryMath>();
  ASSERT_NE(m, nullptr);
  // Checked before the quiz is activated, to show that the questions come from opening it and are
  // not stored in the scene.
  EXPECT_TRUE(m->questions.empty());
  At("Quiz")->SetActive(true);
  EXPECT_EQ(m->questions.size(), 100u);
  EXPECT_FALSE(m->quizChanged);
}

TEST_F(QuizInTheCity, TheHudButtonOpensTheCategoryMenuOverEveryCategory) {
  engine::GameObject* quiz = At("Quiz");
  ASSERT_FALSE(quiz->activeSelf());
  At("Gameplay/QuizButton")->GetComponent<engine::Button>()->Click();
  // One frame is run after the click, so the checks see the screen once it has had an update.
  world.Step(1.0f / 60);
  EXPECT_TRUE(quiz->activeSelf());
  EXPECT_FALSE(At("Gameplay")->activeSelf()) << "the HUD gives way";
  auto* menu = At("Quiz/Start")->GetComponent<Vennick::VNKCategorySelector>();
  ASSERT_NE(menu, nullptr);
  // The three categories with documents plus Arithmetic.
  EXPECT_EQ(menu->categories.size(), 4u);
  for (const char* name : {"Borough", "World", "Science", "Arithmetic"})
    EXPECT_NE(At(std::string("Quiz/Start/CategoryGrid/") + name), nullptr) << name;
  auto* q = At("Quiz/Game")->GetComponent<Vennick::VNKGameController>();
  ASSERT_NE(q, nullptr);
  EXPECT_FALSE(q->questions.empty()) << "a category is offered at once";
  // Strictly greater: a round limited to 10 questions needs at least 11 indicators.
  EXPECT_GT(static_cast<int>(q->rewardbtn.size()), q->questionLimit)
      << "one indicator more than the most right answers of a round";
}

}  // namespace
