#pragma once
// Lets one music object live through scene changes: a second one, arriving with a new scene,
// removes itself.
#include <string>

#include "engine/core/engine.h"

class VNKGlobalMusic : public engine::Behaviour {
  BOROUGH_TYPE(VNKGlobalMusic, engine::Behaviour)
 public:
  std::string musicTag = "Music";
  float instanceTime = 0.0f;  // never set

  void Awake() override;
  void Start() override;

  static void Describe(engine::TypeInfo<VNKGlobalMusic>& t);
};
