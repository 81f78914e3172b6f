#pragma once
// A gun tab of the market: shows its gun's page and hides the others, and only the page on show
// keeps its last button (buy or equip) pressable. During the tutorial the pistol's tab moves the
// market hints on to the money and the buy button.
#include <vector>

#include "engine/core/engine.h"

class gun_on : public engine::Behaviour {
  BOROUGH_TYPE(gun_on, engine::Behaviour)
 public:
  std::vector<engine::Ref<engine::GameObject>> other_gun_details;
  engine::Ref<engine::GameObject> gun_detail;
  // The tutorial's market hints, given by the scene.
  engine::Ref<engine::GameObject> pistol_btn_guidence;
  engine::Ref<engine::GameObject> money_guidence;
  engine::Ref<engine::GameObject> pistol_buy_guidence;

  void press();

  static void Describe(engine::TypeInfo<gun_on>& t) {
    t.field("other_gun_details", &gun_on::other_gun_details)
        .field("gun_detail", &gun_on::gun_detail)
        .field("pistol_btn_guidence", &gun_on::pistol_btn_guidence)
        .field("money_guidence", &gun_on::money_guidence)
        .field("pistol_buy_guidence", &gun_on::pistol_buy_guidence)
        .op("press", &gun_on::press);
  }
};
