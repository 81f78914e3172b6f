/*
 * Registers the pause behaviour and its shared static flag with the engine.
 */
#include "game/ui/pause_functionality.h"

#include "engine/reflect/statics.h"

BOROUGH_REGISTER(Pause_functionality);
BOROUGH_STATIC(Pause_functionality, pause);
