#pragma once
// The main menu's wardrobe: one outfit shown at a time on the preview character, bought with its
// money price and its gem price together. Unlocks live in the store under each outfit's name,
// the outfit worn in the city under "SelectedCloth".
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/core/engine.h"
#include "engine/ui/ui.h"

// One wardrobe outfit. `name` is its display name and the store key of its owned flag; a money
// price of 0 means owned from the start.
struct ClothesBluePrint {
  BOROUGH_RECORD(ClothesBluePrint)

  int32_t price = 0;
  int32_t gems = 0;
  std::string name;
  bool unLocked = false;

  static void Describe(engine::RecordInfo<ClothesBluePrint>& r) {
    r.field("price", &ClothesBluePrint::price)
        .field("gems", &ClothesBluePrint::gems)
        .field("name", &ClothesBluePrint::name)
        .field("unLocked", &ClothesBluePrint::unLocked);
  }
};

class CharacterSelection : public engine::Behaviour {
  BOROUGH_TYPE(CharacterSelection, engine::Behaviour)
 public:
  int32_t currentIndex = 0;
  int32_t getting_score = 0;
  int32_t gems = 0;
  engine::Ref<engine::Text> total_score_gameplay;
  engine::Ref<engine::Text> Gems;
  engine::Ref<engine::GameObject> BuyButton;
  engine::Ref<engine::GameObject> Lock;
  engine::Ref<engine::GameObject> Select;
  std::vector<engine::Ref<engine::Texture>> shirts;  // one per outfit, in the order of cb
  engine::Ref<engine::Renderer> player_shirt;
  std::vector<ClothesBluePrint> cb;
  engine::Ref<engine::GameObject> insufficientBalance;
  engine::Ref<engine::GameObject> purchaseSucessfully;
  engine::Ref<engine::Tween> dO1;  // the purchase panel's
  engine::Ref<engine::Tween> dO2;  // the not-enough panel's
  engine::Ref<engine::Text> clothesPrice;

  void Start() override;
  void Update() override;

  void next(int32_t currIndex);
  void previous();
  void BuyGun();
  void SelectGun();
  void FreeCash();
  void Back();

  static void Describe(engine::TypeInfo<CharacterSelection>& t);

 private:
  // The outfit at currentIndex; null (logged) when the index is outside cb.
  ClothesBluePrint* Current();
  void ShowShirt(int32_t index);
  void ShowOutfit();
  void UpdateButtons();
};
