#pragma once
// What the story chain did in a run, read after every frame: the missions cleared in the run (in
// order, with the game seconds each was open before it was cleared) and the player's deaths
// while a mission was open.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/scene_lookup.h"
#include "engine/core/object.h"
#include "game/missions/mission_generic_system.h"

namespace engine {
class World;
}

namespace app {

struct MissionFigures {
  struct Cleared {
    std::string name;
    double seconds = 0.0;  // game time from the mission's opening (or the run's start) to its clear
  };
  std::vector<Cleared> cleared;
  int64_t deaths = 0;        // player deaths while a mission was open
  int64_t open_at_end = -1;  // index of the first uncleared mission, -1 when the chain is done
};

class MissionsTally {
 public:
  void AfterFrame(engine::World& world);
  const MissionFigures& figures() const { return figures_; }

 private:
  MissionFigures figures_;
  SceneLookup<Mission_Generic_System> system_;
  std::vector<bool> was_cleared_;
  double opened_at_ = 0.0;
  bool was_dead_ = false;
  bool started_ = false;
};

// The run summary's "missions": cleared (count), names, seconds (each), deaths.
nlohmann::json MissionsSummary(const MissionFigures& f);
// The same as one line of the text summary.
std::string MissionsLine(const MissionFigures& f);

}  // namespace app
