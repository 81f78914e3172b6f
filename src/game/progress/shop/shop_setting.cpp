/*
 * Turns shop button presses into rewarded adverts and reward requests, and displays the balances.
 * Each buy method attaches the ad controller to this world, asks for the advert, then passes on
 * the payout for that press. No balance is changed here: LateUpdate rereads the store every frame,
 * which is how a reward credited later appears on screen.
 */
#include "game/progress/shop/shop_setting.h"

#include <string>

#include "game/ads/ads_controller.h"
#include "game/progress/progress_keys.h"
#include "game/ui/widgets.h"

BOROUGH_REGISTER(ShopSetting);

void ShopSetting::Describe(engine::TypeInfo<ShopSetting>& t) {
  using C = ShopSetting;
  t.field("getting_score", &C::getting_score, engine::Transient)
      .field("gems", &C::gems, engine::Transient)
      .field("count1", &C::count1, engine::Transient)
      .field("count2", &C::count2, engine::Transient)
      .field("count3", &C::count3, engine::Transient)
      .field("gount1", &C::gount1, engine::Transient)
      .field("gount2", &C::gount2, engine::Transient)
      .field("gount3", &C::gount3, engine::Transient)
      .field("Gems", &C::Gems)
      .field("total_score_gameplay", &C::total_score_gameplay)
      .op("buy1", &C::buy1)
      .op("buy2", &C::buy2)
      .op("buy3", &C::buy3)
      .op("buy4", &C::buy4)
      .op("gbuy1", &C::gbuy1)
      .op("gbuy2", &C::gbuy2)
      .op("gbuy3", &C::gbuy3)
      .op("gbuy4", &C::gbuy4);
}

// For every 3 and amount 350, successive presses return 0, 0 and 350 while the counter goes 1, 2,
// 0. Each tier needs its own counter, or presses of one button would advance another.
int32_t ShopSetting::Counted(int32_t& counter, int32_t every, int32_t amount) {
  if (++counter < every) return 0;
  counter = 0;
  return amount;
}

// Hides native ads only if a controller is already attached; the buy methods do the attaching.
void ShopSetting::Start() {
  AdsController& ads = AdsController::Instance();
  if (ads.attached()) ads.HideAllNativeAds();
}

void ShopSetting::LateUpdate() {
  getting_score = progress_keys::score.Get();
  gems = progress_keys::Gems.Get();
  widgets::SetText(total_score_gameplay, "$" + std::to_string(getting_score));
  widgets::SetText(Gems, std::to_string(gems));
}

// The advert is asked for first; its reward is reported at a later poll of the SDK, by which
// time the routing keys below are in place.
void ShopSetting::buy1() {
  AdsController::Instance().Attach(world()).ShowRewarded();
  // Money goes in the first argument and gems in the second, as the gem tiers below show.
  AdsController::Request_reward(100, 0, 0, 0, 0, 0);
}

void ShopSetting::buy2() {
  AdsController::Instance().Attach(world()).ShowRewardedAds();
  // The press is counted when the button is pressed, not when the advert ends. A press that does
  // not reach the tier's count still sends a request, with an amount of 0.
  AdsController::Request_reward(Counted(count1, 2, 250), 0, 0, 0, 0, 0);
}

void ShopSetting::buy3() {
  AdsController::Instance().Attach(world()).ShowRewardedAds();
  AdsController::Request_reward(Counted(count2, 3, 350), 0, 0, 0, 0, 0);
}

void ShopSetting::buy4() {
  AdsController::Instance().Attach(world()).ShowRewardedAds();
  AdsController::Request_reward(Counted(count3, 4, 500), 0, 0, 0, 0, 0);
}

void ShopSetting::gbuy1() {
  AdsController::Instance().Attach(world()).ShowRewardedAds();
  AdsController::Request_reward(0, 10, 0, 0, 0, 0);
}

void ShopSetting::gbuy2() {
  AdsController::Instance().Attach(world()).ShowRewardedAds();
  AdsController::Request_reward(0, Counted(gount1, 2, 22), 0, 0, 0, 0);
}

void ShopSetting::gbuy3() {
  AdsController::Instance().Attach(world()).ShowRewardedAds();
  AdsController::Request_reward(0, Counted(gount2, 3, 35), 0, 0, 0, 0);
}

void ShopSetting::gbuy4() {
  AdsController::Instance().Attach(world()).ShowRewardedAds();
  AdsController::Request_reward(0, Counted(gount3, 4, 50), 0, 0, 0, 0);
}
