#pragma once
// The simulated advertising mediation SDK.
//
// Loads and shows answer after simulated delays set by the controls (fill, outcome, show
// length). Every event is delivered by Poll, which the frame loop calls once a frame on the
// main thread with the unscaled time, never from inside the call that caused it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/event_list.h"

namespace platform {

class Network;

enum class AdKind { Banner, Native, Interstitial, Rewarded, RewardedInterstitial, AppOpen };
const char* AdKindName(AdKind kind);

enum class AdFill { Ready, NoFill };
enum class AdOutcome { Earned, Closed, OpenFailed };
// "ready" | "none"; "earned" | "closed" | "failed" (command line and playtests).
std::optional<AdFill> ParseAdFill(std::string_view text);
std::optional<AdOutcome> ParseAdOutcome(std::string_view text);

struct AdControls {
  AdFill fill = AdFill::Ready;
  AdOutcome outcome = AdOutcome::Earned;
  double showSeconds = 1.0;     // from the show until its closing events
  double loadSeconds = 0.0;     // from a load until its answer (0: the next Poll)
  bool reloadAfterShow = true;  // fullscreen adverts load again once closed or failed
};

// One payload for every event; the fields that do not apply are empty.
struct AdEvent {
  AdKind kind = AdKind::Rewarded;
  std::string placement;
  int errorCode = 0;
  std::string error;
  std::string rewardLabel;
  int32_t rewardAmount = 0;
};
using AdEvents = EventList<const AdEvent&>;

namespace ads_detail {
struct Core;
}

struct AdViewLayout {
  int positionFlags = 0;  // left 1, centre 2, right 4, top 8, middle 16, bottom 32
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  uint32_t backgroundRgba = 0x808080ff;
  std::string size = "standard";
};

// A banner or native advert view. Keep it by shared_ptr; a destroyed view raises nothing more.
class AdView : public std::enable_shared_from_this<AdView> {
 public:
  AdView(std::shared_ptr<ads_detail::Core> core, AdKind kind, AdViewLayout layout);

  AdKind kind() const { return kind_; }
  const AdViewLayout& layout() const { return layout_; }

  // A banner shows once loaded.
  void Load(std::string_view placement = {});
  void Hide();
  void Destroy();
  // Simulates the player tapping a shown banner: opened, then closed after the show time.
  void Tap();

  bool loaded() const { return loaded_; }
  bool visible() const { return visible_; }
  bool destroyed() const { return destroyed_; }
  const std::string& placement() const { return placement_; }

  AdEvents onLoaded, onLoadFailed;
  AdEvents onOpened, onOpenFailed, onClosed;  // banners only

 private:
  std::shared_ptr<ads_detail::Core> core_;
  AdKind kind_;
  AdViewLayout layout_;
  std::string placement_;
  bool loaded_ = false;
  bool visible_ = false;
  bool destroyed_ = false;
  bool loading_ = false;
};

// An interstitial, rewarded, rewarded-interstitial or app-open advert; lives as long as the SDK.
class FullscreenAd {
 public:
  FullscreenAd(std::shared_ptr<ads_detail::Core> core, AdKind kind);

  AdKind kind() const { return kind_; }
  bool rewarded() const {
    return kind_ == AdKind::Rewarded || kind_ == AdKind::RewardedInterstitial;
  }

  void Load();
  bool IsLoaded() const { return loaded_; }
  void Show() { Show({}); }
  void Show(std::string_view placement);

  bool showing() const { return showing_; }
  int loadsRequested() const { return loads_; }
  int showsRequested() const { return shows_; }

  AdEvents onLoaded, onLoadFailed, onOpened, onOpenFailed, onClosed;
  AdEvents onEarned;  // the two rewarded kinds only, always before their closed event

 private:
  void Finish(const AdEvent& ev, bool earned, bool failed);
  std::shared_ptr<ads_detail::Core> core_;
  AdKind kind_;
  bool loaded_ = false;
  bool loading_ = false;
  bool showing_ = false;
  int loads_ = 0;
  int shows_ = 0;
};

struct AdsConfig {
  bool adaptiveBanners = true;
};

struct AdsPrivacy {
  bool hasUserConsent = false;  // GDPR
  bool doNotSell = false;       // CCPA opt-out
  bool ageRestricted = false;   // COPPA
};

class AdsSdk {
 public:
  AdsSdk();
  ~AdsSdk();
  AdsSdk(const AdsSdk&) = delete;
  AdsSdk& operator=(const AdsSdk&) = delete;

  // Loads before initialisation fail.
  void Initialize(const AdsConfig& config);
  bool initialized() const;
  const AdsConfig& config() const;
  void SetHasUserConsent(bool v);
  void SetDoNotSell(bool v);
  void SetIsAgeRestrictedUser(bool v);
  const AdsPrivacy& privacy() const;

  std::shared_ptr<AdView> CreateBanner(AdViewLayout layout);
  std::shared_ptr<AdView> CreateNative(AdViewLayout layout);

  FullscreenAd& interstitial() { return *interstitial_; }
  FullscreenAd& rewarded() { return *rewarded_; }
  FullscreenAd& rewardedInterstitial() { return *rewarded_interstitial_; }
  FullscreenAd& appOpen() { return *app_open_; }

  // The simple rewarded entry: the same rewarded advert, so its reward reaches
  // rewarded().onEarned.
  bool IsRewardedReady() const { return rewarded_->IsLoaded(); }
  void ShowRewarded() { rewarded_->Show(); }

  // Controls (tests, playtests, the command line).
  void SetFill(AdFill fill);
  void SetOutcome(AdOutcome outcome);
  void SetShowSeconds(double seconds);
  void SetLoadSeconds(double seconds);
  void SetReloadAfterShow(bool on);
  const AdControls& controls() const;
  // While set and offline, every load fails.
  void SetNetwork(const Network* network);

  // Delivers the events due by `now_seconds` (unscaled time), oldest first. Events that a
  // handler causes wait for the next Poll.
  void Poll(double now_seconds);
  size_t PendingEvents() const;

 private:
  std::shared_ptr<ads_detail::Core> core_;
  std::unique_ptr<FullscreenAd> interstitial_, rewarded_, rewarded_interstitial_, app_open_;
};

}  // namespace platform
