#include "game/player/cross_hair.h"

BOROUGH_REGISTER(CrossHair);

void CrossHair::resetpos_crosshair() {}  // filled by gunplay
