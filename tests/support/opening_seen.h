#pragma once
// The city as a returning player starts it: the opening cutscene already seen, so the game
// interface is there from the first frame. Tests of the city's features start this way; the
// cutscene's own tests start on an empty store.
#include "engine/core/world.h"
#include "game/progress/progress_keys.h"
#include "platform/platform_service.h"

namespace support {

inline void OpeningSeen(engine::World& world) {
  world.Service<platform::PlatformService>();  // binds the progress store
  progress_keys::SaveCutScene.Set(std::string(progress_keys::kSaveCutScene_seen));
}

}  // namespace support
