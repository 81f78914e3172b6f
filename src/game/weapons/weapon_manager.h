#pragma once
// The main menu's gun showroom: one model per blueprint, browsed with next/previous, bought with
// money and gems together. Unlocks and the last gun shown while owned live in the progress store.
#include <cstdint>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "game/weapons/guns.h"

class WeaponManager : public engine::Behaviour {
  BOROUGH_TYPE(WeaponManager, engine::Behaviour)
 public:
  int32_t currentIndex = 0;
  std::vector<engine::Ref<engine::GameObject>> GunModels;  // same order as gunB
  std::vector<engine::Ref<engine::Text>> GunsName;
  int32_t getting_score = 0;
  int32_t gems = 0;
  engine::Ref<engine::Text> total_score_gameplay;
  engine::Ref<engine::Text> Gems;
  engine::Ref<engine::Text> GunName;
  std::vector<GunBluePrints> gunB;
  engine::Ref<engine::GameObject> BuyButton;
  engine::Ref<engine::GameObject> Lock;
  engine::Ref<engine::GameObject> purchaseSucessfully;
  engine::Ref<engine::GameObject> purchaseFailed;
  engine::Ref<engine::GameObject> Select;

  void Start() override;
  void Update() override;

  void next(int32_t indexCurrent);
  void previous();
  void BuyGun();
  void SelectGun();
  void FreeCash();
  void UpdateUI();

  static void Describe(engine::TypeInfo<WeaponManager>& t) {
    t.field("currentIndex", &WeaponManager::currentIndex)
        .field("GunModels", &WeaponManager::GunModels)
        .field("GunsName", &WeaponManager::GunsName)
        .field("getting_score", &WeaponManager::getting_score)
        .field("gems", &WeaponManager::gems)
        .field("total_score_gameplay", &WeaponManager::total_score_gameplay)
        .field("Gems", &WeaponManager::Gems)
        .field("GunName", &WeaponManager::GunName)
        .field("gunB", &WeaponManager::gunB)
        .field("BuyButton", &WeaponManager::BuyButton)
        .field("Lock", &WeaponManager::Lock)
        .field("purchaseSucessfully", &WeaponManager::purchaseSucessfully)
        .field("purchaseFailed", &WeaponManager::purchaseFailed)
        .field("Select", &WeaponManager::Select)
        .op("next", &WeaponManager::next)
        .op("previous", &WeaponManager::previous)
        .op("BuyGun", &WeaponManager::BuyGun)
        .op("SelectGun", &WeaponManager::SelectGun)
        .op("FreeCash", &WeaponManager::FreeCash)
        .op("UpdateUI", &WeaponManager::UpdateUI);
  }

 private:
  // The blueprint at currentIndex; null (logged once per cause) when the index is outside gunB.
  GunBluePrints* Current();
  void ShowOnly(int32_t index);
  void ShowBlueprintTexts(const GunBluePrints& b);
  void ShowMoney();
};
