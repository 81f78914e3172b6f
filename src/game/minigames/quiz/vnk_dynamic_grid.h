#pragma once
// Switches a grid's layout between landscape and portrait screens: a width below the height
// (whole-number ratio 0) takes the vertical layout, anything else the horizontal one.
#include <cstdint>

#include "engine/core/engine.h"

class VNKDynamicGrid : public engine::Behaviour {
  BOROUGH_TYPE(VNKDynamicGrid, engine::Behaviour)
 public:
  engine::Vector2 horizontalCellSize{260, 120};
  int32_t horizontalGridSize = 3;
  engine::Vector2 verticalCellSize{180, 80};
  int32_t verticalGridSize = 1;
  float currentAspectRatio = 0.0f;

  void Awake() override { Apply(); }
  void Update() override { Apply(); }
  void Apply();

  static void Describe(engine::TypeInfo<VNKDynamicGrid>& t);
};
