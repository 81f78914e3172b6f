/*
 * Starts the dropped cash's lifetime through a delayed destroy on enable.
 */
#include "game/progress/money_spawned_for_player.h"

BOROUGH_REGISTER(money_spawned_for_player);

void money_spawned_for_player::OnEnable() {
  world().Destroy(&gameObject(), kLifetime);
}
