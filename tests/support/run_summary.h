#pragma once
// `borough run --json` on the city, in process, on a data folder of its own: its summary parsed.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/run.h"
#include "platform/progress_store.h"
#include "platform/temp_folder.h"

namespace support {

// What a run of `seconds` with `seed` prints (the summary as text, or as JSON); a run that
// fails adds a test failure naming its error and prints nothing. The player has finished the
// tutorial in an earlier run unless `fresh_install`.
inline std::string RunOutput(uint32_t seed, double seconds, bool json, bool fresh_install = false) {
  platform_test::TempFolder folder;
  if (!fresh_install) {
    platform::ProgressStore store;
    EXPECT_TRUE(store.Open(folder.path()).ok());
    store.SetString("Tutorial_ingame", "1");
  }
  app::RunOptions o;
  o.seed = seed;
  o.seconds = seconds;
  o.scene = "GamePlay";
  o.data_dir = folder.path();
  o.json = json;
  std::ostringstream out, err;
  const int status = app::RunGame(o, out, err);
  EXPECT_EQ(status, 0) << err.str();
  return status == 0 ? out.str() : std::string();
}

inline nlohmann::json RunSummary(uint32_t seed, double seconds) {
  const std::string out = RunOutput(seed, seconds, true);
  return out.empty() ? nlohmann::json::object() : nlohmann::json::parse(out);
}

}  // namespace support
