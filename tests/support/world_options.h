#pragma once
// A World that reads the game's data/ folder and keeps its progress in `progress` (a test's
// temporary folder).
#include <string>

#include "engine/core/world.h"

namespace game_test {

// A World that reads the game's data/ folder and keeps no progress of its own.
inline engine::WorldOptions GameData() {
  engine::WorldOptions o;
  o.dataPath = std::string(BOROUGH_SOURCE_DIR) + "/data";
  return o;
}

inline engine::WorldOptions InFolder(const std::string& progress) {
  engine::WorldOptions o = GameData();
  o.persistentDataPath = progress;
  return o;
}

}  // namespace game_test
