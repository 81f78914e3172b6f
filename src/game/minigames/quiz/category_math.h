#pragma once
// A quiz category of generated arithmetic: sums, differences, products and quotients of random
// whole numbers whose range, bonus and time grow with the level. Each operation joins from a
// given question number (counted in questions, from 1).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "game/minigames/quiz/quiz_types.h"

namespace Vennick {

class CategoryMath : public engine::Behaviour {
  BOROUGH_TYPE(CategoryMath, engine::Behaviour)
 public:
  using Question = Types::Question;

  std::string categoryName;
  engine::Ref<engine::Sprite> categoryIcon;
  engine::Color categoryColor = engine::Color::red();
  int32_t totalLevels = 10;
  int32_t questionsPerLevel = 10;
  int32_t answersPerQuestion = 4;
  int32_t numbersRange = 9;  // numbers at level 0 are below it
  int32_t currentNumbersRange = 0;
  int32_t bonusPerQuestion = 100;
  int32_t timePerQuestion = 5;
  int32_t numbersRangeIncrease = 10;
  int32_t bonusIncrease = 100;
  int32_t timeIncrease = 2;
  int32_t useAdditionAtLevel = 1;
  int32_t useSubtractionAtLevel = 10;
  int32_t useMultiplicationAtLevel = 20;
  int32_t useDivisionAtLevel = 30;
  float operationsCount = 1.0f;  // always one operation a question
  std::string possibleOperations;
  bool createQuestions = false;
  std::vector<Question> questions;
  bool alreadyUsed = false;
  engine::Ref<engine::GameObject> categoryObject;
  int32_t categoryIndex = 0;
  bool quizChanged = false;
  float firstNumber = 0.0f;
  float secondNumber = 0.0f;
  std::string operation;
  float result = 0.0f;

  // Generated when created with quizChanged still set.
  void Awake() override;
  void CreateQuestions();
  // After the settings were edited: the four thresholds clamped to 1 .. the number of
  // questions and quizChanged set; with createQuestions set the list is made at once and both
  // flags cleared.
  void OnValidate();

  // The quotient rounded to two decimals, halves to the even neighbour.
  static float Quotient(float first, float second);

  static void Describe(engine::TypeInfo<CategoryMath>& t);
};

}  // namespace Vennick
