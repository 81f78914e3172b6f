#include "game/population/enemy_subscribe.h"

BOROUGH_REGISTER(EnemySubscribe);

void EnemySubscribe::which_action_behaviour_should_perform_next(engine::GameObject*, int32_t) {}
