/*
 * Finds what changed in the mission chain by comparing each frame with flags kept from the one
 * before. AfterFrame has to run after every frame, because a clear or a death is dated by the
 * frame that first shows it. MissionsSummary and MissionsLine format the figures gathered.
 */
#include "app/missions_tally.h"

#include <fmt/format.h>

#include "engine/core/world.h"
#include "game/missions/mission_generic_system.h"
#include "game/player/player_tps_controller.h"

namespace app {

void MissionsTally::AfterFrame(engine::World& world) {
  Mission_Generic_System* system = system_.Get(world);
  if (!system) return;
  const std::vector<Missions>& chain = system->missions;
  if (!started_) {
    // Missions cleared in earlier runs are not this run's.
    started_ = true;
    for (const Missions& m : chain) was_cleared_.push_back(m.mission_cleared);
    opened_at_ = world.time.time;
  }
  was_cleared_.resize(chain.size(), false);
  for (size_t i = 0; i < chain.size(); ++i) {
    if (!chain[i].mission_cleared || was_cleared_[i]) continue;
    was_cleared_[i] = true;
    // A mission open since 12.0 and cleared at 47.5 gets 35.5 s. A second one cleared on the same
    // frame gets 0.0, since opened_at_ has just moved to the present.
    figures_.cleared.push_back({chain[i].mission_name, world.time.time - opened_at_});
    opened_at_ = world.time.time;
  }
  const Missions* open = system->OpenMission();
  figures_.open_at_end = open ? open - chain.data() : -1;
  const Player_Tps_Controller* player = Player_Tps_Controller::tps_controller.get();
  const bool dead = player && player->player_health <= 0.0f;
  // Only the step from alive to dead counts, so a player who stays dead for many frames is one
  // death. was_dead_ is updated even with no mission open, so such a death is not counted later
  // when one opens.
  if (dead && !was_dead_ && open) ++figures_.deaths;
  was_dead_ = dead;
}

nlohmann::json MissionsSummary(const MissionFigures& f) {
  nlohmann::json names = nlohmann::json::array(), seconds = nlohmann::json::array();
  for (const auto& c : f.cleared) {
    names.push_back(c.name);
    seconds.push_back(c.seconds);
  }
  return {
      {"cleared", f.cleared.size()}, {"names", names}, {"seconds", seconds}, {"deaths", f.deaths}};
}

std::string MissionsLine(const MissionFigures& f) {
  std::string line = fmt::format("missions: {} cleared", f.cleared.size());
  for (size_t i = 0; i < f.cleared.size(); ++i)
    line += fmt::format("{} \"{}\" {:.1f} s", i == 0 ? ":" : ",", f.cleared[i].name,
                        f.cleared[i].seconds);
  line += fmt::format("; {} deaths during missions\n", f.deaths);
  return line;
}

}  // namespace app
