/*
 * Dresses preview characters from stored choices and drives the combo preview and the gun poster
 * board. The two dressing components work once, in Start, one by stored index and the other by
 * texture name, so a later change of choice does not reach them. The combo preview sets animator
 * flags and clears them by a timed call.
 */
#include "game/progress/shop/market_previews.h"

#include <algorithm>
#include <string>

#include "game/progress/progress_keys.h"
#include "game/ui/widgets.h"

BOROUGH_REGISTER(ClothesHolder);
BOROUGH_REGISTER(market_clothes_start_texture_selection);
BOROUGH_REGISTER(Melee_combat_system_market_ui);
BOROUGH_REGISTER(stroreopen);

void ClothesHolder::Start() {
  currentIndex = progress_keys::SelectedCloth.Get();
  if (!cloth) return;
  // Testing the higher slot covers the pants slot too: at least 6 materials are needed for index
  // 5.
  if (cloth->materials.size() <= kShirtSlot) {
    engine::Log::Warningf("ClothesHolder on {}: the renderer has {} material slots, {} needed",
                          gameObject().path(), cloth->materials.size(), kShirtSlot + 1);
    return;
  }
  const auto i = static_cast<size_t>(currentIndex);
  // One index serves both lists, so it must fit the shorter one; otherwise neither garment is
  // changed.
  if (currentIndex < 0 || i >= pants.size() || i >= shirts.size()) {
    engine::Log::Warningf("ClothesHolder on {}: SelectedCloth {} is outside the {} outfits",
                          gameObject().path(), currentIndex, std::min(pants.size(), shirts.size()));
    return;
  }
  cloth->materials[kPantsSlot].mainTexture = pants[i];
  cloth->materials[kShirtSlot].mainTexture = shirts[i];
}

void market_clothes_start_texture_selection::Start() {
  const std::string worn = progress_keys::Clothes_save.Get();
  if (!player_clone) return;
  // The first texture whose asset name equals the stored name wins; without a match the character
  // keeps its material's texture.
  for (const engine::Ref<engine::Texture>& t : clothes)
    if (t && t->assetName() == worn) {
      player_clone->material().mainTexture = t;
      return;
    }
}

void Melee_combat_system_market_ui::Show_Reel(int combo) {
  if (engine::Animator* anim = dummy_player_anim.get()) {
    // Setting all three flags leaves just the chosen combo true, even if another was still
    // playing.
    anim->SetBool("Combo1", combo == 1);
    anim->SetBool("Combo2", combo == 2);
    anim->SetBool("Combo3", combo == 3);
  }
  Invoke("Stop_Reel", kReelSeconds);
}

void Melee_combat_system_market_ui::Stop_Reel() {
  if (engine::Animator* anim = dummy_player_anim.get()) {
    anim->SetBool("Combo1", false);
    anim->SetBool("Combo2", false);
    anim->SetBool("Combo3", false);
  }
}

void stroreopen::OnEnable() {
  for (const engine::Ref<engine::GameObject>& feature : guns_poster_features)
    widgets::Show(feature, false);
}

void stroreopen::open_store() {
  widgets::Show(store, true);
}

void stroreopen::cross() {
  widgets::Show(store, false);
}
