/*
 * Sets up a fire job and plays out its ending. ActiveFirePlace starts the clock and shows the fire
 * and the destination. FireExtinguish then runs a timed chain: the truck's arrival starts the
 * water and the special view, completeMission restores the normal view and puts the fire out,
 * carDestroy pays, and truckOff hides the truck once it is empty. colliderObject holds the truck
 * throughout and marks the chain as running.
 */
#include "game/missions/jobs/fire_jobs.h"

#include <fmt/format.h>

#include "engine/physics/rigidbody.h"
#include "game/missions/jobs/job_pay.h"
#include "game/missions/mission_timers.h"
#include "game/traffic/main_car_ai_script.h"
#include "game/ui/widgets.h"

BOROUGH_REGISTER(ActiveFirePlace);
BOROUGH_REGISTER(FireExtinguish);

using widgets::Show;

void ActiveFirePlace::Describe(engine::TypeInfo<ActiveFirePlace>& t) {
  t.field("Fire", &ActiveFirePlace::Fire)
      .field("Dest", &ActiveFirePlace::Dest)
      .field("timer", &ActiveFirePlace::timer)
      .field("tRScript", &ActiveFirePlace::tRScript)
      .field("time", &ActiveFirePlace::time);
}

void ActiveFirePlace::OnEnable() {
  Show(timer, true);
  // The clock is set on each enable, so a repeated job gets its full time again and does not
  // inherit a failure flag from the run before.
  if (TRScript* clock = tRScript.get()) {
    clock->time = static_cast<float>(time);
    clock->islevelfailed = false;
  }
}

void ActiveFirePlace::Start() {
  Show(Fire, true);
  Show(Dest, true);
}

void FireExtinguish::Describe(engine::TypeInfo<FireExtinguish>& t) {
  t.field("fire", &FireExtinguish::fire)
      .field("virtualView", &FireExtinguish::virtualView)
      .field("_camera", &FireExtinguish::_camera)
      .field("UI", &FireExtinguish::UI)
      .field("GoodJob", &FireExtinguish::GoodJob)
      .field("GetMoney", &FireExtinguish::GetMoney)
      .field("TimerC", &FireExtinguish::TimerC)
      .field("carbtnF", &FireExtinguish::carbtnF)
      .field("total_score_gameplay", &FireExtinguish::total_score_gameplay)
      .field("colliderObject", &FireExtinguish::colliderObject, engine::Transient)
      .field("getting_score", &FireExtinguish::getting_score, engine::Transient)
      .op("completeMission", &FireExtinguish::completeMission)
      .op("carDestroy", &FireExtinguish::carDestroy)
      .op("truckOff", &FireExtinguish::truckOff);
}

// Follows kWaterPath down the hierarchy, each entry being a child index under the object reached
// so far. The result depends on the order of the truck's children, so reordering them breaks the
// lookup or finds another object.
engine::GameObject* FireExtinguish::WaterOf(engine::GameObject& truck) {
  engine::Transform* t = &truck.transform();
  for (int index : kWaterPath) {
    // A level with too few children ends the walk with null, which the caller reports.
    if (index >= t->childCount()) return nullptr;
    t = t->GetChild(index);
  }
  return &t->gameObject();
}

void FireExtinguish::OnTriggerEnter(engine::Collider& other) {
  // While colliderObject is set, more contacts are ignored; otherwise a second collider of the
  // truck would schedule the ending, and the pay, again.
  if (!isActiveAndEnabled() || colliderObject) return;
  main_car_ai_script* car = side_jobs::PlayersCar(other);
  if (!car) return;
  engine::GameObject& truck = car->gameObject();
  engine::GameObject* water = WaterOf(truck);
  // Tested before anything is switched, so a truck without the effect leaves view and UI
  // untouched, and colliderObject stays empty for another try.
  if (!water) {
    engine::Log::Error(fmt::format(
        "FireExtinguish: the fire truck \"{}\" has no water effect at child {}/{}/{} of its root; "
        "the fire burns on",
        truck.name(), kWaterPath[0], kWaterPath[1], kWaterPath[2]));
    return;
  }
  Show(virtualView, true);
  Show(_camera, true);
  Show(UI, false);
  // Kept so that carDestroy can switch the same effect off.
  water_ = water;
  water->SetActive(true);
  if (fire) water->transform().LookAt(fire->transform());
  if (transform().childCount() > 0) transform().GetChild(0)->gameObject().SetActive(false);
  colliderObject = &truck;
  // A kinematic body is not moved by forces or collisions, which holds the truck in place while it
  // sprays; carDestroy lifts this.
  if (auto* body = truck.GetComponent<engine::Rigidbody>()) body->isKinematic = true;
  Invoke("completeMission", kSprayTime);
}

void FireExtinguish::completeMission() {
  Show(GoodJob, true);
  // The player is put out here, ahead of the pay delay, which gives time to leave the truck before
  // truckOff first looks.
  side_jobs::LeaveCar();
  Show(TimerC, false);
  Show(virtualView, false);
  Show(_camera, false);
  Show(UI, true);
  Show(fire, false);
  Invoke("carDestroy", kPayDelay);
}

void FireExtinguish::carDestroy() {
  getting_score = side_jobs::Pay(*this, side_jobs::kPay, GetMoney, total_score_gameplay);
  Show(water_, false);
  // Undone although the truck is about to be hidden, so that it is not still frozen if it is shown
  // again.
  if (colliderObject)
    if (auto* body = colliderObject->GetComponent<engine::Rigidbody>()) body->isKinematic = false;
  Show(carbtnF, false);
  truckOff();
}

void FireExtinguish::truckOff() {
  // Retries every quarter second until the player is out, so the truck does not vanish around
  // them.
  if (colliderObject && side_jobs::PlayerInside(*colliderObject)) {
    Invoke("truckOff", 0.25f);
    return;
  }
  Show(colliderObject, false);
  // Clearing this last reopens the trigger for another truck; the checks and the hiding above
  // still need it.
  colliderObject = {};
}
