/*
 * Runs a gun showroom around currentIndex, which picks both a blueprint and the model at the same
 * position. Start restores unlocks and the last selection from the progress store; next and
 * previous move the index and store it only for unlocked guns. BuyGun checks and charges both
 * currencies, then marks the blueprint unlocked. Buttons and balances are not redrawn there:
 * Update refreshes them every frame from the blueprint and the store.
 */
#include "game/weapons/weapon_manager.h"

#include <string>

#include "game/ads/ads_controller.h"
#include "game/progress/progress_keys.h"
#include "game/ui/main_menu.h"
#include "game/ui/widgets.h"

BOROUGH_REGISTER(WeaponManager);

namespace {

using widgets::SetText;
using widgets::Show;

// The panel's own tween, reached by name so the showroom needs no animation library.
void PlayTweenForward(engine::GameObject& panel) {
  panel.SendMessage("PlayForward", {}, false);
}

// Native views exist only once the dispatcher has been started, which attaches it.
void HideAllNativeAds() {
  AdsController& ads = AdsController::Instance();
  if (ads.attached()) ads.HideAllNativeAds();
}

// The running main menu's character preview, when there is a main menu.
void HideMenuCharacter() {
  if (MainMenu* menu = MainMenu::instance.get()) menu->HideCharacter();
}

}  // namespace

// Returns a pointer into gunB, or null for a negative or too large index, so callers test it or
// make the index valid first.
GunBluePrints* WeaponManager::Current() {
  if (currentIndex >= 0 && static_cast<size_t>(currentIndex) < gunB.size())
    return &gunB[static_cast<size_t>(currentIndex)];
  return nullptr;
}

// An index that matches no model hides them all.
void WeaponManager::ShowOnly(int32_t index) {
  for (size_t i = 0; i < GunModels.size(); ++i)
    Show(GunModels[i], static_cast<int32_t>(i) == index);
}

void WeaponManager::ShowBlueprintTexts(const GunBluePrints& b) {
  if (engine::GameObject* buy = BuyButton.get()) {
    // Hidden while the shown gun is owned; its texts are still kept current.
    if (auto* price = buy->GetComponentInChildren<engine::Text>(true))
      price->text = std::to_string(b.price) + "$";
    // The gem price is expected on the button's second child; if the child or its text is absent,
    // only the money price is written.
    if (engine::Transform* second = buy->transform().GetChild(1))
      if (auto* gem_text = second->gameObject().GetComponent<engine::Text>())
        gem_text->text = std::to_string(b.gems);
  }
  SetText(GunName, b.name);
}

void WeaponManager::ShowMoney() {
  getting_score = progress_keys::score.Get();
  SetText(total_score_gameplay, "$" + std::to_string(getting_score));
}

void WeaponManager::Start() {
  HideAllNativeAds();
  for (GunBluePrints& b : gunB) {
    // A price of 0 means owned from the start, with no stored unlock consulted. The other guns are
    // looked up by a key made from their name, so renaming one loses its unlock.
    if (b.price != 0) {
      b.unLocked = Save_Playerpref::Get_Save_int(progress_keys::Blueprint_unlock_key(b.name)) != 0;
    } else {
      b.unLocked = true;
      SetText(GunName, b.name);
    }
  }
  currentIndex = progress_keys::SelectedGun.Get();
  if (!Current() && !gunB.empty()) {
    // A stored index from a larger catalogue would point past the models.
    engine::Log::Warningf("WeaponManager: stored SelectedGun {} is outside the {} guns; showing 0",
                          currentIndex, gunB.size());
    // The fallback stays in memory; the stored index is replaced only when an unlocked gun is next
    // browsed to or a gun is bought.
    currentIndex = 0;
  }
  ShowOnly(currentIndex);
}

void WeaponManager::Update() {
  UpdateUI();
  ShowMoney();
  gems = progress_keys::Gems.Get();
  SetText(Gems, std::to_string(gems));
}

// Takes the index to show, not a step. An index outside the catalogue is logged and leaves the
// current gun as it was.
void WeaponManager::next(int32_t indexCurrent) {
  if (indexCurrent < 0 || static_cast<size_t>(indexCurrent) >= gunB.size()) {
    engine::Log::Errorf("WeaponManager.next: index {} is outside the {} guns", indexCurrent,
                        gunB.size());
    return;
  }
  currentIndex = indexCurrent;
  ShowOnly(currentIndex);
  const GunBluePrints& b = *Current();
  ShowBlueprintTexts(b);
  // A locked gun can be looked at but is not stored, so browsing leaves the last unlocked choice
  // in place.
  if (b.unLocked) progress_keys::SelectedGun.Set(indexCurrent);
}

void WeaponManager::previous() {
  if (gunB.empty()) return;
  // Checked against GunModels separately, because that list may be shorter than gunB.
  if (currentIndex >= 0 && static_cast<size_t>(currentIndex) < GunModels.size())
    Show(GunModels[static_cast<size_t>(currentIndex)], false);
  // Wraps from the first gun to the last: with three guns, 0 goes to 2 and 2 goes to 1. An index
  // beyond the catalogue also lands on the last gun.
  currentIndex =
      currentIndex <= 0 || !Current() ? static_cast<int32_t>(gunB.size()) - 1 : currentIndex - 1;
  if (static_cast<size_t>(currentIndex) < GunModels.size())
    Show(GunModels[static_cast<size_t>(currentIndex)], true);
  const GunBluePrints& b = *Current();
  ShowBlueprintTexts(b);
  if (b.unLocked) progress_keys::SelectedGun.Set(currentIndex);
}

void WeaponManager::BuyGun() {
  GunBluePrints* b = Current();
  if (!b) return;
  const int32_t money = progress_keys::score.Get();
  const int32_t gem_balance = progress_keys::Gems.Get();
  HideMenuCharacter();
  // Both prices must be covered, and exact amounts are enough. With 500 money and 3 gems, a gun at
  // 500 and 4 gems is refused and neither balance is touched.
  if (b->price > money || b->gems > gem_balance) {
    if (engine::GameObject* failed = purchaseFailed.get()) {
      failed->SetActive(true);
      PlayTweenForward(*failed);
    }
    return;
  }
  if (engine::GameObject* ok = purchaseSucessfully.get()) {
    ok->SetActive(true);
    PlayTweenForward(*ok);
  }
  Save_Playerpref::Save_int(progress_keys::Blueprint_unlock_key(b->name), 1);
  progress_keys::SelectedGun.Set(currentIndex);
  // Updates the blueprint in memory as well as the store, so UpdateUI swaps the buy button and
  // lock for the select button on the next frame.
  b->unLocked = true;
  getting_score = Save_Playerpref::Add_to_balance(progress_keys::score.name, -int64_t{b->price});
  gems = Save_Playerpref::Add_to_balance(progress_keys::Gems.name, -int64_t{b->gems});
}

void WeaponManager::SelectGun() {
  engine::Status s = world().scenes().LoadScene("New City Baked");
  if (!s) engine::Log::Errorf("WeaponManager.SelectGun: {}", s.message);
}

void WeaponManager::FreeCash() {
  // Adds a fixed 20000 and shows the balance the store returns, without waiting for the next
  // Update.
  getting_score = Save_Playerpref::Add_to_balance(progress_keys::score.name, 20000);
  SetText(total_score_gameplay, "$" + std::to_string(getting_score));
}

void WeaponManager::UpdateUI() {
  const GunBluePrints* b = Current();
  if (!b) return;
  Show(BuyButton, !b->unLocked);
  Show(Lock, !b->unLocked);
  Show(Select, b->unLocked);
}
