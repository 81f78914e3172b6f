#pragma once
// An intro animation played in real time, so it runs while the game's time scale is 0.
#include "engine/anim/anim.h"
#include "engine/core/engine.h"

class VNKAnimateUI : public engine::Behaviour {
  BOROUGH_TYPE(VNKAnimateUI, engine::Behaviour)
 public:
  float currentTime = 0.0f;
  float previousTime = 0.0f;
  float deltaTime = 0.0f;             // real seconds since the last frame
  engine::LegacyClip introAnimation;  // an empty name is no clip
  engine::Ref<engine::Animation> animationObject;
  float animationTime = 0.0f;
  bool isAnimating = false;
  bool playOnEnabled = true;

  void OnEnable() override;
  void Update() override;
  void PlayAnimation();

  static void Describe(engine::TypeInfo<VNKAnimateUI>& t);
};
