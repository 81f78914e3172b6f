/*
 * Sets the rivals moving at the start and ranks the player at the finish. Rivals crossing the line
 * raise rivals_in, and the player's place is that count plus one, which picks both the result
 * shown and the prize. Enabling the line clears the tally, so it can serve another race.
 */
#include "game/missions/jobs/car_race.h"

#include <algorithm>

#include "game/missions/jobs/job_pay.h"
#include "game/traffic/main_car_ai_script.h"
#include "game/ui/widgets.h"

BOROUGH_REGISTER(CarRaceStart);
BOROUGH_REGISTER(FinishRace);

using widgets::Show;

void CarRaceStart::Describe(engine::TypeInfo<CarRaceStart>& t) {
  t.field("spline1", &CarRaceStart::spline1)
      .field("spline2", &CarRaceStart::spline2)
      .field("pathGuide", &CarRaceStart::pathGuide);
}

void CarRaceStart::OnTriggerEnter(engine::Collider& other) {
  if (!isActiveAndEnabled() || !other.CompareTag(side_jobs::kPlayerTag)) return;
  Show(pathGuide, true);
  for (engine::PathFollower* f : {spline1.get(), spline2.get()}) {
    // Either follower may be unset; the other still starts.
    if (!f) continue;
    f->set_enabled(true);
    f->StartMove();
  }
}

void FinishRace::Describe(engine::TypeInfo<FinishRace>& t) {
  t.field("next", &FinishRace::next)
      .field("won", &FinishRace::won)
      .field("lost", &FinishRace::lost)
      .field("GetMoney", &FinishRace::GetMoney)
      .field("total_score_gameplay", &FinishRace::total_score_gameplay)
      .field("rivals_in", &FinishRace::rivals_in, engine::Transient)
      .field("place", &FinishRace::place, engine::Transient);
}

void FinishRace::OnEnable() {
  rivals_in = 0;
  place = 0;
  rivals_ = {};
}

void FinishRace::OnTriggerEnter(engine::Collider& other) {
  if (!isActiveAndEnabled() || !other.CompareTag(side_jobs::kCarTag)) return;
  if (!side_jobs::PlayersCar(other)) {
    // A rival: its root (the object its follower moves) counts once.
    engine::GameObject* car = &other.transform().root().gameObject();
    // The rigidbody's object is preferred to the root, so cars grouped under one parent still
    // count separately.
    if (auto* body = other.attachedRigidbody()) car = &body->gameObject();
    // One car can touch the line with several colliders, hence the search. The size check keeps
    // rivals_in at 2 or less, which keeps the write below, and later the prize index, in range.
    if (std::find(rivals_.begin(), rivals_.end(), engine::Ref<engine::GameObject>(car)) !=
            rivals_.end() ||
        rivals_in >= static_cast<int32_t>(rivals_.size()))
      return;
    rivals_[static_cast<size_t>(rivals_in++)] = car;
    return;
  }
  // With one rival in, place is 2: `lost` is shown and kPrizes[1], 250, is paid.
  place = rivals_in + 1;
  side_jobs::LeaveCar();
  // With the line off, further contacts of the player's car fail the active check above and cannot
  // pay again.
  gameObject().SetActive(false);
  Show(place == 1 ? won : lost, true);
  Show(next, true);
  side_jobs::Pay(*this, kPrizes[static_cast<size_t>(place - 1)], GetMoney, total_score_gameplay);
}
