/*
 * Builds a whole quiz of arithmetic questions in one pass, each with its answers, bonus and time.
 * Awake and OnValidate decide when CreateQuestions runs, and quizChanged carries the need for a
 * rebuild from one to the other. The current operands, operation and result live in fields, so
 * after a run they hold the values of the last question generated.
 */
#include "game/minigames/quiz/category_math.h"

#include <algorithm>
#include <cmath>

#include "game/minigames/quiz/quiz_widgets.h"

namespace Vennick {

BOROUGH_REGISTER(CategoryMath);

// A zero divisor yields 0 instead of infinity. 1 / 8 is 12.5 hundredths and gives 0.12, while 7 /
// 8 is 87.5 and gives 0.88.
float CategoryMath::Quotient(float first, float second) {
  if (second == 0.0f) return 0.0f;
  // nearbyint rounds halves to the even neighbour in the default rounding mode.
  return static_cast<float>(std::nearbyint(static_cast<double>(first) / second * 100.0) / 100.0);
}

void CategoryMath::Awake() {
  // Without the flag the stored questions are kept as they are.
  if (!quizChanged) return;
  CreateQuestions();
  quizChanged = false;
}

void CategoryMath::OnValidate() {
  // At least 1, because std::clamp needs its upper bound not to be below the lower one.
  const int32_t total = std::max(1, totalLevels * questionsPerLevel);
  for (int32_t* at : {&useAdditionAtLevel, &useSubtractionAtLevel, &useMultiplicationAtLevel,
                      &useDivisionAtLevel})
    *at = std::clamp(*at, 1, total);
  quizChanged = true;
  if (createQuestions) {
    CreateQuestions();
    createQuestions = false;
    quizChanged = false;
  }
}

void CategoryMath::CreateQuestions() {
  engine::Random& random = world().random;
  // Either setting at zero or below makes the count 0, so the loop never divides by a
  // questionsPerLevel of 0.
  const int32_t count = std::max(0, totalLevels) * std::max(0, questionsPerLevel);
  questions.assign(static_cast<size_t>(count), Question{});
  for (int32_t i = 0; i < count; ++i) {
    const int32_t level = i / questionsPerLevel;
    // Strings rather than chars, since × and ÷ take more than one byte in UTF-8.
    std::vector<std::string> signs;
    // i counts from 0 and the thresholds from 1. With the defaults, i = 8 offers only addition,
    // and i = 9, the tenth question, is the first that may subtract.
    if (i + 1 >= useAdditionAtLevel) signs.push_back("+");
    if (i + 1 >= useSubtractionAtLevel) signs.push_back("-");
    if (i + 1 >= useMultiplicationAtLevel) signs.push_back("×");
    if (i + 1 >= useDivisionAtLevel) signs.push_back("÷");
    possibleOperations.clear();
    for (const std::string& s : signs) possibleOperations += s;
    Question& q = questions[static_cast<size_t>(i)];
    if (signs.empty()) {
      engine::Log::Errorf("Quiz category \"{}\": no operation for question {}", categoryName,
                          i + 1);
      // The blank question keeps its place, so later indexes and levels do not shift.
      continue;
    }
    // With the defaults, i = 25 is level 2: the range is 9 + 2 * 10 = 29, the bonus 300 and the
    // time 9 seconds.
    currentNumbersRange = numbersRange + level * numbersRangeIncrease;
    // Range leaves out its upper bound, so a range of 9 draws 1 to 8. Starting at 1 also keeps the
    // divisor from being 0.
    firstNumber = static_cast<float>(random.Range(1, currentNumbersRange));
    operation = signs[static_cast<size_t>(random.Range(0, static_cast<int>(signs.size())))];
    secondNumber = static_cast<float>(random.Range(1, currentNumbersRange));
    if (operation == "+")
      result = firstNumber + secondNumber;
    else if (operation == "-")
      result = firstNumber - secondNumber;
    else if (operation == "×")
      result = firstNumber * secondNumber;
    else
      result = Quotient(firstNumber, secondNumber);
    // The first answer is the result itself. Wrong ones lie k * k above or below it, by 1, 4 and 9
    // for four answers, so no two are equal: a result of 12 may give 12, 13, 8 and 21.
    for (int32_t k = 0; k < answersPerQuestion; ++k) {
      Types::Answer& a = q.answers.emplace_back();
      double value = result;
      if (k > 0) {
        const double step = static_cast<double>(k) * k;
        value += random.Range(0, 2) == 0 ? step : -step;
      }
      a.answer = quiz_widgets::Number(value);
      a.isCorrect = k == 0;
    }
    q.question = quiz_widgets::Number(firstNumber) + " " + operation + " " +
                 quiz_widgets::Number(secondNumber);
    q.bonus = static_cast<float>(bonusPerQuestion + level * bonusIncrease);
    q.time = static_cast<float>(timePerQuestion + level * timeIncrease);
  }
}

void CategoryMath::Describe(engine::TypeInfo<CategoryMath>& t) {
  using C = CategoryMath;
  t.field("categoryName", &C::categoryName)
      .field("categoryIcon", &C::categoryIcon)
      .field("categoryColor", &C::categoryColor)
      .field("totalLevels", &C::totalLevels)
      .field("questionsPerLevel", &C::questionsPerLevel)
      .field("answersPerQuestion", &C::answersPerQuestion)
      .field("numbersRange", &C::numbersRange)
      .field("currentNumbersRange", &C::currentNumbersRange)
      .field("bonusPerQuestion", &C::bonusPerQuestion)
      .field("timePerQuestion", &C::timePerQuestion)
      .field("numbersRangeIncrease", &C::numbersRangeIncrease)
      .field("bonusIncrease", &C::bonusIncrease)
      .field("timeIncrease", &C::timeIncrease)
      .field("useAdditionAtLevel", &C::useAdditionAtLevel)
      .field("useSubtractionAtLevel", &C::useSubtractionAtLevel)
      .field("useMultiplicationAtLevel", &C::useMultiplicationAtLevel)
      .field("useDivisionAtLevel", &C::useDivisionAtLevel)
      .field("operationsCount", &C::operationsCount)
      .field("possibleOperations", &C::possibleOperations)
      .field("createQuestions", &C::createQuestions)
      .field("questions", &C::questions)
      .field("alreadyUsed", &C::alreadyUsed)
      .field("categoryObject", &C::categoryObject)
      .field("categoryIndex", &C::categoryIndex)
      .field("quizChanged", &C::quizChanged)
      .field("firstNumber", &C::firstNumber)
      .field("secondNumber", &C::secondNumber)
      .field("operation", &C::operation)
      .field("result", &C::result)
      .op("CreateQuestions", &C::CreateQuestions)
      .op("OnValidate", &C::OnValidate);
}

}  // namespace Vennick
