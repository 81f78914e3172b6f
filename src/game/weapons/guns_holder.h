#pragma once
// The main menu's gun buttons: the one of the gun last chosen in the showroom is made tappable.
#include <cstdint>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "game/weapons/guns.h"

class GunsHolder : public engine::Behaviour {
  BOROUGH_TYPE(GunsHolder, engine::Behaviour)
 public:
  int32_t currentIndex = 0;
  std::vector<engine::Ref<engine::Button>> Guns;
  std::vector<GunBluePrints> bluePrints;
  int32_t gun1 = 0;
  int32_t gun2 = 0;
  int32_t gun3 = 0;

  void Start() override;

  static void Describe(engine::TypeInfo<GunsHolder>& t) {
    t.field("currentIndex", &GunsHolder::currentIndex)
        .field("Guns", &GunsHolder::Guns)
        .field("bluePrints", &GunsHolder::bluePrints)
        .field("gun1", &GunsHolder::gun1)
        .field("gun2", &GunsHolder::gun2)
        .field("gun3", &GunsHolder::gun3);
  }
};
