#pragma once
// A line that always joins an anchor (`end`) and the player: each frame the line takes the
// points of `ropePositions`, then its last point is set to the player and the one before to the
// anchor. `instance` is the first one created.
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"

class Rope : public engine::Behaviour {
  BOROUGH_TYPE(Rope, engine::Behaviour)
 public:
  static inline engine::Ref<Rope> instance;

  engine::Ref<engine::Transform> player;
  engine::Ref<engine::Transform> end;
  engine::Ref<engine::LineRenderer> rope;
  std::vector<engine::Vector3> ropePositions;

  void Awake() override;
  void Update() override;

  static void Describe(engine::TypeInfo<Rope>& t) {
    t.field("player", &Rope::player, engine::Required)
        .field("end", &Rope::end, engine::Required)
        .field("rope", &Rope::rope, engine::Required)
        .field("ropePositions", &Rope::ropePositions, engine::Transient);
  }
};
