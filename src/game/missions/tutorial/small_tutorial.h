#pragma once
// A one-off tutorial panel at a trigger point: the player walking in freezes the game (time scale
// 0) under the panel; its button lets time run again and switches the trigger off for the rest of
// the scene.
#include "engine/core/engine.h"
#include "engine/physics/collider.h"

class small_tutorial : public engine::Behaviour {
  BOROUGH_TYPE(small_tutorial, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> small_tutorial_panel;

  void OnTriggerEnter(engine::Collider& other) override;
  void off_tutorial();

  static void Describe(engine::TypeInfo<small_tutorial>& t) {
    t.field("small_tutorial_panel", &small_tutorial::small_tutorial_panel)
        .op("off_tutorial", &small_tutorial::off_tutorial);
  }
};
