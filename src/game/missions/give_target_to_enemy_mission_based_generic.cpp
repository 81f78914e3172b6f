/*
 * Looks up the object tagged Player at start and, after the delay, passes it to the NPC's
 * EnemySubscribe. TargetPlayer is a free function so that other mission components can make the
 * same hand-off.
 */
#include "game/missions/give_target_to_enemy_mission_based_generic.h"

#include "game/population/enemy_subscribe.h"

BOROUGH_REGISTER(Give_Target_to_enemy_mission_based_generic);

namespace mission_targets {
void TargetPlayer(engine::GameObject& npc, const engine::Ref<engine::GameObject>& player) {
  // The tag search may have found nobody; the NPC is then left as it was.
  if (!player) return;
  if (auto* behaviour = npc.GetComponent<EnemySubscribe>())
    behaviour->which_action_behaviour_should_perform_next(player.get(), kSurroundingRadius);
}
}  // namespace mission_targets

void Give_Target_to_enemy_mission_based_generic::Start() {
  player = world().FindWithTag("Player");
  Invoke("target_define", mission_targets::kHandOffDelay);
}

void Give_Target_to_enemy_mission_based_generic::target_define() {
  mission_targets::TargetPlayer(gameObject(), player);
}
