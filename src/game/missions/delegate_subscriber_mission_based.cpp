/*
 * Turns raised enemy deaths into a running total and, once the total is high enough, schedules the
 * switch to the next level. The subscription follows enable and disable, with destruction as a
 * further point of removal.
 */
#include "game/missions/delegate_subscriber_mission_based.h"

#include "game/missions/delegate_creator_mission_based.h"
#include "game/player/player_tps_controller.h"
#include "game/ui/widgets.h"

BOROUGH_REGISTER(Delegate_Subscriber_mission_based);

using S = Delegate_Subscriber_mission_based;
using widgets::Show;

void S::Describe(engine::TypeInfo<S>& t) {
  t.field("count_enemy", &S::count_enemy)
      .field("add_count", &S::add_count)
      .field("previouslvl", &S::previouslvl)
      .field("NewLvl", &S::NewLvl)
      .field("crol", &S::crol)
      .field("ps", &S::ps)
      .op("enemy_death", &S::enemy_death)
      .op("complete", &S::complete);
}

void S::OnEnable() {
  // Removing first keeps a single entry per object, so a repeated enable cannot make one death
  // count twice.
  Delegate_Creator_mission_based::Unsubscribe(*this);
  engine::Ref<S> self = this;
  Delegate_Creator_mission_based::Subscribe(*this, [self](int32_t count) {
    // A raise works on a copy of the list, so this can run after the unsubscribe; hence the test.
    if (self) self->enemy_death(count);
  });
}

void S::OnDisable() {
  Delegate_Creator_mission_based::Unsubscribe(*this);
}

void S::OnDestroy() {
  Delegate_Creator_mission_based::Unsubscribe(*this);
}

void S::enemy_death(int32_t count) {
  add_count += count;
  if (add_count >= count_enemy) Invoke("complete", 3.0f);
}

void S::complete() {
  Show(crol, false);
  Show(previouslvl, false);
  if (ps) ps->player_health = kPlayerHealthAfter;
  Show(NewLvl, true);
}
