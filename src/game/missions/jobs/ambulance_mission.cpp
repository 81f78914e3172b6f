/*
 * Ends the ambulance job when the player's car enters the trigger. The arrival remembers the car,
 * gets the player out, schedules the car's removal and calls Reward, which pays and switches this
 * object off. ambulanceOff then checks repeatedly until the car is empty before hiding it.
 */
#include "game/missions/jobs/ambulance_mission.h"

#include "game/missions/jobs/job_pay.h"
#include "game/traffic/main_car_ai_script.h"
#include "game/ui/ui_manager.h"
#include "game/ui/widgets.h"

BOROUGH_REGISTER(AmbulanceMission);

using widgets::Show;

void AmbulanceMission::Describe(engine::TypeInfo<AmbulanceMission>& t) {
  t.field("total_score_gameplay", &AmbulanceMission::total_score_gameplay)
      .field("getting_score", &AmbulanceMission::getting_score, engine::Transient)
      .field("collide", &AmbulanceMission::collide, engine::Transient)
      .field("map", &AmbulanceMission::map)
      .field("timer", &AmbulanceMission::timer)
      .field("GetMoney", &AmbulanceMission::GetMoney)
      .field("carButton", &AmbulanceMission::carButton)
      .field("uI_Manager", &AmbulanceMission::uI_Manager)
      .op("Reward", &AmbulanceMission::Reward)
      .op("ambulanceOff", &AmbulanceMission::ambulanceOff);
}

void AmbulanceMission::Start() {
  Show(map, true);
}

void AmbulanceMission::OnTriggerEnter(engine::Collider& other) {
  // Reward switches this object off, so another collider of the same car stops here and the job is
  // not paid twice.
  if (!isActiveAndEnabled()) return;
  main_car_ai_script* car = side_jobs::PlayersCar(other);
  if (!car) return;
  collide = &car->gameObject();
  side_jobs::LeaveCar();
  Show(carButton, false);
  Show(timer, false);
  Invoke("ambulanceOff", kCarOffDelay);
  Reward();
}

void AmbulanceMission::Reward() {
  getting_score = side_jobs::Pay(*this, side_jobs::kPay, GetMoney, total_score_gameplay);
  UI_Manager::MN = true;
  gameObject().SetActive(false);
  Show(carButton, false);
}

void AmbulanceMission::ambulanceOff() {
  // Hiding the car with the player still inside must not happen, so the check repeats every
  // quarter second: at 4 seconds, 4.25, and so on.
  if (collide && side_jobs::PlayerInside(*collide)) {
    Invoke("ambulanceOff", 0.25f);
    return;
  }
  Show(collide, false);
}
