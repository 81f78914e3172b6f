// The armed side of a person: the operations its fight and its animations call. An armed person
// closes in and brawls.
#include "game/population/enemy_subscribe.h"

void EnemySubscribe::Shooting_AI_overall() {}
void EnemySubscribe::Change_behaviour_AI_from_shooting_Imediate() {}
void EnemySubscribe::Refill_Bullets() {}
void EnemySubscribe::bullets_spawn_again_when_finished_and_respawn_enemy() {}
void EnemySubscribe::Shoot_Event() {}
void EnemySubscribe::ReloadSound() {}
void EnemySubscribe::Shoot(engine::GameObject*, engine::GameObject*) {}
void EnemySubscribe::LeftPunchHitAnim() {}
void EnemySubscribe::RightPunchHitAnim() {}
void EnemySubscribe::MidKickLeftHitAnim() {}
void EnemySubscribe::LeftPunchHitRoundAnim() {}
void EnemySubscribe::RightKickMidHitAnim() {}
void EnemySubscribe::Left_Punch_Sound_Effect() {}
void EnemySubscribe::Right_Punch_Sound_Effect() {}
void EnemySubscribe::Left_Kick_Sound_Effect() {}
void EnemySubscribe::Right_Kick_Sound_Effect() {}
