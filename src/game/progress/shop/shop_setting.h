#pragma once
// The advert shop: each button shows a rewarded advert for a fixed tier of money or gems. The
// first tier of each currency pays on every press; the others pay on every 2nd, 3rd and 4th
// press of their button (the counters start at 0 with the screen and are not stored). The
// payout reaches the balances when the advert reports its reward.
#include <cstdint>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"

class ShopSetting : public engine::Behaviour {
  BOROUGH_TYPE(ShopSetting, engine::Behaviour)
 public:
  int32_t getting_score = 0;
  int32_t gems = 0;
  int32_t count1 = 0, count2 = 0, count3 = 0;  // money tiers 2 to 4
  int32_t gount1 = 0, gount2 = 0, gount3 = 0;  // gem tiers 2 to 4
  engine::Ref<engine::Text> Gems;
  engine::Ref<engine::Text> total_score_gameplay;

  void Start() override;
  void LateUpdate() override;

  void buy1();
  void buy2();
  void buy3();
  void buy4();
  void gbuy1();
  void gbuy2();
  void gbuy3();
  void gbuy4();

  static void Describe(engine::TypeInfo<ShopSetting>& t);

 private:
  // Counts a press of a tier paying `amount` on every `every`-th press: the amount on the press
  // that reaches it (the counter goes back to 0), else 0.
  static int32_t Counted(int32_t& counter, int32_t every, int32_t amount);
};
