#pragma once
// One outfit of the in-game market: its texture (whose name is its identity and store key), its
// price, and the buy and owned buttons.
#include <cstdint>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"

struct clothes_store_system {
  BOROUGH_RECORD(clothes_store_system)

  engine::Ref<engine::Texture> texture;
  int32_t amount_to_buy_this_dress = 0;
  engine::Ref<engine::GameObject> buy_button;
  engine::Ref<engine::GameObject> equipped_btn;

  static void Describe(engine::RecordInfo<clothes_store_system>& r) {
    r.field("texture", &clothes_store_system::texture)
        .field("amount_to_buy_this_dress", &clothes_store_system::amount_to_buy_this_dress)
        .field("buy_button", &clothes_store_system::buy_button)
        .field("equipped_btn", &clothes_store_system::equipped_btn);
  }
};
