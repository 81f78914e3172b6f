#include "app/driving_tally.h"

#include "engine/core/world.h"
#include "game/player/player_tps_controller.h"

namespace app {

void DrivingTally::AfterFrame(engine::World& world) {
  // Cars are made with their scene or placed by the wanted level; a second's look is plenty.
  if (frames_ % 60 == 0)
    for (main_car_ai_script* script : world.FindObjectsOfType<main_car_ai_script>(true)) {
      auto [it, fresh] = cars_.try_emplace(script->gameObject().id());
      if (fresh) it->second.armed = script->explode_once;
      it->second.script = script;
    }
  ++frames_;
  for (auto it = cars_.begin(); it != cars_.end();) {
    main_car_ai_script* car = it->second.script.get();
    if (!car) {
      it = cars_.erase(it);
      continue;
    }
    if (it->second.armed && !car->explode_once) ++figures_.explosions;
    it->second.armed = car->explode_once;
    ++it;
  }

  Player_Tps_Controller* player = Player_Tps_Controller::tps_controller.get();
  main_car_ai_script* car = player ? player->car_ai_get_components.get() : nullptr;
  const bool seated = player && player->Drive && car && car->check_player;
  if (seated && !seated_) {
    if (!taken_) ++figures_.cars_taken;
    taken_ = true;
    driven_ = car;
    last_ = car->transform().position();
  }
  if (seated && driven_.get() == car) {
    const engine::Vector3 now = car->transform().position();
    figures_.metres += engine::Vector2(now.x - last_.x, now.z - last_.z).magnitude();
    last_ = now;
  }
  seated_ = seated;
  if (taken_ && player && !player->Drive) {
    ++figures_.exits;
    taken_ = false;
  }
}

}  // namespace app
