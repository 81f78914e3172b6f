#include "game/missions/tutorial_ingame.h"

#include "engine/reflect/statics.h"

BOROUGH_REGISTER(Tutorial_ingame);
BOROUGH_STATIC(Tutorial_ingame, tutorial_mode);
BOROUGH_STATIC(Tutorial_ingame, tutorial_ingame_script);

void Tutorial_ingame::Awake() {
  if (!tutorial_ingame_script) tutorial_ingame_script = this;
}

void Tutorial_ingame::next_tutorial(float time) {
  ++next_tutorial_requests;
  last_next_tutorial_delay = time;
}
