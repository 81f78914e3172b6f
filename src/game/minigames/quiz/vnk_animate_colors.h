#pragma once
// Cycles the colour of the object's texts and images through a list, or holds one while paused.
#include <cstdint>
#include <vector>

#include "engine/core/engine.h"

class VNKAnimateColors : public engine::Behaviour {
  BOROUGH_TYPE(VNKAnimateColors, engine::Behaviour)
 public:
  std::vector<engine::Color> colorList;
  int32_t colorIndex = 0;
  float changeTime = 1.0f;  // seconds on each colour; 0 never moves on
  float changeTimeCount = 0.0f;
  float changeSpeed = 1.0f;
  bool isPaused = false;
  bool isLooping = true;
  bool randomColor = false;
  static inline engine::Ref<VNKAnimateColors> instance;  // the last one started

  void Start() override;
  void Update() override;
  void Pause(bool pauseState) { isPaused = pauseState; }
  // The first colour of the list, or one at random: applied at once.
  void SetColor();

  static void Describe(engine::TypeInfo<VNKAnimateColors>& t);

 private:
  template <class F>
  void ForEachTint(F f);
};
