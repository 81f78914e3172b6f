#include "game/missions/delegate_creator_mission_based.h"

#include "engine/reflect/statics.h"

BOROUGH_REGISTER(Delegate_Creator_mission_based);
BOROUGH_STATIC(Delegate_Creator_mission_based, delegate_creator_singleton);

namespace {
[[maybe_unused]] const bool reset_registered =
    (engine::World::AddStaticReset(
         [] { Delegate_Creator_mission_based::delegate_creator_singleton.reset(); }),
     true);
}  // namespace

void Delegate_Creator_mission_based::Awake() {
  if (!delegate_creator_singleton) delegate_creator_singleton = this;
}

void Delegate_Creator_mission_based::call_event() {}
