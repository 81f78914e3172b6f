#include "game/missions/delegate_creator_mission_based.h"

#include "engine/reflect/statics.h"

BOROUGH_REGISTER(Delegate_Creator_mission_based);
BOROUGH_STATIC(Delegate_Creator_mission_based, delegate_creator_singleton);

void Delegate_Creator_mission_based::Awake() {
  if (!delegate_creator_singleton) delegate_creator_singleton = this;
}

void Delegate_Creator_mission_based::call_event() {}
