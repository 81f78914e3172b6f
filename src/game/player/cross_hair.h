#pragma once
// The aiming crosshair: an object 70 units in front of the main camera at the screen centre.
#include "engine/core/engine.h"
#include "engine/physics/camera.h"

class CrossHair : public engine::Behaviour {
  BOROUGH_TYPE(CrossHair, engine::Behaviour)
 public:
  engine::Ref<engine::Camera> cam;

  void Start() override;
  // Puts the crosshair back at the screen centre.
  void resetpos_crosshair();

  static void Describe(engine::TypeInfo<CrossHair>& t) {
    t.field("cam", &CrossHair::cam).op("resetpos_crosshair", &CrossHair::resetpos_crosshair);
  }
};
