#pragma once
// What the player did with cars in a run, read from the game's state after every frame: how many
// times it took a car's seat, the metres it drove seated, how many times it stood outside again
// (by the exit or thrown out by a blast), and how many cars blew up; and the police cars seen
// chasing the player at a wanted level of three stars or more.
#include <cstdint>
#include <map>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/traffic/main_car_ai_script.h"

namespace engine {
class World;
}

namespace app {

struct DrivingFigures {
  int64_t cars_taken = 0;
  double metres = 0.0;  // driven with the player in the seat, along the ground
  int64_t exits = 0;
  int64_t explosions = 0;
  // Police cars seen driving after the player (faster than a walk, officer still aboard) while
  // the wanted level is three stars or more; each car once.
  int64_t police_chases = 0;
};

class DrivingTally {
 public:
  void AfterFrame(engine::World& world);
  const DrivingFigures& figures() const { return figures_; }

 private:
  struct Car {
    engine::Ref<main_car_ai_script> script;
    bool armed = true;    // its explosion is still to come
    bool chased = false;  // counted among the police chases
  };
  DrivingFigures figures_;
  std::map<engine::ObjectId, Car> cars_;
  int64_t frames_ = 0;
  bool seated_ = false;
  bool taken_ = false;  // seated since the player last stood outside
  engine::Ref<main_car_ai_script> driven_;
  engine::Vector3 last_;
};

}  // namespace app
