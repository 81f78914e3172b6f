#pragma once
// The quiz's category menu: a wheel or a grid of categories that hands the chosen category's
// questions to the quiz controller and starts its round. The categories are walked in order:
// each start hides the category just played and offers the next; once every category has been
// played they are all offered again. A grid button chooses the category played next.
#include <cstdint>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "game/minigames/quiz/quiz_types.h"

namespace Vennick {

class VNKCategorySelector : public engine::Behaviour {
  BOROUGH_TYPE(VNKCategorySelector, engine::Behaviour)
 public:
  engine::Ref<engine::Transform> categoryWheelObject;  // found as "CategoryWheel"
  engine::Ref<engine::Transform> categoryGridObject;   // found as "CategoryGrid"
  engine::Ref<engine::GameObject> wheelPointer;
  engine::Ref<engine::RectTransform> categoryObject;  // the template of one slice or button
  engine::Ref<engine::GameObject> gameController;     // found by the tag "GameController"
  // Each a Category or a CategoryMath.
  std::vector<engine::Ref<engine::Behaviour>> categories;
  int32_t currentCategory = 0;
  float sliceSize = 0.0f;
  float sliceAngle = 0.0f;
  int32_t categoriesToVictory = 3;
  engine::Ref<engine::Transform> victoryCanvas;
  engine::Ref<engine::AudioClip> soundVictory;
  bool randomize = true;

  void Start() override;
  void OnEnable() override;
  void SetCategory(int32_t setValue);
  void StartGame();

  static void Describe(engine::TypeInfo<VNKCategorySelector>& t);

 private:
  void BuildWheel();
  void BuildGrid();
  bool started_ = false;
  int32_t played_ = 0;  // rounds started from this menu
};

}  // namespace Vennick
