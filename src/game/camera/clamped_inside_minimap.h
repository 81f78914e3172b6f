#pragma once
// Keeps a minimap marker at its fixed place (its parent's spot at start) and, when that is
// farther than MinimapSize from the player, pulls it onto the circle of that radius around the
// player so distant markers stay on the minimap's rim. Runs after all other per-frame work.
#include "engine/core/engine.h"

class Clamped_inside_minimap : public engine::Behaviour {
  BOROUGH_TYPE(Clamped_inside_minimap, engine::Behaviour)
 public:
  engine::Ref<engine::Transform> player;  // its root object is used when it has one
  float MinimapSize = 0.0f;               // world units
  engine::Vector3 TempV3;
  engine::Vector3 centerPosition;
  engine::Vector3 fromOriginToObject;

  void Start() override;
  void LateUpdate() override;

  static void Describe(engine::TypeInfo<Clamped_inside_minimap>& t) {
    t.field("player", &Clamped_inside_minimap::player)
        .field("MinimapSize", &Clamped_inside_minimap::MinimapSize)
        .field("TempV3", &Clamped_inside_minimap::TempV3)
        .field("centerPosition", &Clamped_inside_minimap::centerPosition)
        .field("fromOriginToObject", &Clamped_inside_minimap::fromOriginToObject);
  }
};
