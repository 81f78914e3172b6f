/*
 * Runs the wardrobe screen, where outfits are browsed, bought and worn. Start loads the owned
 * flags and the stored choice into cb and currentIndex; next and previous move that index and
 * ShowOutfit redraws from it. Update then sets the buttons from the current outfit's unLocked flag
 * and rereads both balances from the store, so a purchase shows without further calls. The store
 * holds the lasting state, and the members are working copies of it.
 */
#include "game/progress/shop/character_selection.h"

#include <string>

#include "engine/scene/scene_manager.h"
#include "game/ads/ads_controller.h"
#include "game/progress/progress_keys.h"
#include "game/progress/save_playerpref.h"
#include "game/ui/main_menu.h"
#include "game/ui/widgets.h"

BOROUGH_REGISTER(CharacterSelection);

namespace {

using widgets::SetText;
using widgets::Show;

// Acts only on an attached ad controller; opening the wardrobe does not attach one.
void HideAllNativeAds() {
  AdsController& ads = AdsController::Instance();
  if (ads.attached()) ads.HideAllNativeAds();
}

void HideMenuCharacter() {
  if (MainMenu* menu = MainMenu::instance.get()) menu->HideCharacter();
}

// The panel is made visible before its tween is started; a missing tween still leaves the panel
// shown.
void ShowPanel(const engine::Ref<engine::GameObject>& panel,
               const engine::Ref<engine::Tween>& tween) {
  Show(panel, true);
  if (engine::Tween* t = tween.get()) t->PlayForward();
}

}  // namespace

void CharacterSelection::Describe(engine::TypeInfo<CharacterSelection>& t) {
  using C = CharacterSelection;
  t.field("currentIndex", &C::currentIndex)
      .field("getting_score", &C::getting_score, engine::Transient)
      .field("gems", &C::gems, engine::Transient)
      .field("total_score_gameplay", &C::total_score_gameplay)
      .field("Gems", &C::Gems)
      .field("BuyButton", &C::BuyButton)
      .field("Lock", &C::Lock)
      .field("Select", &C::Select)
      .field("shirts", &C::shirts)
      .field("player_shirt", &C::player_shirt)
      .field("cb", &C::cb)
      .field("insufficientBalance", &C::insufficientBalance)
      .field("purchaseSucessfully", &C::purchaseSucessfully)
      .field("dO1", &C::dO1)
      .field("dO2", &C::dO2)
      .field("clothesPrice", &C::clothesPrice)
      .op("next", &C::next)
      .op("previous", &C::previous)
      .op("BuyGun", &C::BuyGun)
      .op("SelectGun", &C::SelectGun)
      .op("FreeCash", &C::FreeCash)
      .op("Back", &C::Back);
}

// The pointer goes into cb itself, so writes through it change the outfit, and it must not be kept
// across a resize of cb. Null covers both an empty wardrobe and an index out of range.
ClothesBluePrint* CharacterSelection::Current() {
  if (currentIndex >= 0 && static_cast<size_t>(currentIndex) < cb.size())
    return &cb[static_cast<size_t>(currentIndex)];
  return nullptr;
}

// The range test is against shirts, not cb: an outfit without a texture leaves the previous shirt
// on the preview.
void CharacterSelection::ShowShirt(int32_t index) {
  if (!player_shirt || index < 0 || static_cast<size_t>(index) >= shirts.size()) return;
  player_shirt->material().mainTexture = shirts[static_cast<size_t>(index)];
}

void CharacterSelection::Start() {
  HideAllNativeAds();
  gems = progress_keys::Gems.Get();
  SetText(Gems, std::to_string(gems));
  // Ownership is rebuilt from the store, overwriting any unLocked value set in the scene. A money
  // price of 0 is enough to own an outfit, whatever its gem price.
  for (ClothesBluePrint& b : cb)
    b.unLocked = b.price == 0 ||
                 Save_Playerpref::Get_Save_int(progress_keys::Blueprint_unlock_key(b.name), 0) != 0;
  currentIndex = progress_keys::SelectedCloth.Get();
  if (!Current() && !cb.empty()) {
    // A stored index from a longer wardrobe would point past the outfits.
    engine::Log::Warningf(
        "CharacterSelection: stored SelectedCloth {} is outside the {} outfits; showing 0",
        currentIndex, cb.size());
    // Only the member is corrected; the stored index stays as it was until an owned outfit is
    // shown or one is bought.
    currentIndex = 0;
  }
  ShowShirt(currentIndex);
}

void CharacterSelection::Update() {
  UpdateButtons();
  getting_score = progress_keys::score.Get();
  SetText(total_score_gameplay, "$" + std::to_string(getting_score));
  // The gems change with a purchase here, so they are read again each frame too.
  gems = progress_keys::Gems.Get();
  SetText(Gems, std::to_string(gems));
}

void CharacterSelection::ShowOutfit() {
  const ClothesBluePrint* b = Current();
  if (!b) return;
  ShowShirt(currentIndex);
  SetText(clothesPrice, std::to_string(b->price) + "$");
  // The gem price is written to the Text on the buy button's second child (index 1), so the order
  // of the button's children matters. If a link is missing, only this label is skipped.
  if (engine::GameObject* buy = BuyButton.get())
    if (engine::Transform* second = buy->transform().GetChild(1))
      if (auto* gem_text = second->gameObject().GetComponent<engine::Text>())
        gem_text->text = std::to_string(b->gems);
  // Browsing to an owned outfit wears it at once. A locked one is only previewed, and the stored
  // choice stays on the last owned outfit.
  if (b->unLocked) progress_keys::SelectedCloth.Set(currentIndex);
}

// Takes the index to show, not a step. With 5 outfits, 5 wraps to 0, while 6 or -1 is logged and
// leaves the current outfit in place.
void CharacterSelection::next(int32_t currIndex) {
  const auto count = static_cast<int32_t>(cb.size());
  if (count == 0) return;
  if (currIndex == count) currIndex = 0;
  if (currIndex < 0 || currIndex > count) {
    engine::Log::Errorf("CharacterSelection.next: index {} is outside the {} outfits", currIndex,
                        count);
    return;
  }
  currentIndex = currIndex;
  ShowOutfit();
}

void CharacterSelection::previous() {
  const auto count = static_cast<int32_t>(cb.size());
  if (count == 0) return;
  // Wraps to the end from the first outfit and also recovers from an index out of range: with 5
  // outfits, 3 gives 2, while 0 and 7 both give 4.
  currentIndex = currentIndex <= 0 || currentIndex >= count ? count - 1 : currentIndex - 1;
  ShowOutfit();
}

void CharacterSelection::BuyGun() {
  ClothesBluePrint* b = Current();
  if (!b) return;
  const int32_t money = progress_keys::score.Get();
  const int32_t gem_balance = progress_keys::Gems.Get();
  HideMenuCharacter();
  // Both balances are tested before either is debited, so a shortage of one currency never costs
  // the other. With 500 money and 3 gems, an outfit at 400 money and 5 gems is refused and both
  // balances stay.
  if (money < b->price || gem_balance < b->gems) {
    ShowPanel(insufficientBalance, dO2);
    engine::Log::Info("NotEnough Money");
    return;
  }
  ShowPanel(purchaseSucessfully, dO1);
  Save_Playerpref::Save_int(progress_keys::Blueprint_unlock_key(b->name), 1);
  progress_keys::SelectedCloth.Set(currentIndex);
  // Updates the copy in cb as well as the stored flag, because UpdateButtons looks only at the
  // copy.
  b->unLocked = true;
  // The price is widened to 64 bits before it is negated, so the negation cannot overflow.
  getting_score = Save_Playerpref::Add_to_balance(progress_keys::score.name, -int64_t{b->price});
  gems = Save_Playerpref::Add_to_balance(progress_keys::Gems.name, -int64_t{b->gems});
}

// Nothing is saved here: ShowOutfit and BuyGun have already stored the outfit to wear.
void CharacterSelection::SelectGun() {
  engine::Status s = world().scenes().LoadScene("GamePlay");
  if (!s) engine::Log::Errorf("CharacterSelection.SelectGun: {}", s.message);
}

void CharacterSelection::FreeCash() {
  // The credit saturates: a balance of 2147480000 ends at 2147483647 instead of wrapping negative.
  getting_score = Save_Playerpref::Add_to_balance(progress_keys::score.name, 20000);
  SetText(total_score_gameplay, "$" + std::to_string(getting_score));
}

// Resets only the preview. SelectedCloth is not written, so the next Start returns to the worn
// outfit.
void CharacterSelection::Back() {
  currentIndex = 0;
  ShowShirt(0);
}

void CharacterSelection::UpdateButtons() {
  const ClothesBluePrint* b = Current();
  if (!b) return;
  Show(BuyButton, !b->unLocked);
  Show(Lock, !b->unLocked);
  Show(Select, b->unLocked);
}
