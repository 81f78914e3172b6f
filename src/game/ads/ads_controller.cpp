#include "game/ads/ads_controller.h"

#include <utility>

#include <fmt/format.h>

#include "game/progress/progress_keys.h"
#include "game/progress/save_playerpref.h"
#include "platform/platform_service.h"

namespace keys = progress_keys;

// Ends the dispatcher's hold on a World's SDK when that World goes away. Its order is above the
// platform service's, so it is destroyed first and may still unsubscribe from the live SDK.
class Ads_binding final : public engine::WorldService {
 public:
  explicit Ads_binding(engine::World& world)
      : engine::WorldService(world), sdk_(&world.Service<platform::PlatformService>().ads()) {}
  ~Ads_binding() override {
    AdsController* c = AdsController::instance.get();
    if (c && c->sdk_ == sdk_) c->Detach();
  }
  platform::AdsSdk* sdk() const { return sdk_; }
  static bool Register_reset() {
    engine::World::AddStaticReset(&AdsController::Reset);
    return true;
  }

 private:
  platform::AdsSdk* sdk_;
};

namespace {

[[maybe_unused]] const bool reset_registered = Ads_binding::Register_reset();

constexpr int kTop = 8, kCentre = 2, kLeft = 1, kRight = 4, kMiddle = 16;
constexpr int kNativeWidth = 360, kNativeHeight = 300;
constexpr uint32_t kGrey = 0x808080ff;

std::string Describe_error(const platform::AdEvent& ev) {
  return fmt::format("{} ({})", ev.error, ev.errorCode);
}

}  // namespace

AdsController& AdsController::Instance() {
  if (!instance) instance.reset(new AdsController());
  return *instance;
}

// In place, so references taken from Instance() stay valid across Worlds.
void AdsController::Reset() {
  if (!instance) return;
  AdsController& c = *instance;
  c.Detach();
  c.interstitialAdPlacement = {};
  c.rewardAdPlacement = {};
  c.rewardInterstitialAdPlacement = {};
  c.appOpenAdPlacement = {};
  c.Money = c.gettin_score = c.gems = c.gemss = 0;
  c.adstamina = c.stamina = c.AdHealth = c.Health = 0;
  c.AdQA = c.QA = c.Time = c.ADTime = 0;
  c.enableInterstitialApiV2 = true;
  c.enabledRewardVideoV2 = true;
  c.warned_ = false;
}

AdsController& AdsController::Attach(engine::World& world) {
  platform::AdsSdk* sdk = world.Service<Ads_binding>().sdk();
  if (sdk == sdk_) return *this;
  if (sdk_) Detach();
  sdk_ = sdk;
  world_ = &world;
  warned_ = false;
  return *this;
}

void AdsController::Detach() {
  Unsubscribe();
  for (auto* view : {&standardBannerAdView, &nativeAdView, &nativeAdView2}) {
    if (*view) (*view)->Destroy();
    view->reset();
  }
  sdk_ = nullptr;
  world_ = nullptr;
  subscribed_ = false;
}

void AdsController::Unsubscribe() {
  for (const Subscription& s : subscriptions_) s.list->Remove(s.id);
  subscriptions_.clear();
}

platform::AdsSdk* AdsController::Sdk() {
  if (!sdk_ && !warned_) {
    warned_ = true;
    engine::Log::Error("AdsController: no advert SDK is attached; adverts are off");
  }
  return sdk_;
}

void AdsController::Request_reward(int32_t reward, int32_t gems, int32_t health, int32_t stamina,
                                   int32_t qa, int32_t time) {
  keys::Reward.Set(reward);
  keys::AdGems.Set(gems);
  keys::AdHealth.Set(health);
  keys::AdStamina.Set(stamina);
  keys::AdQA.Set(qa);
  keys::AdTime.Set(time);
}

// ---------------------------------------------------------------- initialisation

void AdsController::InitializeAds() {
  platform::AdsSdk* sdk = Sdk();
  if (!sdk) return;

  platform::AdsConfig config;
  config.adaptiveBanners = true;
  sdk->Initialize(config);
  sdk->SetHasUserConsent(true);
  sdk->SetDoNotSell(false);
  sdk->SetIsAgeRestrictedUser(false);

  InitializeBannerAds();

  // The fullscreen advert objects outlive the city scene that re-runs this: subscribe once, or
  // every earned report would pay once per visit.
  const bool subscribe = !subscribed_;
  if (subscribe) {
    SubscribeFullscreen(sdk->interstitial(), "Interstitial", false, false);
    SubscribeFullscreen(sdk->rewarded(), "Rewarded", true, false);
  }

  if (nativeAdView) nativeAdView->Destroy();
  nativeAdView = MakeNative(kLeft + kMiddle);
  if (nativeAdView2) nativeAdView2->Destroy();
  nativeAdView2 = MakeNative(kRight + kMiddle);

  if (subscribe) {
    SubscribeFullscreen(sdk->rewardedInterstitial(), "Rewarded interstitial", false, true);
    SubscribeFullscreen(sdk->appOpen(), "App open", false, true);
    subscribed_ = true;
  }
  LoadAppOpenAds();

  LoadRewardAdV2();
  LoadInterstitialAdV2();
  LoadRewardedInterstitialAds();
}

void AdsController::InitializeBannerAds() {
  platform::AdsSdk* sdk = Sdk();
  if (!sdk) return;
  if (standardBannerAdView) standardBannerAdView->Destroy();
  platform::AdViewLayout layout;
  layout.size = "standard";
  layout.positionFlags = kTop + kCentre;
  standardBannerAdView = sdk->CreateBanner(layout);
  SubscribeView(*standardBannerAdView, "Banner", true);
  standardBannerAdView->Load();
}

std::shared_ptr<platform::AdView> AdsController::MakeNative(int position_flags) {
  platform::AdViewLayout layout;
  layout.positionFlags = position_flags;
  layout.x = 0;
  layout.y = 0;
  layout.width = kNativeWidth;
  layout.height = kNativeHeight;
  layout.backgroundRgba = kGrey;
  std::shared_ptr<platform::AdView> view = sdk_->CreateNative(layout);
  SubscribeView(*view, "Native", false);
  return view;
}

// A view's handlers die with the view, so they are not kept for Unsubscribe.
void AdsController::SubscribeView(platform::AdView& view, const char* label, bool banner) {
  std::string name = label;
  view.onLoaded.Add([name](const platform::AdEvent&) { engine::Log::Infof("{} ad loaded", name); });
  view.onLoadFailed.Add([name](const platform::AdEvent& ev) {
    engine::Log::Infof("{} ad failed to load: {}", name, Describe_error(ev));
  });
  if (!banner) return;
  view.onOpened.Add([name](const platform::AdEvent&) { engine::Log::Infof("{} ad opened", name); });
  view.onOpenFailed.Add([name](const platform::AdEvent& ev) {
    engine::Log::Infof("{} ad failed to open: {}", name, Describe_error(ev));
  });
  view.onClosed.Add([name](const platform::AdEvent&) { engine::Log::Infof("{} ad closed", name); });
}

void AdsController::SubscribeFullscreen(platform::FullscreenAd& ad, const char* label, bool payout,
                                        bool reload_on_close) {
  std::string name = label;
  auto listen = [this](platform::AdEvents& list, platform::AdEvents::Handler fn) {
    subscriptions_.push_back({&list, list.Add(std::move(fn))});
  };
  auto reload = [this, &ad] {
    if (ad.kind() == platform::AdKind::AppOpen)
      LoadAppOpenAds();
    else
      LoadRewardedInterstitialAds();
  };
  listen(ad.onLoaded,
         [name](const platform::AdEvent&) { engine::Log::Infof("{} ad loaded", name); });
  listen(ad.onLoadFailed, [name](const platform::AdEvent& ev) {
    engine::Log::Infof("{} ad failed to load: {}", name, Describe_error(ev));
  });
  listen(ad.onOpened,
         [name](const platform::AdEvent&) { engine::Log::Infof("{} ad opened", name); });
  listen(ad.onOpenFailed, [name, reload, reload_on_close](const platform::AdEvent& ev) {
    engine::Log::Infof("{} ad failed to open: {}", name, Describe_error(ev));
    if (reload_on_close) reload();
  });
  listen(ad.onClosed, [name, reload, reload_on_close](const platform::AdEvent&) {
    engine::Log::Infof("{} ad closed", name);
    if (reload_on_close) reload();
  });
  if (!ad.rewarded()) return;
  if (payout) {
    listen(ad.onEarned, [this](const platform::AdEvent& ev) { OnRewardAdEarnedEvent(ev); });
  } else {
    listen(ad.onEarned, [name](const platform::AdEvent& ev) {
      engine::Log::Infof("{} ad earned: {} {}", name, ev.rewardLabel, ev.rewardAmount);
    });
  }
}

// ---------------------------------------------------------------- shows, hides and loads

void AdsController::ShowFullscreen(platform::FullscreenAd& ad,
                                   const engine::Ref<engine::Text>& placement) {
  if (placement && !placement->text.empty())
    ad.Show(placement->text);
  else
    ad.Show();
}

void AdsController::ShowRewardedAds() {
  if (platform::AdsSdk* sdk = Sdk()) ShowFullscreen(sdk->rewarded(), rewardAdPlacement);
}

bool AdsController::IsRewardedReady() {
  platform::AdsSdk* sdk = Sdk();
  return sdk && sdk->IsRewardedReady();
}

void AdsController::ShowRewarded() {
  if (platform::AdsSdk* sdk = Sdk()) sdk->ShowRewarded();
}

void AdsController::ShowInterstitialAds() {
  if (platform::AdsSdk* sdk = Sdk()) ShowFullscreen(sdk->interstitial(), interstitialAdPlacement);
}

void AdsController::ShowRewardedInterstitialAds() {
  platform::AdsSdk* sdk = Sdk();
  if (sdk && sdk->rewardedInterstitial().IsLoaded())
    ShowFullscreen(sdk->rewardedInterstitial(), rewardInterstitialAdPlacement);
}

void AdsController::ShowAppOpenAds() {
  platform::AdsSdk* sdk = Sdk();
  if (sdk && sdk->appOpen().IsLoaded()) ShowFullscreen(sdk->appOpen(), appOpenAdPlacement);
}

void AdsController::HideAllBannerAds() {
  if (standardBannerAdView) standardBannerAdView->Hide();
}

void AdsController::HideAllBannerAdsV2() {
  HideAllBannerAds();
}

void AdsController::HideAllNativeAds() {
  if (nativeAdView) nativeAdView->Hide();
  if (nativeAdView2) nativeAdView2->Hide();
}

void AdsController::ShowBannerAds(std::string_view bannerType) {
  if (bannerType == "large" || bannerType == "IAB" || bannerType == "smart" ||
      bannerType == "adaptive")
    return;
  if (standardBannerAdView) standardBannerAdView->Load();
}

void AdsController::ShowBannerAdsV2(int32_t type) {
  if (type == 0 && standardBannerAdView) standardBannerAdView->Load();
}

void AdsController::ShowNativeAd(std::string_view adPlacement) {
  std::shared_ptr<platform::AdView> view;
  if (adPlacement == "test_native_placement_left")
    view = nativeAdView;
  else if (adPlacement == "test_native_placement_right")
    view = nativeAdView2;
  if (view) view->Load(adPlacement);
}

void AdsController::LoadRewardAdV2() {
  platform::AdsSdk* sdk = Sdk();
  if (sdk && enabledRewardVideoV2) sdk->rewarded().Load();
}

void AdsController::LoadInterstitialAdV2() {
  platform::AdsSdk* sdk = Sdk();
  if (sdk && enableInterstitialApiV2) sdk->interstitial().Load();
}

void AdsController::LoadRewardedInterstitialAds() {
  if (platform::AdsSdk* sdk = Sdk()) sdk->rewardedInterstitial().Load();
}

void AdsController::LoadAppOpenAds() {
  if (platform::AdsSdk* sdk = Sdk()) sdk->appOpen().Load();
}

// ---------------------------------------------------------------- the payout

namespace {

// Adding 0 writes nothing, so an empty request leaves absent flags absent.
int32_t Add_if_any(const Int_key& key, int32_t amount) {
  if (amount == 0) return key.Get();
  return Save_Playerpref::Add_to_balance(key.name, amount);
}

}  // namespace

void AdsController::OnRewardAdEarnedEvent(const platform::AdEvent& /*ad*/) {
  adstamina = keys::AdStamina.Get();
  AdHealth = keys::AdHealth.Get();
  gems = keys::AdGems.Get();
  Money = keys::Reward.Get();
  AdQA = keys::AdQA.Get();

  gettin_score = Add_if_any(keys::score, Money);
  gemss = Add_if_any(keys::Gems, gems);

  stamina = keys::Stamina.Get();
  adstamina = Add_if_any(keys::Stamina, adstamina);
  Health = keys::Health.Get();
  AdHealth = Add_if_any(keys::Health, AdHealth);
  QA = keys::QA.Get();
  AdQA = Add_if_any(keys::QA, AdQA);
  ADTime = keys::AdTime.Get();
  Time = keys::Time.Get();
  ADTime = Add_if_any(keys::Time, ADTime);

  // Paid once: the next earned report pays only what its own offer asks for.
  Request_reward(0, 0, 0, 0, 0, 0);
}
