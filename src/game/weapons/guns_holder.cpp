/*
 * Reads the stored gun index once at start and makes the matching button tappable, leaving the
 * others as they are.
 */
#include "game/weapons/guns_holder.h"

#include "game/progress/progress_keys.h"

BOROUGH_REGISTER(GunsHolder);

void GunsHolder::Start() {
  currentIndex = progress_keys::SelectedGun.Get();
  // The sign is tested before the cast, which would turn -1 into a huge size_t; with no buttons
  // even index 0 is refused.
  if (currentIndex < 0 || static_cast<size_t>(currentIndex) >= Guns.size()) {
    engine::Log::Warningf("GunsHolder: stored SelectedGun {} is outside the {} gun buttons",
                          currentIndex, Guns.size());
    return;
  }
  if (engine::Button* b = Guns[static_cast<size_t>(currentIndex)].get()) b->set_interactable(true);
}
