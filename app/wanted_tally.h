#pragma once
// What the wanted level and the police did in a run, read from the game's state after every
// frame: the highest level reached, the game seconds spent at each level, the officers and
// soldiers the police placement switched on, the police cars it made; and what the player
// suffered: the health it lost, how often it died (its health reaching zero) and how often it
// was revived (its health rising above zero again).
#include <array>
#include <cstdint>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/object.h"

namespace engine {
class World;
}

namespace app {

struct WantedFigures {
  int peak_level = 0;
  std::array<double, 6> seconds_at_level{};  // by level, zero to five stars
  int64_t officers_placed = 0;
  int64_t soldiers_placed = 0;
  int64_t police_cars_made = 0;
};

struct PlayerHarm {
  double damage_taken = 0.0;  // health lost, summed over the frames it fell
  int64_t deaths = 0;
  int64_t revives = 0;
};

class WantedTally {
 public:
  void AfterFrame(engine::World& world);
  const WantedFigures& wanted() const { return wanted_; }
  const PlayerHarm& harm() const { return harm_; }

 private:
  WantedFigures wanted_;
  PlayerHarm harm_;
  std::map<engine::ObjectId, bool> police_active_;  // each pooled officer's state last frame
  bool seen_player_ = false;
  float health_ = 0.0f;
};

// The run summary's "wanted" and "player_health" objects and their text lines.
nlohmann::json WantedSummary(const WantedTally& tally);
nlohmann::json HarmSummary(const WantedTally& tally);
std::string WantedLines(const WantedTally& tally);

}  // namespace app
