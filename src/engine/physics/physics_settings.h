#pragma once
// PhysicsSettings: a scene's settings of its physics world, applied when the component wakes.
#include <cstdint>

#include "engine/core/component.h"

namespace engine {

class PhysicsSettings final : public Behaviour {
  BOROUGH_TYPE(PhysicsSettings, Behaviour)

 public:
  // A bit per layer: colliders without a body there answer queries only (markers that are
  // looked up, never touched).
  int32_t queryOnlyLayers = 0;

  void Awake() override;

  static void Describe(TypeInfo<PhysicsSettings>& t);
};

}  // namespace engine
