/*
 * Simulates an advert SDK with a queue of timed callbacks instead of real network requests. Loads
 * and shows put events into the shared Core, and nothing fires until Poll is called with a later
 * or equal time. The controls decide the results: fill is read when a load starts, the outcome
 * when an advert is shown. Banner and native views are shared objects that may outlive the SDK,
 * while the four fullscreen adverts belong to it.
 */
#include "platform/ads_sdk.h"

#include <algorithm>

#include "engine/core/log.h"
#include "platform/network.h"

namespace platform {

namespace ads_detail {

// State shared by the SDK, its views and its fullscreen adverts through a shared pointer, so a
// view that outlives the SDK still has valid settings to read.
struct Core {
  AdControls controls;
  AdsConfig config;
  AdsPrivacy privacy;
  bool initialized = false;
  const Network* network = nullptr;
  double now = 0.0;
  // Numbers the events in the order they were queued, which settles ties between equal due times.
  uint64_t nextSeq = 0;
  struct Pending {
    double due;
    uint64_t seq;
    std::function<void()> fire;
  };
  std::vector<Pending> queue;

  // Never calls fire directly, even for a zero or negative delay. At time 10 a delay of 2.5 is due
  // at 12.5, and a delay of -1 is due at 10.
  void After(double delay, std::function<void()> fire) {
    queue.push_back({now + std::max(0.0, delay), nextSeq++, std::move(fire)});
  }

  // Why a load cannot succeed now, or nothing. Fill is judged when the load is asked for.
  std::optional<AdEvent> LoadRefusal(AdKind kind) const {
    AdEvent ev;
    ev.kind = kind;
    // The first reason that applies wins: initialisation, then network, then fill. A null network
    // counts as online.
    if (!initialized) {
      ev.errorCode = -1;
      ev.error = "SDK not initialised";
    } else if (network && !network->online()) {
      ev.errorCode = -1009;
      ev.error = "No network connection";
    } else if (controls.fill == AdFill::NoFill) {
      ev.errorCode = 204;
      ev.error = "No fill";
    } else {
      return std::nullopt;
    }
    return ev;
  }
};

}  // namespace ads_detail

const char* AdKindName(AdKind kind) {
  switch (kind) {
    case AdKind::Banner:
      return "banner";
    case AdKind::Native:
      return "native";
    case AdKind::Interstitial:
      return "interstitial";
    case AdKind::Rewarded:
      return "rewarded";
    case AdKind::RewardedInterstitial:
      return "rewarded interstitial";
    case AdKind::AppOpen:
      return "app open";
  }
  // Reached only by a value outside the enumeration.
  return "?";
}

std::optional<AdFill> ParseAdFill(std::string_view text) {
  if (text == "ready") return AdFill::Ready;
  if (text == "none") return AdFill::NoFill;
  return std::nullopt;
}

std::optional<AdOutcome> ParseAdOutcome(std::string_view text) {
  if (text == "earned") return AdOutcome::Earned;
  if (text == "closed") return AdOutcome::Closed;
  if (text == "failed") return AdOutcome::OpenFailed;
  return std::nullopt;
}

// ---- views

AdView::AdView(std::shared_ptr<ads_detail::Core> core, AdKind kind, AdViewLayout layout)
    : core_(std::move(core)), kind_(kind), layout_(std::move(layout)) {}

// A call during a load in progress is dropped and keeps the earlier placement. The result, refused
// or not, arrives through an event after loadSeconds.
void AdView::Load(std::string_view placement) {
  if (destroyed_ || loading_) return;
  placement_.assign(placement);
  loading_ = true;
  std::optional<AdEvent> refusal = core_->LoadRefusal(kind_);
  AdEvent ev = refusal.value_or(AdEvent{});
  ev.kind = kind_;
  ev.placement = placement_;
  // A weak pointer keeps the queued load from extending the view's life; if the view is gone or
  // destroyed by then, the event is dropped.
  std::weak_ptr<AdView> weak = weak_from_this();
  core_->After(core_->controls.loadSeconds, [weak, ev, failed = refusal.has_value()] {
    auto self = weak.lock();
    if (!self || self->destroyed_) return;
    // Cleared before the events are raised, so a handler may call Load again at once.
    self->loading_ = false;
    if (failed) {
      self->onLoadFailed.Raise(ev);
      return;
    }
    self->loaded_ = true;
    // A banner appears as soon as it has loaded; a native view's visibility is left alone.
    if (self->kind_ == AdKind::Banner) self->visible_ = true;
    self->onLoaded.Raise(ev);
  });
}

void AdView::Hide() {
  visible_ = false;
}

void AdView::Destroy() {
  // Queued callbacks test this flag, so no event reaches the handlers after Destroy even while
  // someone still holds the view.
  destroyed_ = true;
  loaded_ = false;
  visible_ = false;
}

void AdView::Tap() {
  if (destroyed_ || !visible_) return;
  AdEvent ev;
  ev.kind = kind_;
  ev.placement = placement_;
  std::weak_ptr<AdView> weak = weak_from_this();
  // Builds a callback for whichever event list it is given, so the opened and closed events share
  // the same check that the view still exists.
  auto raise = [weak, ev](AdEvents AdView::*list) {
    return [weak, ev, list] {
      auto self = weak.lock();
      if (self && !self->destroyed_) ((*self).*list).Raise(ev);
    };
  };
  core_->After(0.0, raise(&AdView::onOpened));
  core_->After(core_->controls.showSeconds, raise(&AdView::onClosed));
}

// ---- fullscreen adverts

FullscreenAd::FullscreenAd(std::shared_ptr<ads_detail::Core> core, AdKind kind)
    : core_(std::move(core)), kind_(kind) {}

void FullscreenAd::Load() {
  // Counts requests, including those ignored because a load is already running.
  ++loads_;
  if (loading_) return;
  engine::Log::Infof("Ads: load {}", AdKindName(kind_));
  std::optional<AdEvent> refusal = core_->LoadRefusal(kind_);
  AdEvent ev = refusal.value_or(AdEvent{});
  ev.kind = kind_;
  loading_ = true;
  // Capturing this is valid because the SDK owns these adverts and empties the queue in its
  // destructor before they go.
  core_->After(core_->controls.loadSeconds, [this, ev, failed = refusal.has_value()] {
    loading_ = false;
    if (failed) {
      onLoadFailed.Raise(ev);
      return;
    }
    loaded_ = true;
    onLoaded.Raise(ev);
  });
}

void FullscreenAd::Show(std::string_view placement) {
  ++shows_;
  engine::Log::Infof("Ads: show {}{}{}", AdKindName(kind_), placement.empty() ? "" : " at ",
                     placement);
  AdEvent ev;
  ev.kind = kind_;
  ev.placement.assign(placement);
  if (showing_ || !loaded_) {
    ev.errorCode = -2;
    ev.error = showing_ ? "Already showing" : "Ad not ready";
    // Even a refusal waits for Poll, so the caller never gets an event from inside Show.
    core_->After(0.0, [this, ev] { onOpenFailed.Raise(ev); });
    return;
  }
  // Showing uses up the loaded advert; another show needs a new load.
  loaded_ = false;
  showing_ = true;
  const AdOutcome outcome = core_->controls.outcome;
  if (outcome == AdOutcome::OpenFailed) {
    ev.errorCode = -3;
    ev.error = "Failed to display ad";
    core_->After(0.0, [this, ev] { Finish(ev, false, true); });
    return;
  }
  core_->After(0.0, [this, ev] { onOpened.Raise(ev); });
  // The outcome was fixed above, so changing the control during the show has no effect on it. With
  // showSeconds at 0 both events fall due together, and the queue order still opens before it
  // closes.
  core_->After(core_->controls.showSeconds,
               [this, ev, earned = outcome == AdOutcome::Earned] { Finish(ev, earned, false); });
}

void FullscreenAd::Finish(const AdEvent& ev, bool earned, bool failed) {
  // Cleared first, so a handler of the events below sees the advert as finished. A reward is
  // raised before the close, and only for the rewarded kinds.
  showing_ = false;
  if (failed) {
    onOpenFailed.Raise(ev);
  } else {
    if (earned && rewarded()) {
      AdEvent reward = ev;
      reward.rewardLabel = "Reward";
      reward.rewardAmount = 1;
      onEarned.Raise(reward);
    }
    onClosed.Raise(ev);
  }
  // Comes after the handlers; if one of them has already started a load, Load only counts this
  // request.
  if (core_->controls.reloadAfterShow && !loaded_) Load();
}

// ---- the SDK

AdsSdk::AdsSdk() : core_(std::make_shared<ads_detail::Core>()) {
  interstitial_ = std::make_unique<FullscreenAd>(core_, AdKind::Interstitial);
  rewarded_ = std::make_unique<FullscreenAd>(core_, AdKind::Rewarded);
  rewarded_interstitial_ = std::make_unique<FullscreenAd>(core_, AdKind::RewardedInterstitial);
  app_open_ = std::make_unique<FullscreenAd>(core_, AdKind::AppOpen);
}

// Queued events of the fullscreen adverts point at them; views may outlive the SDK.
AdsSdk::~AdsSdk() {
  core_->queue.clear();
}

void AdsSdk::Initialize(const AdsConfig& config) {
  core_->config = config;
  core_->initialized = true;
  engine::Log::Info("Ads: SDK initialised");
}
bool AdsSdk::initialized() const {
  return core_->initialized;
}
const AdsConfig& AdsSdk::config() const {
  return core_->config;
}
void AdsSdk::SetHasUserConsent(bool v) {
  core_->privacy.hasUserConsent = v;
}
void AdsSdk::SetDoNotSell(bool v) {
  core_->privacy.doNotSell = v;
}
void AdsSdk::SetIsAgeRestrictedUser(bool v) {
  core_->privacy.ageRestricted = v;
}
const AdsPrivacy& AdsSdk::privacy() const {
  return core_->privacy;
}

std::shared_ptr<AdView> AdsSdk::CreateBanner(AdViewLayout layout) {
  return std::make_shared<AdView>(core_, AdKind::Banner, std::move(layout));
}
std::shared_ptr<AdView> AdsSdk::CreateNative(AdViewLayout layout) {
  return std::make_shared<AdView>(core_, AdKind::Native, std::move(layout));
}

void AdsSdk::SetFill(AdFill fill) {
  // Applies to loads started from now on; one already queued keeps the result it was given.
  core_->controls.fill = fill;
}
void AdsSdk::SetOutcome(AdOutcome outcome) {
  core_->controls.outcome = outcome;
}
void AdsSdk::SetShowSeconds(double seconds) {
  core_->controls.showSeconds = seconds;
}
void AdsSdk::SetLoadSeconds(double seconds) {
  core_->controls.loadSeconds = seconds;
}
void AdsSdk::SetReloadAfterShow(bool on) {
  core_->controls.reloadAfterShow = on;
}
const AdControls& AdsSdk::controls() const {
  return core_->controls;
}
void AdsSdk::SetNetwork(const Network* network) {
  // Kept as a plain pointer without ownership, so the network object must stay alive while loads
  // may consult it.
  core_->network = network;
}

void AdsSdk::Poll(double now_seconds) {
  ads_detail::Core& c = *core_;
  // Time never runs backwards: after a poll at 5, a poll at 3 still counts as 5.
  c.now = std::max(c.now, now_seconds);
  const uint64_t limit = c.nextSeq;
  // Due events leave the queue before any of them fires, because a callback may add new ones and
  // reallocate it. What a callback queues, even with no delay, therefore waits for the next Poll.
  std::vector<ads_detail::Core::Pending> due;
  auto keep = std::stable_partition(c.queue.begin(), c.queue.end(), [&](const auto& p) {
    return !(p.due <= c.now && p.seq < limit);
  });
  std::move(keep, c.queue.end(), std::back_inserter(due));
  c.queue.erase(keep, c.queue.end());
  // Fires by due time, then by queue order: events due at 2, 1 and 1 with numbers 0, 1 and 2 run
  // as 1, 2, 0.
  std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  for (auto& p : due) p.fire();
}

size_t AdsSdk::PendingEvents() const {
  return core_->queue.size();
}

}  // namespace platform
