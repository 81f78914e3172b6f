/*
 * Tints the object's text mesh and graphics from colorList, either easing from colour to colour or
 * holding one. Start applies a first colour at once; Update then counts down changeTime, steps
 * colorIndex and blends the tints towards the colour it points at.
 */
#include "game/minigames/quiz/vnk_animate_colors.h"

#include <algorithm>

#include "engine/reflect/statics.h"
#include "engine/ui/ui.h"

BOROUGH_REGISTER(VNKAnimateColors);
BOROUGH_STATIC(VNKAnimateColors, instance);

template <class F>
void VNKAnimateColors::ForEachTint(F f) {
  if (auto* mesh = GetComponent<engine::TextMesh>()) f(mesh->color);
  for (engine::Graphic* g : gameObject().GetComponents<engine::Graphic>()) f(g->color);
}

void VNKAnimateColors::Start() {
  instance = this;
  SetColor();
}

void VNKAnimateColors::SetColor() {
  if (colorList.empty()) return;
  const engine::Color c = randomColor ? colorList[static_cast<size_t>(world().random.Range(
                                            0, static_cast<int>(colorList.size())))]
                                      : colorList.front();
  ForEachTint([&](engine::Color& tint) { tint = c; });
}

void VNKAnimateColors::Update() {
  if (isPaused) {
    SetColor();
    return;
  }
  if (colorList.empty()) return;
  const float dt = world().time.deltaTime;
  if (changeTime > 0.0f) {
    changeTimeCount -= dt;
    if (changeTimeCount <= 0.0f) {
      changeTimeCount = changeTime;
      // Without looping the index stays on the last colour.
      if (colorIndex < static_cast<int32_t>(colorList.size()) - 1)
        ++colorIndex;
      else if (isLooping)
        colorIndex = 0;
    }
  }
  // colorIndex and colorList are public and can change between frames, so the index is pulled back
  // into range: 5 with three colours becomes 2.
  colorIndex = std::clamp(colorIndex, 0, static_cast<int32_t>(colorList.size()) - 1);
  const engine::Color target = colorList[static_cast<size_t>(colorIndex)];
  // A frame covers changeSpeed * dt of the gap still left: at speed 1 and 0.02 s a tint moves 2%
  // closer, slowing as it nears the target.
  ForEachTint(
      [&](engine::Color& tint) { tint = engine::Color::Lerp(tint, target, changeSpeed * dt); });
}

void VNKAnimateColors::Describe(engine::TypeInfo<VNKAnimateColors>& t) {
  using C = VNKAnimateColors;
  t.field("colorList", &C::colorList)
      .field("colorIndex", &C::colorIndex)
      .field("changeTime", &C::changeTime)
      .field("changeTimeCount", &C::changeTimeCount)
      .field("changeSpeed", &C::changeSpeed)
      .field("isPaused", &C::isPaused)
      .field("isLooping", &C::isLooping)
      .field("randomColor", &C::randomColor)
      .op("Pause", &C::Pause)
      .op("SetColor", &C::SetColor);
}
