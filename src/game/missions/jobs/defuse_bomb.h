#pragma once
// `DefuseBomb`: a bomb to reach in time. Before its first frame, and each time its job is run
// again, the map, the job's clock and the bomb's trigger go on and the clock starts at `time`
// seconds. What reaching the trigger does is the scene's.
#include <cstdint>

#include "engine/core/engine.h"

class DefuseBomb : public engine::Behaviour {
  BOROUGH_TYPE(DefuseBomb, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> timer, Map, Trigger;
  int32_t time = 0;  // seconds

  void Start() override;
  void OnEnable() override;
  void startTime();

  static void Describe(engine::TypeInfo<DefuseBomb>& t);

 private:
  bool started_ = false;
};
