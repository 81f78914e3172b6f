#pragma once
// Sets a mission NPC on the player: half a second after its start the NPC behaviour on the same
// object chooses its next action against the player, and so do the people within 30 units.
#include "engine/core/engine.h"

namespace mission_targets {
inline constexpr float kHandOffDelay = 0.5f;
inline constexpr int kSurroundingRadius = 30;
// The hand-off itself: the behaviour on `npc` turns on `player`.
void TargetPlayer(engine::GameObject& npc, const engine::Ref<engine::GameObject>& player);
}  // namespace mission_targets

class Give_Target_to_enemy_mission_based_generic : public engine::Behaviour {
  BOROUGH_TYPE(Give_Target_to_enemy_mission_based_generic, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> player;

  void Start() override;
  void target_define();

  static void Describe(engine::TypeInfo<Give_Target_to_enemy_mission_based_generic>& t) {
    t.field("player", &Give_Target_to_enemy_mission_based_generic::player, engine::Transient)
        .op("target_define", &Give_Target_to_enemy_mission_based_generic::target_define);
  }
};
