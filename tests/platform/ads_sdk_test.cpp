/*
 * Drives the advert SDK with a hand-made clock and checks which events its adverts raise, and in
 * what order. Load and Show merely queue work; the handlers run from Poll, so a test has to poll
 * before it looks at a result. The fixture sets a two-second show and owns the clock, and Run
 * advances that clock and polls once per frame. Fullscreen adverts are compared through a recorded
 * list of event names, while banners and native views use plain counters.
 */
#include "platform/ads_sdk.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "platform/network.h"

using namespace platform;

namespace {

// Records every event of one fullscreen advert as "name" or "name(detail)".
struct Recorder {
  std::vector<std::string> seen;
  // The handlers keep a pointer to this recorder, so it must stay at the same address and alive
  // for as long as the advert can still raise events.
  void Attach(FullscreenAd& ad) {
    ad.onLoaded.Add([this](const AdEvent&) { seen.push_back("loaded"); });
    ad.onLoadFailed.Add(
        [this](const AdEvent& e) { seen.push_back("load_failed(" + e.error + ")"); });
    ad.onOpened.Add([this](const AdEvent&) { seen.push_back("opened"); });
    ad.onOpenFailed.Add(
        [this](const AdEvent& e) { seen.push_back("open_failed(" + e.error + ")"); });
    ad.onClosed.Add([this](const AdEvent&) { seen.push_back("closed"); });
    ad.onEarned.Add([this](const AdEvent&) { seen.push_back("earned"); });
  }
};

class AdsSdkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::Reset();
    engine::Log::SetEcho(false);
    sdk.Initialize({});
    // The waits in the tests are built on this length: 1.0 s lands in the middle of a show, and
    // 2.5 s is past its end.
    sdk.SetShowSeconds(2.0);
  }
  // Steps the frame loop for `seconds` at 60 frames a second.
  void Run(double seconds) {
    // Adding 0.5 rounds to the nearest whole frame, since the cast alone would drop a frame when
    // the product falls just under an integer. Run(0.1) gives 6 polls and Run(2.5) gives 150.
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
      now += 1.0 / 60.0;
      sdk.Poll(now);
    }
  }
  AdsSdk sdk;
  // Carries on from one Run to the next, so the SDK sees time move forward through a whole test.
  double now = 0.0;
};

struct ShowCase {
  const char* name;
  AdKind kind;
  AdOutcome outcome;
  std::vector<std::string> events;  // after a load and a show
};

// Joins the fixture's SDK and clock with one ShowCase per run, so each case starts from a newly
// initialised SDK.
class AdsShowTest : public AdsSdkTest, public ::testing::WithParamInterface<ShowCase> {};

FullscreenAd& AdOf(AdsSdk& sdk, AdKind kind) {
  switch (kind) {
    case AdKind::Interstitial:
      return sdk.interstitial();
    case AdKind::RewardedInterstitial:
      return sdk.rewardedInterstitial();
    case AdKind::AppOpen:
      return sdk.appOpen();
    // Rewarded shares the default branch, which also gives the function a return value for a kind
    // not listed above.
    default:
      return sdk.rewarded();
  }
}

TEST_P(AdsShowTest, ShowRaisesItsEventsInOrderOnlyFromPoll) {
  const ShowCase& c = GetParam();
  sdk.SetOutcome(c.outcome);
  // With reloading left on, a further "loaded" could follow "closed", and the final check that the
  // advert is no longer loaded would fail.
  sdk.SetReloadAfterShow(false);
  FullscreenAd& ad = AdOf(sdk, c.kind);
  Recorder rec;
  rec.Attach(ad);
  ad.Load();
  EXPECT_TRUE(rec.seen.empty()) << "nothing arrives inside the call";
  Run(0.1);
  ASSERT_TRUE(ad.IsLoaded());
  ad.Show();
  // Still just "loaded": Show queues its opening, or its failure to open, for the next poll.
  EXPECT_EQ(rec.seen.size(), 1u);
  // One second into the two-second show. "earned" and "closed" must not have arrived yet, so a
  // reward cannot come before the advert has run its time.
  Run(1.0);
  // Halfway through the show only the opening has arrived.
  if (c.outcome != AdOutcome::OpenFailed) {
    EXPECT_EQ(rec.seen.back(), "opened");
  }
  // Brings the total to 2.5 s after Show, half a second past the end, so the list is complete when
  // it is compared.
  Run(1.5);
  EXPECT_EQ(rec.seen, c.events);
  EXPECT_FALSE(ad.IsLoaded());
  EXPECT_FALSE(ad.showing());
}

// The expected lists also fix two rules: an interstitial raises no "earned" even when the outcome
// is Earned, and a show that fails to open raises neither "opened" nor "closed".
INSTANTIATE_TEST_SUITE_P(Outcomes, AdsShowTest,
                         ::testing::Values(ShowCase{"RewardedEarned",
                                                    AdKind::Rewarded,
                                                    AdOutcome::Earned,
                                                    {"loaded", "opened", "earned", "closed"}},
                                           ShowCase{"RewardedClosedEarly",
                                                    AdKind::Rewarded,
                                                    AdOutcome::Closed,
                                                    {"loaded", "opened", "closed"}},
                                           ShowCase{
                                               "RewardedOpenFailed",
                                               AdKind::Rewarded,
                                               AdOutcome::OpenFailed,
                                               {"loaded", "open_failed(Failed to display ad)"}},
                                           ShowCase{"RewardedInterstitialEarned",
                                                    AdKind::RewardedInterstitial,
                                                    AdOutcome::Earned,
                                                    {"loaded", "opened", "earned", "closed"}},
                                           ShowCase{"InterstitialNeverEarns",
                                                    AdKind::Interstitial,
                                                    AdOutcome::Earned,
                                                    {"loaded", "opened", "closed"}},
                                           ShowCase{"AppOpenClosed",
                                                    AdKind::AppOpen,
                                                    AdOutcome::Closed,
                                                    {"loaded", "opened", "closed"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsSdkTest, NoFillOfflineOrUninitialisedLoadsFailAndShowsFailToOpen) {
  struct {
    const char* name;
    // Lambdas without captures convert to this plain function pointer, so a case reaches its
    // objects through the two parameters.
    void (*arrange)(AdsSdk&, Network&);
    std::string error;
  } cases[] = {
      {"no fill", [](AdsSdk& s, Network&) { s.SetFill(AdFill::NoFill); }, "No fill"},
      {"offline", [](AdsSdk&, Network& n) { n.SetOnline(false); }, "No network connection"},
  };
  for (auto& c : cases) {
    // A new SDK and network per case keep the no-fill setting of the first from leaking into the
    // offline case.
    AdsSdk fresh;
    Network net;
    fresh.Initialize({});
    fresh.SetNetwork(&net);
    c.arrange(fresh, net);
    Recorder rec;
    rec.Attach(fresh.rewarded());
    fresh.rewarded().Load();
    fresh.Poll(1.0);
    EXPECT_FALSE(fresh.IsRewardedReady()) << c.name;
    // Showing after a failed load is allowed: it answers with an event of its own at the next poll
    // instead of being ignored, which gives the second entry in the expected list.
    fresh.ShowRewarded();
    fresh.Poll(2.0);
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"load_failed(" + c.error + ")",
                                                  "open_failed(Ad not ready)"}))
        << c.name;
  }
  // Initialize is deliberately not called here. The load must still be answered through Poll, so a
  // caller waiting for an event is not left hanging.
  AdsSdk uninitialised;
  Recorder rec;
  rec.Attach(uninitialised.interstitial());
  uninitialised.interstitial().Load();
  uninitialised.Poll(1.0);
  EXPECT_EQ(rec.seen, std::vector<std::string>{"load_failed(SDK not initialised)"});
}

TEST_F(AdsSdkTest, SimpleRewardedEntryPaysThroughTheSameEarnedEventOncePerShow) {
  int earned = 0;
  sdk.rewarded().onEarned.Add([&](const AdEvent& e) {
    EXPECT_EQ(e.kind, AdKind::Rewarded);
    ++earned;
  });
  // The one explicit load in this test. Later rounds depend on the SDK reloading after a show,
  // which is on unless SetReloadAfterShow(false) is called.
  sdk.rewarded().Load();
  Run(0.1);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(sdk.IsRewardedReady()) << "reloaded after each show, show " << i;
    sdk.ShowRewarded();
    // Show uses up the loaded advert at once, before any poll, so a second call cannot spend the
    // same one.
    EXPECT_FALSE(sdk.IsRewardedReady());
    Run(2.5);
  }
  EXPECT_EQ(earned, 3);
  // A second show while one is on screen fails to open and pays nothing extra.
  sdk.ShowRewarded();
  // The first of these two calls pays and the second does not, so the count goes from 3 to 4, not
  // 5.
  sdk.ShowRewarded();
  Run(2.5);
  EXPECT_EQ(earned, 4);
}

TEST_F(AdsSdkTest, EventsCausedByAHandlerWaitForTheNextPoll) {
  FullscreenAd& ad = sdk.rewardedInterstitial();
  int loads_seen = 0;
  // Reloading from the closed handler, as the dispatcher does.
  sdk.SetReloadAfterShow(false);
  ad.onClosed.Add([&](const AdEvent&) { ad.Load(); });
  ad.onLoaded.Add([&](const AdEvent&) { ++loads_seen; });
  ad.Load();
  sdk.Poll(0.0);
  ad.Show();
  // One poll far past the two-second show delivers all of its events together. The closed handler
  // calls Load while that poll is still running, which is the case under test.
  sdk.Poll(5.0);  // opened, earned, closed; the reload is queued, not answered
  EXPECT_EQ(loads_seen, 1);
  EXPECT_FALSE(ad.IsLoaded());
  // The time is the same as before, so it is the new call to Poll, not elapsed time, that releases
  // the queued answer.
  sdk.Poll(5.0);
  EXPECT_EQ(loads_seen, 2);
  EXPECT_TRUE(ad.IsLoaded());
}

TEST_F(AdsSdkTest, BannerShowsWhenLoadedAndADestroyedViewRaisesNothing) {
  auto banner = sdk.CreateBanner({.positionFlags = 8 + 2, .size = "standard"});
  int loaded = 0, opened = 0, closed = 0;
  banner->onLoaded.Add([&](const AdEvent&) { ++loaded; });
  banner->onOpened.Add([&](const AdEvent&) { ++opened; });
  banner->onClosed.Add([&](const AdEvent&) { ++closed; });
  banner->Load();
  // Load does not show the banner by itself; it becomes visible once a poll has delivered the
  // loaded event.
  EXPECT_FALSE(banner->visible());
  Run(0.1);
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(banner->visible());
  // A tap raises opened and later closed, both within the 2.5 s that follow.
  banner->Tap();
  Run(2.5);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(closed, 1);
  banner->Hide();
  EXPECT_FALSE(banner->visible());

  auto native = sdk.CreateNative({.positionFlags = 1 + 16, .width = 360, .height = 300});
  int native_loaded = 0;
  native->onLoaded.Add([&](const AdEvent& e) {
    EXPECT_EQ(e.placement, "test_native_placement_left");
    ++native_loaded;
  });
  native->Load("test_native_placement_left");
  // The load is already queued here. Destroying the view must cancel its answer, so the handler is
  // not called and loaded() stays false.
  native->Destroy();  // before the answer arrives
  Run(0.5);
  EXPECT_EQ(native_loaded, 0);
  EXPECT_FALSE(native->loaded());
  native.reset();
  banner.reset();
  Run(0.5);  // queued events of released views are dropped safely
}

// Words match exactly, including case: "ready" is accepted and "Ready" is not. An unknown word
// gives nullopt instead of falling back to some default.
TEST(AdsControls, ParseTheCommandLineWords) {
  EXPECT_EQ(ParseAdFill("ready"), AdFill::Ready);
  EXPECT_EQ(ParseAdFill("none"), AdFill::NoFill);
  EXPECT_EQ(ParseAdFill("Ready"), std::nullopt);
  EXPECT_EQ(ParseAdOutcome("earned"), AdOutcome::Earned);
  EXPECT_EQ(ParseAdOutcome("closed"), AdOutcome::Closed);
  EXPECT_EQ(ParseAdOutcome("failed"), AdOutcome::OpenFailed);
  EXPECT_EQ(ParseAdOutcome(""), std::nullopt);
}

}  // namespace
