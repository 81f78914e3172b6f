#pragma once
// A mission helicopter's health: every player shot takes 5 whatever the gun; at 0 it drops out
// of its path and falls, and every later shot repeats that.
#include "engine/core/engine.h"

class HelicopterHealth : public engine::Behaviour {
  BOROUGH_TYPE(HelicopterHealth, engine::Behaviour)
 public:
  float total_Health = 0.0f;
  engine::Ref<engine::GameObject> blast;  // shown on destruction

  void HDamage();

  static void Describe(engine::TypeInfo<HelicopterHealth>& t) {
    t.field("total_Health", &HelicopterHealth::total_Health)
        .field("blast", &HelicopterHealth::blast)
        .op("HDamage", &HelicopterHealth::HDamage);
  }
};
