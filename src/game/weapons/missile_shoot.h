#pragma once
// The rocket-launcher pose of the city scene: shows the launcher props and hands the player the
// shotgun.
#include "engine/core/engine.h"
#include "engine/ui/ui.h"

class MissileShoot : public engine::Behaviour {
  BOROUGH_TYPE(MissileShoot, engine::Behaviour)
 public:
  engine::Ref<engine::Renderer> mesh;
  engine::Ref<engine::GameObject> shotgun;
  engine::Ref<engine::GameObject> rocketlauncher;

  void Start() override;
  void Update() override {}

  static void Describe(engine::TypeInfo<MissileShoot>& t) {
    t.field("mesh", &MissileShoot::mesh)
        .field("shotgun", &MissileShoot::shotgun)
        .field("rocketlauncher", &MissileShoot::rocketlauncher);
  }
};
