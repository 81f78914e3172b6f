/*
 * Carries a fare from pickup to drop. TaxiQuest opens the next point and starts the clock;
 * TaxiQuestComplete remembers the arriving car, puts the player out and leaves the rest to delayed
 * calls. Of these, carDestroy pays and then calls carOff, which repeats until the player is clear
 * of the car.
 */
#include "game/missions/jobs/taxi_quest.h"

#include "game/missions/jobs/job_pay.h"
#include "game/missions/mission_timers.h"
#include "game/traffic/main_car_ai_script.h"
#include "game/ui/widgets.h"

BOROUGH_REGISTER(TaxiQuest);
BOROUGH_REGISTER(TaxiQuestComplete);

using widgets::Show;

namespace {
constexpr float kRetry = 0.25f;  // seconds between looks for the player out of the car
}

void TaxiQuest::Describe(engine::TypeInfo<TaxiQuest>& t) {
  t.field("Passenger", &TaxiQuest::Passenger)
      .field("Curr", &TaxiQuest::Curr)
      .field("Next", &TaxiQuest::Next)
      .field("Instruction", &TaxiQuest::Instruction)
      .field("Timer", &TaxiQuest::Timer);
}

void TaxiQuest::OnTriggerEnter(engine::Collider& other) {
  if (!isActiveAndEnabled() || !side_jobs::PlayersCar(other)) return;
  Show(Passenger, false);
  Show(Next, true);
  Show(Instruction, true);
  Show(Timer, true);
  // The ride's own clock: the story's mission timer is left alone, it may be running.
  if (Timer)
    if (auto* clock = Timer->GetComponent<MissionClock>()) clock->time = kRideSeconds;
  Show(Curr, false);
}

void TaxiQuestComplete::Describe(engine::TypeInfo<TaxiQuestComplete>& t) {
  t.field("Instruction", &TaxiQuestComplete::Instruction)
      .field("Timer", &TaxiQuestComplete::Timer)
      .field("GetMoney", &TaxiQuestComplete::GetMoney)
      .field("TaxiBtn", &TaxiQuestComplete::TaxiBtn)
      .field("Collider", &TaxiQuestComplete::Collider, engine::Transient)
      .field("getting_score", &TaxiQuestComplete::getting_score, engine::Transient)
      .field("total_score_gameplay", &TaxiQuestComplete::total_score_gameplay)
      .op("carDestroy", &TaxiQuestComplete::carDestroy)
      .op("carOff", &TaxiQuestComplete::carOff);
}

void TaxiQuestComplete::OnTriggerEnter(engine::Collider& other) {
  if (!isActiveAndEnabled()) return;
  main_car_ai_script* car = side_jobs::PlayersCar(other);
  if (!car) return;
  // Kept for carOff, which runs seconds later and no longer has the arriving collider.
  Collider = &car->gameObject();
  Show(Instruction, true);
  side_jobs::LeaveCar();
  Show(Timer, false);
  // Off at once, so a second collider of the same car fails the active test above and does not
  // schedule another pay.
  gameObject().SetActive(false);
  // Runs although this point is off by then.
  Invoke("carDestroy", kPayDelay);
}

void TaxiQuestComplete::carDestroy() {
  // Pay sets `MN` again, so the player is free for other work even while carOff is still waiting.
  getting_score = side_jobs::Pay(*this, side_jobs::kPay, GetMoney, total_score_gameplay);
  gameObject().SetActive(false);
  Show(TaxiBtn, false);
  carOff();
}

void TaxiQuestComplete::carOff() {
  // Children of an inactive object are inactive too, so hiding the car now would take a player
  // still parented to it along. At 0.25 seconds a look, a player who needs one second to get out
  // costs about four retries.
  if (Collider && side_jobs::PlayerInside(*Collider)) {
    Invoke("carOff", kRetry);
    return;
  }
  Show(Collider, false);
}
