#include "game/missions/jobs/defuse_bomb.h"

#include "game/missions/mission_timers.h"
#include "game/ui/widgets.h"

BOROUGH_REGISTER(DefuseBomb);

using widgets::Show;

void DefuseBomb::Describe(engine::TypeInfo<DefuseBomb>& t) {
  t.field("timer", &DefuseBomb::timer)
      .field("Map", &DefuseBomb::Map)
      .field("Trigger", &DefuseBomb::Trigger)
      .field("time", &DefuseBomb::time)
      .op("startTime", &DefuseBomb::startTime);
}

void DefuseBomb::Start() {
  started_ = true;
  startTime();
}

// A later run of the job switches the bomb on again; its first run starts in Start.
void DefuseBomb::OnEnable() {
  if (started_) startTime();
}

void DefuseBomb::startTime() {
  Show(Map, true);
  Show(timer, true);
  Show(Trigger, true);
  if (timer)
    if (auto* clock = timer->GetComponent<MissionClock>()) clock->time = static_cast<float>(time);
}
