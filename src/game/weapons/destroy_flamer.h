#pragma once
// A flame effect that removes itself when told how long it has left.
#include "engine/core/engine.h"

class destroy_flamer : public engine::Behaviour {
  BOROUGH_TYPE(destroy_flamer, engine::Behaviour)
 public:
  static inline engine::Ref<destroy_flamer> flamer_destroy;

  void Awake() override;
  // Destroys this object `time` seconds of game time from now.
  void des(float time);

  static void Describe(engine::TypeInfo<destroy_flamer>& t) { t.op("des", &destroy_flamer::des); }
};
