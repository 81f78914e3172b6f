#pragma once
// Two small exits:
// - `PoliceExit`, the police job's drop point: the player's car arriving puts the player out on
//   foot and switches the point off.
// - `ShootExit`: the player walking out of the shooting gallery closes its panel.
#include "engine/core/engine.h"
#include "engine/physics/collider.h"

class PoliceExit : public engine::Behaviour {
  BOROUGH_TYPE(PoliceExit, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> self;

  void OnTriggerEnter(engine::Collider& other) override;

  static void Describe(engine::TypeInfo<PoliceExit>& t);
};

class ShootExit : public engine::Behaviour {
  BOROUGH_TYPE(ShootExit, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> shootingPanel;

  void OnTriggerEnter(engine::Collider& other) override;

  static void Describe(engine::TypeInfo<ShootExit>& t);
};
