#pragma once
// The copy of one catalogue record into the player controller's selected-gun fields, which is
// all that gunplay reads afterwards. Shared by every way of selecting a gun (market purchase,
// equip button, quick-select panel, pick-up).
#include <cstdint>

#include "game/weapons/guns.h"

class Player_Tps_Controller;

namespace gun_selection {

// Copies `gun` with the given magazine size (the record's own, or 20 from the quick-select
// panel). Does not touch models, the animator, the magazine or the file.
void Copy_to_selected(Player_Tps_Controller& c, const Guns& gun, int32_t clip_size);

}  // namespace gun_selection
