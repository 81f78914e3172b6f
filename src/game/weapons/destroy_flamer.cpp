/*
 * Keeps the first instance to wake in a shared static reference and destroys its object after the
 * delay the caller gives.
 */
#include "game/weapons/destroy_flamer.h"

#include "engine/reflect/statics.h"

BOROUGH_REGISTER(destroy_flamer);
BOROUGH_STATIC(destroy_flamer, flamer_destroy);

void destroy_flamer::Awake() {
  if (!flamer_destroy) flamer_destroy = this;
}

void destroy_flamer::des(float time) {
  world().Destroy(&gameObject(), time);
}
