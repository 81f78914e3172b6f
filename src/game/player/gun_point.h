#pragma once
// A way point that, once the player walks into it, shows the next ones and goes away.
#include "engine/core/engine.h"
#include "engine/physics/collider.h"

class gunPoint : public engine::Behaviour {
  BOROUGH_TYPE(gunPoint, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> lastpoint;
  engine::Ref<engine::GameObject> lastpointins;
  void OnTriggerEnter(engine::Collider& other) override;
  static void Describe(engine::TypeInfo<gunPoint>& t) {
    t.field("lastpoint", &gunPoint::lastpoint).field("lastpointins", &gunPoint::lastpointins);
  }
};
