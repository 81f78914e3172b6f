/*
 * Derives driving counts by comparing the game's state with what was remembered from the previous
 * frame. Each call refreshes the list of known cars now and then, checks every known car for an
 * explosion or a chase, then follows the player in and out of the seat. It has to run once a
 * frame, since changes are found only between calls.
 */
#include "app/driving_tally.h"

#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "game/player/player_tps_controller.h"
#include "game/population/ai_manager.h"
#include "game/population/enemy_subscribe.h"

namespace app {

void DrivingTally::AfterFrame(engine::World& world) {
  // Cars are made with their scene or placed by the wanted level; a second's look is plenty.
  if (frames_ % 60 == 0)
    for (main_car_ai_script* script : world.FindObjectsOfType<main_car_ai_script>(true)) {
      auto [it, fresh] = cars_.try_emplace(script->gameObject().id());
      // A car first seen already exploded starts unarmed, so its blast is not counted.
      if (fresh) it->second.armed = script->explode_once;
      it->second.script = script;
    }
  ++frames_;
  constexpr float kChaseSpeed = 3.0f;  // metres per second
  const bool high = AI_Manager::police_star >= five_star_police::third_star;
  for (auto it = cars_.begin(); it != cars_.end();) {
    main_car_ai_script* car = it->second.script.get();
    if (!car) {
      it = cars_.erase(it);
      continue;
    }
    // Only the change of explode_once from true to false counts, once per blast.
    if (it->second.armed && !car->explode_once) ++figures_.explosions;
    it->second.armed = car->explode_once;
    if (high && !it->second.chased && car->police_car && car->target && !car->check_player &&
        !car->not_more_police && car->explode_once && car->gameObject().activeInHierarchy())
      if (const engine::Rigidbody* body = car->GetComponent<engine::Rigidbody>();
          body && body->velocity().magnitude() > kChaseSpeed) {
        it->second.chased = true;
        ++figures_.police_chases;
      }
    ++it;
  }

  Player_Tps_Controller* player = Player_Tps_Controller::tps_controller.get();
  main_car_ai_script* car = player ? player->car_ai_get_components.get() : nullptr;
  const bool seated = player && player->Drive && car && car->check_player;
  if (seated && !seated_) {
    // taken_ outlasts a brief loss of the seat: until Drive goes false, sitting down again is the
    // same taking.
    if (!taken_) ++figures_.cars_taken;
    taken_ = true;
    driven_ = car;
    // Distance starts from here, so ground covered before sitting down is left out.
    last_ = car->transform().position();
  }
  if (seated && driven_.get() == car) {
    const engine::Vector3 now = car->transform().position();
    // Only x and z are used: a move of 3 in x, 4 in z and 10 in y adds 5 metres.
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
