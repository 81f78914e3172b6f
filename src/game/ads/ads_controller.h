#pragma once
// The process-wide go-between of the game's screens and the advertising mediation SDK.
//
// AdsController is a plain object, not a component: Instance() creates it on first use and it
// lives for the whole process. The SDK belongs to a World's platform service, so the first game
// component that needs adverts attaches it:
//   AdsController::Instance().Attach(world()).InitializeAds();
// Attach is cheap and safe to repeat; it also binds the progress store the payout writes. The
// attachment ends when that World goes away, and every fresh World starts from a new dispatcher
// (both API flags true, nothing subscribed), so tests and runs stay independent. While detached,
// every operation logs once and does nothing.
//
// Reward routing: the screen offering a rewarded advert writes all six routing keys with
// Request_reward in the same step in which it asks for the advert; the payout pays exactly
// those and sets all six back to 0, so no offer ever pays what an earlier one left behind.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "platform/ads_sdk.h"

class AdsController {
 public:
  static AdsController& Instance();

  // Binds the World's advert SDK (and its progress store). A different World's SDK replaces the
  // previous one and its handlers; the same one again changes nothing.
  AdsController& Attach(engine::World& world);
  void Detach();
  bool attached() const { return sdk_ != nullptr; }
  // Null while detached.
  platform::AdsSdk* sdk() const { return sdk_; }
  engine::World* world() const { return world_; }

  // What the next earned rewarded advert pays: dollars, gems, and the 0/1 requests for health,
  // stamina, a quiz chance and mission time. Writes all six routing keys; 0 for unused ones.
  static void Request_reward(int32_t reward, int32_t gems, int32_t health, int32_t stamina,
                             int32_t qa, int32_t time);

  // The SDK's simple rewarded entry, which the player's revive and stamina offers use in place of
  // ShowRewardedAds: whether a rewarded advert is ready (never while detached), and its show. Its
  // reward reaches the same payout.
  bool IsRewardedReady();
  void ShowRewarded();

  void InitializeAds();
  void InitializeBannerAds();
  void ShowRewardedAds();
  void ShowInterstitialAds();
  void HideAllBannerAds();
  void HideAllBannerAdsV2();
  void HideAllNativeAds();
  void ShowBannerAds(std::string_view bannerType);
  void ShowBannerAdsV2(int32_t type);
  void ShowNativeAd(std::string_view adPlacement);
  void LoadRewardAdV2();
  void LoadInterstitialAdV2();
  void LoadRewardedInterstitialAds();
  void LoadAppOpenAds();
  void ShowRewardedInterstitialAds();
  void ShowAppOpenAds();
  void OnRewardAdEarnedEvent(const platform::AdEvent& ad);

  // Optional sources of a placement name; nothing in the game attaches them.
  engine::Ref<engine::Text> interstitialAdPlacement;
  engine::Ref<engine::Text> rewardAdPlacement;
  engine::Ref<engine::Text> rewardInterstitialAdPlacement;
  engine::Ref<engine::Text> appOpenAdPlacement;

  // Working copies of the last payout; nothing else reads them.
  int32_t Money = 0;
  int32_t gettin_score = 0;
  int32_t gems = 0;
  int32_t gemss = 0;
  int32_t adstamina = 0;
  int32_t stamina = 0;
  int32_t AdHealth = 0;
  int32_t Health = 0;
  int32_t AdQA = 0;
  int32_t QA = 0;
  int32_t Time = 0;
  int32_t ADTime = 0;

  bool enableInterstitialApiV2 = true;
  bool enabledRewardVideoV2 = true;

  std::shared_ptr<platform::AdView> standardBannerAdView;
  std::shared_ptr<platform::AdView> nativeAdView;
  std::shared_ptr<platform::AdView> nativeAdView2;

  // Whether the process-lifetime advert objects carry this dispatcher's handlers yet.
  bool subscribed() const { return subscribed_; }

 private:
  AdsController() = default;
  AdsController(const AdsController&) = delete;
  AdsController& operator=(const AdsController&) = delete;

  static void Reset();
  friend class Ads_binding;

  platform::AdsSdk* Sdk();  // logs the first detached use
  void SubscribeFullscreen(platform::FullscreenAd& ad, const char* label, bool earned,
                           bool reload_on_close);
  void SubscribeView(platform::AdView& view, const char* label, bool banner);
  void Unsubscribe();
  void ShowFullscreen(platform::FullscreenAd& ad, const engine::Ref<engine::Text>& placement);
  std::shared_ptr<platform::AdView> MakeNative(int position_flags);

  static inline std::unique_ptr<AdsController> instance;

  platform::AdsSdk* sdk_ = nullptr;
  engine::World* world_ = nullptr;
  bool subscribed_ = false;
  bool warned_ = false;
  struct Subscription {
    platform::AdEvents* list;
    int id;
  };
  std::vector<Subscription> subscriptions_;
};
