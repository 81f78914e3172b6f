#pragma once
// Tests of the city that are about something else start as a returning player who finished the
// tutorial: on a fresh install its step panels pause the game a second into the city.
#include "engine/core/world.h"
#include "platform/platform_service.h"

namespace support {

inline void PastTheTutorial(engine::World& world) {
  world.Service<platform::PlatformService>().store().SetString("Tutorial_ingame", "1");
}

}  // namespace support
