/*
 * Two trigger handlers that each test who arrived and then hide one object; the police one also
 * takes the player out of the car.
 */
#include "game/missions/jobs/job_exits.h"

#include "game/missions/jobs/job_pay.h"
#include "game/ui/widgets.h"

BOROUGH_REGISTER(PoliceExit);
BOROUGH_REGISTER(ShootExit);

void PoliceExit::Describe(engine::TypeInfo<PoliceExit>& t) {
  t.field("self", &PoliceExit::self);
}

void PoliceExit::OnTriggerEnter(engine::Collider& other) {
  // PlayersCar is null for passing traffic, which therefore leaves the point open.
  if (!isActiveAndEnabled() || !side_jobs::PlayersCar(other)) return;
  widgets::Show(self, false);
  side_jobs::LeaveCar();
}

void ShootExit::Describe(engine::TypeInfo<ShootExit>& t) {
  t.field("shootingPanel", &ShootExit::shootingPanel);
}

void ShootExit::OnTriggerEnter(engine::Collider& other) {
  if (!isActiveAndEnabled() || !other.CompareTag(side_jobs::kPlayerTag)) return;
  widgets::Show(shootingPanel, false);
}
