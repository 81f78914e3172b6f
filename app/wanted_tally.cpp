/*
 * Samples the game's state and turns the differences between successive samples into running
 * totals. AfterFrame belongs exactly once after each frame: a second call would add the same
 * deltaTime again, and a change that reverses between two calls goes unseen. The summary functions
 * only read the totals, so they can run at any point.
 */
#include "app/wanted_tally.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/world.h"
#include "game/player/player_tps_controller.h"
#include "game/population/ai_manager.h"
#include "game/population/enemy_subscribe.h"

namespace app {

void WantedTally::AfterFrame(engine::World& world) {
  // The clamp keeps the level a valid index into the six slots: 7 counts as 5, and -1 as 0.
  const int level = std::clamp(static_cast<int>(AI_Manager::police_star), 0, 5);
  wanted_.peak_level = std::max(wanted_.peak_level, level);
  wanted_.seconds_at_level[static_cast<size_t>(level)] += world.time.deltaTime;

  if (const AI_Manager* manager = AI_Manager::ai_manager_singleton.get()) {
    for (const auto& officer : manager->all_ai_police_characters_spawned) {
      if (!officer) continue;
      const bool active = officer->activeSelf();
      // The pool's own start-up switches each one on and off again before it is first seen
      // idle; only a switch on after that is a placement.
      auto [entry, first_look] = police_active_.try_emplace(officer->id(), active);
      bool& was = entry->second;
      // try_emplace has already stored the state, so an officer first seen active is not counted.
      if (first_look) continue;
      // Only a change from off to on counts: off, on, on, off, on gives two placements.
      if (active && !was)
        ++(officer->CompareTag("Enemy_Army") ? wanted_.soldiers_placed : wanted_.officers_placed);
      was = active;
    }
    wanted_.police_cars_made = std::max(wanted_.police_cars_made, manager->police_cars_total);
  }

  if (const Player_Tps_Controller* player = Player_Tps_Controller::tps_controller.get()) {
    const float health = player->player_health;
    if (seen_player_) {
      // Healing is never subtracted: 100, 70, 90, 60 adds 30 twice, 60 in all.
      if (health < health_) harm_.damage_taken += health_ - health;
      // Needs the crossing itself, so a player who stays at zero dies once.
      if (health_ > 0.0f && health <= 0.0f) ++harm_.deaths;
      if (health_ <= 0.0f && health > 0.0f) ++harm_.revives;
    }
    seen_player_ = true;
    health_ = health;
  }
}

nlohmann::json WantedSummary(const WantedTally& tally) {
  const WantedFigures& w = tally.wanted();
  return {{"peak_level", w.peak_level},
          {"seconds_at_level", w.seconds_at_level},
          {"officers_placed", w.officers_placed},
          {"soldiers_placed", w.soldiers_placed},
          {"police_cars_made", w.police_cars_made}};
}

nlohmann::json HarmSummary(const WantedTally& tally) {
  const PlayerHarm& h = tally.harm();
  return {{"damage_taken", h.damage_taken}, {"deaths", h.deaths}, {"revives", h.revives}};
}

std::string WantedLines(const WantedTally& tally) {
  const WantedFigures& w = tally.wanted();
  std::string seconds;
  // Level 0 gets no separator, giving text such as "0: 12.5, 1: 3.0".
  for (size_t level = 0; level < w.seconds_at_level.size(); ++level)
    seconds += fmt::format("{}{}: {:.1f}", level ? ", " : "", level, w.seconds_at_level[level]);
  const PlayerHarm& h = tally.harm();
  return fmt::format(
      "wanted: peak level {}, seconds at each level ({}), {} officers and {} soldiers placed, {} "
      "police cars made\nplayer health: {:.0f} damage taken, {} deaths, {} revives\n",
      w.peak_level, seconds, w.officers_placed, w.soldiers_placed, w.police_cars_made,
      h.damage_taken, h.deaths, h.revives);
}

}  // namespace app
