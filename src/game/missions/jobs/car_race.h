#pragma once
// The street race:
// - `CarRaceStart`: the player walking up to the race car starts the two rivals along their paths
//   and shows the route.
// - `FinishRace`: the finish line. A rival crossing it first takes a place; the player's car
//   crossing it puts the player out, switches the line off, shows the next step and either `won`
//   (first place) or `lost`, and pays by the place reached: `kPrizes`.
#include <array>
#include <cstdint>

#include "engine/anim/path_follower.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/ui/ui.h"

class CarRaceStart : public engine::Behaviour {
  BOROUGH_TYPE(CarRaceStart, engine::Behaviour)
 public:
  engine::Ref<engine::PathFollower> spline1, spline2;  // the rivals' followers
  engine::Ref<engine::GameObject> pathGuide;

  void OnTriggerEnter(engine::Collider& other) override;

  static void Describe(engine::TypeInfo<CarRaceStart>& t);
};

class FinishRace : public engine::Behaviour {
  BOROUGH_TYPE(FinishRace, engine::Behaviour)
 public:
  // Dollars by place: the winner takes the job's pay, second half of it, third nothing.
  static constexpr std::array<int32_t, 3> kPrizes = {500, 250, 0};

  engine::Ref<engine::GameObject> next, won, lost, GetMoney;
  engine::Ref<engine::Text> total_score_gameplay;
  int32_t rivals_in = 0;  // rivals across the line before the player
  int32_t place = 0;      // the player's, once across (1 is first)

  void OnEnable() override;
  void OnTriggerEnter(engine::Collider& other) override;

  static void Describe(engine::TypeInfo<FinishRace>& t);

 private:
  std::array<engine::Ref<engine::GameObject>, 2> rivals_;  // the cars counted, each once
};
