/*
 * Tests the generator of arithmetic quiz questions: ranges, signs, bonus, time and answers by
 * level, rounding of quotients, and the clamping of edited settings. Operands and signs vary from
 * run to run, so the tests read the question text back and work out the expected answer from it.
 * The settings are plain fields that take effect at the next CreateQuestions or OnValidate call.
 */
#include "game/minigames/quiz/category_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "quiz_fixture.h"

namespace {

using Vennick::CategoryMath;

struct Parsed {
  int first = 0, second = 0;
  std::string sign;
};

// Splits at the first and last space, so the sign can be more than one byte long, as × and ÷ are
// in UTF-8. Text without a leading number makes stoi throw, which fails the test.
Parsed Parse(const std::string& text) {
  Parsed p;
  const size_t a = text.find(' '), b = text.rfind(' ');
  p.first = std::stoi(text.substr(0, a));
  p.sign = text.substr(a + 1, b - a - 1);
  p.second = std::stoi(text.substr(b + 1));
  return p;
}

class CategoryMathTest : public quiz_test::QuizWorld {
 protected:
  CategoryMath* Make() { return world_.CreateGameObject("Math")->AddComponent<CategoryMath>(); }
};

TEST_F(CategoryMathTest, LevelsGrowTheNumbersBonusAndTimeAndAddOperationsInTurn) {
  CategoryMath* m = Make();
  m->CreateQuestions();
  ASSERT_EQ(m->questions.size(), 100u);
  // Each row follows from its level n, counted from 0: operands stay below 9 + 10n, the bonus is
  // 100(n + 1) and the time is 5 + 2n. Level 9 gives 99, 1000 and 23.
  struct Level {
    int level, bound, bonus, time;
  } levels[] = {{0, 9, 100, 5}, {1, 19, 200, 7}, {2, 29, 300, 9}, {9, 99, 1000, 23}};
  for (const Level& l : levels) {
    SCOPED_TRACE(l.level);
    for (int k = 0; k < 10; ++k) {
      const int i = l.level * 10 + k;
      const auto& q = m->questions[static_cast<size_t>(i)];
      const Parsed p = Parse(q.question);
      EXPECT_GE(p.first, 1);
      EXPECT_LT(p.first, l.bound);
      EXPECT_GE(p.second, 1);
      EXPECT_LT(p.second, l.bound);
      EXPECT_EQ(q.bonus, l.bonus);
      EXPECT_EQ(q.time, l.time);
      // Question numbers from 1: "-" from 10, "×" from 20, "÷" from 30.
      const std::set<std::string> allowed = i + 1 < 10   ? std::set<std::string>{"+"}
                                            : i + 1 < 20 ? std::set<std::string>{"+", "-"}
                                            : i + 1 < 30
                                                ? std::set<std::string>{"+", "-", "×"}
                                                : std::set<std::string>{"+", "-", "×", "÷"};
      // The limits go by question number and not by level: the last question of level 0 is number
      // 10, so it may already be a subtraction.
      EXPECT_TRUE(allowed.count(p.sign)) << q.question << " at question " << i + 1;
      ASSERT_EQ(q.answers.size(), 4u);
      EXPECT_TRUE(q.answers[0].isCorrect);
      // Division uses the class's own rounding here; the next test checks that rounding against
      // fixed values.
      double expect = p.sign == "+"   ? p.first + p.second
                      : p.sign == "-" ? p.first - p.second
                      : p.sign == "×" ? p.first * p.second
                                      : CategoryMath::Quotient(p.first, p.second);
      EXPECT_NEAR(std::stod(q.answers[0].answer), expect, 1e-6) << q.question;
      for (int a = 1; a < 4; ++a) {
        EXPECT_FALSE(q.answers[static_cast<size_t>(a)].isCorrect);
        // Wrong answer number a is off by a squared, so by 1, 4 or 9, and may lie on either side
        // of the right one.
        EXPECT_NEAR(std::fabs(std::stod(q.answers[static_cast<size_t>(a)].answer) - expect), a * a,
                    1e-6);
      }
    }
  }
  std::set<std::string> seen;
  // The check above only forbids signs that come too early. This one makes sure that none is
  // missing altogether.
  for (const auto& q : m->questions) seen.insert(Parse(q.question).sign);
  EXPECT_EQ(seen.size(), 4u) << "every operation turns up in a hundred questions";
}

// 0.125, 0.375 and 0.625 are exact in binary, so they are true halves: they go to the even digit,
// giving 0.12, 0.38 and 0.62.
TEST_F(CategoryMathTest, QuotientsRoundToTwoDecimalsHalvesToEven) {
  struct Case {
    int first, second;
    const char* want;
  } cases[] = {{7, 3, "2.33"}, {2, 3, "0.67"}, {1, 8, "0.12"}, {3, 8, "0.38"},
               {5, 8, "0.62"}, {8, 4, "2"},    {5, 2, "2.5"},  {1, 16, "0.06"}};
  CategoryMath* m = Make();
  m->totalLevels = 1;
  m->questionsPerLevel = 1;
  m->useAdditionAtLevel = 2;  // only division at question 1
  m->useDivisionAtLevel = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + " / " + std::to_string(c.second));
    const float q =
        CategoryMath::Quotient(static_cast<float>(c.first), static_cast<float>(c.second));
    EXPECT_NEAR(q, std::stod(c.want), 1e-6);
  }
  // 7 ÷ 3 with four answers: 2.33 and 2.33 plus or minus 1, 4 and 9, written shortest.
  for (int tries = 0; tries < 500; ++tries) {
    // The operands are random, so the list is made again until the wanted pair turns up. If 1 to 8
    // are drawn evenly, that is one chance in 64 per try, and 500 misses in a row are very
    // unlikely.
    m->CreateQuestions();
    if (m->questions[0].question != "7 ÷ 3") continue;
    const auto& a = m->questions[0].answers;
    EXPECT_EQ(a[0].answer, "2.33");
    const std::set<std::string> wrong[] = {{"3.33", "1.33"}, {"6.33", "-1.67"}, {"11.33", "-6.67"}};
    for (int k = 1; k < 4; ++k) EXPECT_TRUE(wrong[k - 1].count(a[static_cast<size_t>(k)].answer));
    return;
  }
  ADD_FAILURE() << "7 ÷ 3 never came up";
}

TEST_F(CategoryMathTest, SubtractionMayGoBelowZero) {
  CategoryMath* m = Make();
  m->useSubtractionAtLevel = 1;
  // 101 lies past the last of the hundred questions, so these three operations never start.
  m->useAdditionAtLevel = m->useMultiplicationAtLevel = m->useDivisionAtLevel = 101;
  m->CreateQuestions();
  bool negative = false;
  for (const auto& q : m->questions) {
    const Parsed p = Parse(q.question);
    ASSERT_EQ(p.sign, "-");
    EXPECT_EQ(std::stoi(q.answers[0].answer), p.first - p.second);
    // One question with a smaller first number is enough to show that operands are not swapped to
    // keep the result positive.
    negative |= p.first < p.second;
  }
  EXPECT_TRUE(negative);
}

TEST_F(CategoryMathTest, EditedSettingsAreClampedAndMadeWhenAsked) {
  CategoryMath* m = Make();
  m->totalLevels = 2;
  m->questionsPerLevel = 5;
  m->useAdditionAtLevel = 0;
  m->useDivisionAtLevel = 50;
  // Two levels of five make ten questions, so the start numbers are held within 1 to 10: 0 rises
  // to 1 and 50 drops to 10. The edit only marks the quiz as changed and makes no questions.
  m->OnValidate();
  EXPECT_EQ(m->useAdditionAtLevel, 1);
  EXPECT_EQ(m->useDivisionAtLevel, 10);
  EXPECT_TRUE(m->quizChanged);
  EXPECT_TRUE(m->questions.empty());
  // Acts as a one-time request: OnValidate builds the ten questions, then clears both this flag
  // and the changed mark.
  m->createQuestions = true;
  m->OnValidate();
  EXPECT_EQ(m->questions.size(), 10u);
  EXPECT_FALSE(m->quizChanged);
  EXPECT_FALSE(m->createQuestions);
}

}  // namespace
