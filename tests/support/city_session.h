#pragma once
// The city scene in a session of the command's own, on a data folder of the test's own: what the
// autopilot tests drive frame by frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/event_log.h"
#include "app/session.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "platform/temp_folder.h"
#include "support/opening_seen.h"
#include "support/past_tutorial.h"

namespace support {

struct CitySession {
  platform_test::TempFolder folder;
  app::EventLog log;
  std::unique_ptr<app::Session> session;
  std::string scene = "GamePlay";  // the scene the session starts in
  bool opening_seen = true;        // the city's opening cutscene was seen before
  bool fresh_install = false;      // false: the tutorial was finished in an earlier run

  // Loads the city with `seed`; `before_scene` runs on the World before the scene loads (store
  // presets).
  engine::Status Start(uint32_t seed,
                       const std::function<void(engine::World&)>& before_scene = {}) {
    app::SessionConfig config;
    config.seed = seed;
    config.data_dir = folder.path();
    config.scene = scene;
    session = std::make_unique<app::Session>(config, &log);
    return session->Start([&](engine::World& w) {
      if (opening_seen) OpeningSeen(w);
      if (!fresh_install) PastTheTutorial(w);
      if (before_scene) before_scene(w);
    });
  }
  engine::World& world() { return session->world(); }
  // Plays `frames` idle frames, so the scene's starts and first placements have run.
  void Settle(int frames = 30) {
    for (int i = 0; i < frames; ++i) session->Frame({});
  }
  // The player moved to `at`; null when the scene has none.
  engine::GameObject* MovePlayer(const engine::Vector3& at) {
    engine::GameObject* player = world().FindWithTag("Player");
    if (player) player->transform().set_position(at);
    return player;
  }
};

}  // namespace support
