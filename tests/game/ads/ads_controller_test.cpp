/*
 * Drives the process-wide AdsController against the advert SDK of a World's platform service and
 * checks saved balances, SDK counters and captured log lines. A typical test initialises the
 * dispatcher, writes a request into the routing keys, shows a rewarded advert and steps the world
 * until the outcome has been reported. An earned report moves the request into the balances and
 * zeroes the keys; a closed or failed show leaves both as they were. Rewarded adverts are not
 * loaded again after a show here, so a test that needs another one asks for it. The last tests do
 * without the fixture and follow the attachment across Worlds.
 */
#include "game/ads/ads_controller.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "game/progress/progress_keys.h"
#include "game/progress/save_playerpref.h"
#include "platform/platform_service.h"
#include "platform/temp_folder.h"
#include "support/stepped_world.h"

namespace {

namespace keys = progress_keys;
using platform::AdFill;
using platform::AdOutcome;

// The two ends of the int32_t range, used to show that balances stop there instead of wrapping
// round.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

engine::WorldOptions In(const platform_test::TempFolder& folder) {
  engine::WorldOptions o;
  o.persistentDataPath = folder.path();
  return o;
}

// Matches whole lines, not substrings, and adds each comparison as 0 or 1. The total covers
// everything captured since the last ClearCaptured, which is why tests that loop over cases clear
// the log first when they count per case.
int Count(std::string_view line) {
  int n = 0;
  for (const engine::LogLine& l : engine::Log::Captured()) n += l.text == line;
  return n;
}

// A World whose platform service (store and advert SDK) lives in a fresh folder, with the
// dispatcher attached and initialised as the city scene would. The SDK's own reload after a
// show is off so every load seen here is one the dispatcher asked for.
class AdsFixture : public ::testing::Test {
 protected:
  // Shows are cut to 0.1 s so that the half second stepped by Watch outlasts them. Attach only
  // binds the dispatcher to this world; each test calls Init itself, so the state before
  // initialisation can be looked at too.
  void SetUp() override {
    engine::Log::SetCapture(true);
    // The captured log is shared by the whole process, so lines from an earlier test must not be
    // counted in this one.
    engine::Log::ClearCaptured();
    sdk().SetShowSeconds(0.1);
    sdk().SetReloadAfterShow(false);
    ads().Attach(world_);
  }
  // Capture is a process-wide switch, so it is put back for tests outside this fixture.
  void TearDown() override { engine::Log::SetCapture(false); }

  platform::PlatformService& service() { return world_.Service<platform::PlatformService>(); }
  platform::AdsSdk& sdk() { return service().ads(); }
  static AdsController& ads() { return AdsController::Instance(); }

  // The loads started by InitializeAds report back while the world is stepped, so half a second is
  // run before a test looks at anything.
  void Init() {
    ads().InitializeAds();
    world_.Seconds(0.5);
  }
  // Shows a rewarded advert and lets it finish with the SDK's current outcome.
  void Watch() {
    ads().ShowRewardedAds();
    world_.Seconds(0.5);
  }

  // Must stay above world_: members are built in order of declaration, and the world's initialiser
  // reads the path of this folder. Destruction runs the other way, so the world goes before its
  // folder.
  platform_test::TempFolder folder_;
  support::SteppedWorld world_{In(folder_)};
};

// ---------------------------------------------------------------- the payout

struct Balances {
  // The order matches the six request slots (score with Reward, Gems with AdGems, and so on), so a
  // table row can be read column by column.
  int32_t score, Gems, Health, Stamina, QA, Time;
};

// One row of the payout table. For "free cash", a score of 1000 and a request of 250 must give
// 1250, while the 5 gems stay as they are.
struct PayoutCase {
  const char* name;
  Balances before;
  int32_t request[6];  // Reward, AdGems, AdHealth, AdStamina, AdQA, AdTime
  Balances after;
};

// Sets all six keys, zeros included, so a case cannot inherit a balance from the one before it.
void Write(const Balances& b) {
  keys::score.Set(b.score);
  keys::Gems.Set(b.Gems);
  keys::Health.Set(b.Health);
  keys::Stamina.Set(b.Stamina);
  keys::QA.Set(b.QA);
  keys::Time.Set(b.Time);
}

// The trace names the case in a failure message; the failing line in here is the same for every
// caller.
void ExpectBalances(const Balances& b, const std::string& label) {
  SCOPED_TRACE(label);
  EXPECT_EQ(keys::score.Get(), b.score);
  EXPECT_EQ(keys::Gems.Get(), b.Gems);
  EXPECT_EQ(keys::Health.Get(), b.Health);
  EXPECT_EQ(keys::Stamina.Get(), b.Stamina);
  EXPECT_EQ(keys::QA.Get(), b.QA);
  EXPECT_EQ(keys::Time.Get(), b.Time);
}

// The fallback of -1 makes a missing key fail as well: after a payout the routing keys must be
// present and hold 0.
void ExpectRoutingKeysZero(const std::string& label) {
  SCOPED_TRACE(label);
  for (const Int_key* k : {&keys::Reward, &keys::AdGems, &keys::AdHealth, &keys::AdStamina,
                           &keys::AdQA, &keys::AdTime})
    EXPECT_EQ(k->Get(-1), 0) << k->name;
}

TEST_F(AdsFixture, AnEarnedReportPaysTheRequestIntoBalancesAndFlagsThenClearsIt) {
  const PayoutCase cases[] = {
      {"free cash", {1000, 5, 0, 0, 0, 0}, {250, 0, 0, 0, 0, 0}, {1250, 5, 0, 0, 0, 0}},
      {"free gems", {1000, 5, 0, 0, 0, 0}, {0, 10, 0, 0, 0, 0}, {1000, 15, 0, 0, 0, 0}},
      {"revive", {10, 1, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0}, {10, 1, 1, 0, 0, 0}},
      {"stamina", {10, 1, 0, 0, 0, 0}, {0, 0, 0, 1, 0, 0}, {10, 1, 0, 1, 0, 0}},
      {"quiz chance", {10, 1, 0, 0, 0, 0}, {0, 0, 0, 0, 1, 0}, {10, 1, 0, 0, 1, 0}},
      {"mission time", {10, 1, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 1}, {10, 1, 0, 0, 0, 1}},
      // A flag nobody consumed yet is added to, not replaced.
      {"unconsumed flag", {0, 0, 1, 0, 0, 0}, {0, 0, 1, 0, 0, 0}, {0, 0, 2, 0, 0, 0}},
      {"everything", {7, 8, 0, 0, 0, 0}, {3, 2, 1, 1, 1, 1}, {10, 10, 1, 1, 1, 1}},
      {"money saturates", {kMax - 10, 0, 0, 0, 0, 0}, {500, 0, 0, 0, 0, 0}, {kMax, 0, 0, 0, 0, 0}},
      {"gems saturate", {0, kMax - 1, 0, 0, 0, 0}, {0, 50, 0, 0, 0, 0}, {0, kMax, 0, 0, 0, 0}},
      {"debit saturates", {kMin + 5, 0, 0, 0, 0, 0}, {-100, 0, 0, 0, 0, 0}, {kMin, 0, 0, 0, 0, 0}},
  };
  // One initialisation serves all the rows. Additions clamp at the ends of the range: kMax - 10
  // plus 500 gives kMax, and kMin + 5 minus 100 gives kMin.
  Init();
  for (const PayoutCase& c : cases) {
    Write(c.before);
    const int32_t* r = c.request;
    // The request has to be written before the show, because the payout takes its amounts from the
    // routing keys when the earned report arrives.
    AdsController::Request_reward(r[0], r[1], r[2], r[3], r[4], r[5]);
    Watch();
    ExpectBalances(c.after, c.name);
    ExpectRoutingKeysZero(c.name);
    // The dispatcher holds its own copies of the score and gem balances, and these must agree with
    // the saved keys after a payout.
    EXPECT_EQ(ads().gettin_score, c.after.score) << c.name;
    EXPECT_EQ(ads().gemss, c.after.Gems) << c.name;
    // The SDK's reload is off: load the next one as a later visit of the city would.
    ads().LoadRewardAdV2();
    // Lets the load complete; without a loaded advert the next row's show would fail to open and
    // pay nothing.
    world_.Seconds(0.1);
  }
}

TEST_F(AdsFixture, WithEveryRoutingKeyAtZeroAnEarnedReportChangesNothing) {
  Init();
  keys::score.Set(321);
  keys::Gems.Set(12);
  AdsController::Request_reward(0, 0, 0, 0, 0, 0);
  Watch();
  EXPECT_EQ(keys::score.Get(), 321);
  EXPECT_EQ(keys::Gems.Get(), 12);
  // Reading a value could not tell a key set to 0 from one that was never written, so existence is
  // what gets tested.
  for (const Int_key* k : {&keys::Health, &keys::Stamina, &keys::QA, &keys::Time})
    EXPECT_FALSE(k->Exists()) << k->name << " was created by a payout of nothing";
  ExpectRoutingKeysZero("after");
}

// Routing keys written by an earlier offer never leak into a later one: a free-cash advert after
// a revive does not revive again, and an offer that writes nothing (leaving the city) pays
// nothing, however often the city scene initialised the dispatcher before.
TEST_F(AdsFixture, EachPayoutPaysOnlyWhatItsOwnOfferAskedFor) {
  for (int visit = 0; visit < 3; ++visit) Init();
  keys::score.Set(100);
  keys::Gems.Set(4);

  // The revive offer goes through the SDK's simple rewarded entry, to the same payout.
  ASSERT_TRUE(sdk().IsRewardedReady());
  AdsController::Request_reward(0, 0, 1, 0, 0, 0);
  // This call bypasses the dispatcher, so the payout can only come from its subscription to the
  // SDK's earned report.
  sdk().ShowRewarded();
  world_.Seconds(0.5);
  ASSERT_EQ(keys::Health.Get(), 1);
  keys::Health.Delete();  // the player controller consumed it

  ads().LoadRewardAdV2();
  world_.Seconds(0.1);
  AdsController::Request_reward(75, 0, 0, 0, 0, 0);  // free cash
  Watch();
  // 100 + 75 = 175, and Health stays deleted because the revive request was zeroed when it was
  // paid.
  EXPECT_EQ(keys::score.Get(), 175);
  EXPECT_EQ(keys::Gems.Get(), 4);
  EXPECT_FALSE(keys::Health.Exists());

  ads().LoadRewardAdV2();
  world_.Seconds(0.1);
  ads().ShowRewardedAds();  // leaving the city: no request written
  world_.Seconds(0.5);
  // Three closes prove that the last advert really ran, so the unchanged 175 and 4 below mean that
  // it paid nothing, not that it never opened.
  EXPECT_EQ(Count("Rewarded ad closed"), 3);
  EXPECT_EQ(keys::score.Get(), 175);
  EXPECT_EQ(keys::Gems.Get(), 4);
}

// The player's offers use the simple entry: ready only once loaded, and paid by the same payout.
TEST_F(AdsFixture, TheSimpleRewardedEntryIsReadyOnceLoadedAndPaysThroughThePayout) {
  // Attached but not yet initialised, so no rewarded advert has been loaded.
  EXPECT_FALSE(ads().IsRewardedReady());
  Init();
  ASSERT_TRUE(ads().IsRewardedReady());
  keys::Gems.Set(2);
  AdsController::Request_reward(0, 7, 0, 0, 0, 0);
  ads().ShowRewarded();
  world_.Seconds(0.5);
  EXPECT_EQ(keys::Gems.Get(), 9);
  EXPECT_FALSE(ads().IsRewardedReady());  // this fixture's SDK does not reload by itself
  // Once detached, the dispatcher has no SDK to pass a show to. The second ShowRewarded is
  // dropped, and the SDK's counter stays at the one show made above.
  ads().Detach();
  EXPECT_FALSE(ads().IsRewardedReady());
  ads().ShowRewarded();
  EXPECT_EQ(sdk().rewarded().showsRequested(), 1);
}

// ---------------------------------------------------------------- outcomes and failures

TEST_F(AdsFixture, AnAdvertThatDoesNotPayOutLeavesBalancesAndTheRequestAsTheyAre) {
  // Two ways for a show to end without a reward, each with the exact log line that proves the
  // outcome was reported.
  struct Case {
    const char* name;
    AdOutcome outcome;
    const char* line;
  } cases[] = {
      {"closed", AdOutcome::Closed, "Rewarded ad closed"},
      {"open failed", AdOutcome::OpenFailed,
       "Rewarded ad failed to open: Failed to display ad (-3)"},
  };
  Init();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Log::ClearCaptured();
    keys::score.Set(50);
    keys::Gems.Set(3);
    AdsController::Request_reward(200, 10, 0, 0, 0, 0);
    sdk().SetOutcome(c.outcome);
    Watch();
    EXPECT_EQ(Count(c.line), 1);
    EXPECT_EQ(keys::score.Get(), 50);
    EXPECT_EQ(keys::Gems.Get(), 3);
    // An unpaid request stays in the routing keys until an earned report pays it or another
    // Request_reward overwrites it.
    EXPECT_EQ(keys::Reward.Get(), 200);
    EXPECT_EQ(keys::AdGems.Get(), 10);
    // The dispatcher does not reload rewarded adverts after a show.
    EXPECT_FALSE(sdk().rewarded().IsLoaded());
    // Without this load the next case would fail with "Ad not ready" instead of the outcome it
    // sets.
    ads().LoadRewardAdV2();
    world_.Seconds(0.1);
  }
}

// No fill and no network: every load fails and is logged; the rewarded and interstitial shows
// still go to the SDK (no readiness test), fail to open and pay nothing; only the
// rewarded-interstitial and app-open kinds load again, and only after a failed or closed show.
TEST_F(AdsFixture, NoFillAndOfflineFailLoadsAndShowsWithoutPayingOrLooping) {
  // The two switches are varied separately: the offline row leaves the fill at Ready, so the
  // missing network alone makes its loads fail. The last field is the reason that each kind's log
  // line must end with.
  struct Case {
    const char* name;
    bool online;
    AdFill fill;
    const char* why;
  } cases[] = {
      {"no fill", true, AdFill::NoFill, "No fill (204)"},
      {"offline", false, AdFill::Ready, "No network connection (-1009)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Log::ClearCaptured();
    service().network().SetOnline(c.online);
    sdk().SetFill(c.fill);
    keys::score.Set(10);
    Init();
    for (const char* kind :
         {"Rewarded", "Interstitial", "Rewarded interstitial", "App open", "Banner"}) {
      EXPECT_EQ(Count(std::string(kind) + " ad failed to load: " + c.why), 1) << kind;
    }
    // The baseline is taken once the loads of Init have failed, so a retry during the next second
    // would move the counter.
    const int ri_loads = sdk().rewardedInterstitial().loadsRequested();
    world_.Seconds(1.0);  // a failed load is not retried
    EXPECT_EQ(sdk().rewardedInterstitial().loadsRequested(), ri_loads);

    AdsController::Request_reward(500, 0, 0, 0, 0, 0);
    // The SDK's counters run on from one case to the next, so the show is measured against a
    // baseline instead of a fixed number.
    const int shows = sdk().rewarded().showsRequested();
    ads().ShowRewardedAds();
    ads().ShowInterstitialAds();
    world_.Seconds(0.5);
    EXPECT_EQ(sdk().rewarded().showsRequested(), shows + 1);
    EXPECT_EQ(Count("Rewarded ad failed to open: Ad not ready (-2)"), 1);
    EXPECT_EQ(Count("Interstitial ad failed to open: Ad not ready (-2)"), 1);
    EXPECT_EQ(keys::score.Get(), 10);

    // Not loaded: these two do not even ask the SDK.
    const int app_open_shows = sdk().appOpen().showsRequested();
    ads().ShowAppOpenAds();
    ads().ShowRewardedInterstitialAds();
    EXPECT_EQ(sdk().appOpen().showsRequested(), app_open_shows);
    // Zero holds in the second case as well, because a show refused by the dispatcher never
    // reaches this counter.
    EXPECT_EQ(sdk().rewardedInterstitial().showsRequested(), 0);
  }
}

// Both kinds must be loaded again whether the show closed or failed to open. With the SDK's own
// reload off, the request has to come from the dispatcher. The asserts at the top of the loop make
// the second case depend on the reload that followed the first.
TEST_F(AdsFixture, RewardedInterstitialAndAppOpenLoadAgainAfterTheirShowsEnd) {
  struct Case {
    const char* name;
    AdOutcome outcome;
  } cases[] = {{"closed", AdOutcome::Closed}, {"open failed", AdOutcome::OpenFailed}};
  Init();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sdk().SetOutcome(c.outcome);
    ASSERT_TRUE(sdk().appOpen().IsLoaded());
    ASSERT_TRUE(sdk().rewardedInterstitial().IsLoaded());
    ads().ShowAppOpenAds();
    ads().ShowRewardedInterstitialAds();
    // The half second has to cover both shows and the loads that follow them.
    world_.Seconds(0.5);
    EXPECT_TRUE(sdk().appOpen().IsLoaded());
    EXPECT_TRUE(sdk().rewardedInterstitial().IsLoaded());
  }
  // Its earned report is logged, never paid.
  keys::score.Set(5);
  // A request is left waiting on purpose: if this kind of advert paid it, the score would read 105
  // instead of 5.
  AdsController::Request_reward(100, 0, 0, 0, 0, 0);
  sdk().SetOutcome(AdOutcome::Earned);
  ads().ShowRewardedInterstitialAds();
  world_.Seconds(0.5);
  EXPECT_EQ(Count("Rewarded interstitial ad earned: Reward 1"), 1);
  EXPECT_EQ(keys::score.Get(), 5);
}

// ---------------------------------------------------------------- initialisation

TEST_F(AdsFixture, RepeatedInitialisationSubscribesTheAdvertObjectsOnce) {
  Init();
  // The sizes after one initialisation are the baseline that four more must not change.
  const size_t earned = sdk().rewarded().onEarned.size();
  const size_t closed = sdk().interstitial().onClosed.size();
  const size_t opened = sdk().appOpen().onOpened.size();
  // Checked as a fixed number too, since a comparison with the baseline alone would accept a first
  // Init that subscribed twice.
  EXPECT_EQ(earned, 1u);
  for (int i = 0; i < 4; ++i) Init();
  EXPECT_EQ(sdk().rewarded().onEarned.size(), earned);
  EXPECT_EQ(sdk().interstitial().onClosed.size(), closed);
  EXPECT_EQ(sdk().appOpen().onOpened.size(), opened);
  EXPECT_EQ(sdk().rewardedInterstitial().onEarned.size(), 1u);

  // After five initialisations in all, one earned report still pays 40 a single time.
  keys::score.Set(0);
  AdsController::Request_reward(40, 0, 0, 0, 0, 0);
  Watch();
  EXPECT_EQ(keys::score.Get(), 40);
}

// Checks what one initialisation sets up, then what a further one replaces. The banner is loaded
// and visible straight away, while the two native views are only built and wait for ShowNativeAd
// to name their placement.
TEST_F(AdsFixture, InitialisationStartsTheSdkAndBuildsTheViews) {
  Init();
  EXPECT_TRUE(sdk().initialized());
  EXPECT_TRUE(sdk().config().adaptiveBanners);
  EXPECT_TRUE(sdk().privacy().hasUserConsent);
  EXPECT_FALSE(sdk().privacy().doNotSell);
  EXPECT_FALSE(sdk().privacy().ageRestricted);

  ASSERT_TRUE(ads().standardBannerAdView);
  EXPECT_EQ(ads().standardBannerAdView->layout().positionFlags, 10);
  EXPECT_EQ(ads().standardBannerAdView->layout().size, "standard");
  EXPECT_TRUE(ads().standardBannerAdView->visible());
  EXPECT_EQ(Count("Banner ad loaded"), 1);

  // The two native views share size, offset and background and differ only in their position
  // flags.
  struct ViewCase {
    const char* name;
    std::shared_ptr<platform::AdView> view;
    int flags;
  } views[] = {{"left", ads().nativeAdView, 17}, {"right", ads().nativeAdView2, 20}};
  for (const ViewCase& v : views) {
    SCOPED_TRACE(v.name);
    ASSERT_TRUE(v.view);
    EXPECT_EQ(v.view->layout().positionFlags, v.flags);
    EXPECT_EQ(v.view->layout().width, 360);
    EXPECT_EQ(v.view->layout().height, 300);
    EXPECT_EQ(v.view->layout().x, 0);
    EXPECT_EQ(v.view->layout().y, 0);
    EXPECT_EQ(v.view->layout().backgroundRgba, 0x808080ffu);
    EXPECT_FALSE(v.view->loaded());
  }
  for (auto* ad : {&sdk().rewarded(), &sdk().interstitial(), &sdk().rewardedInterstitial(),
                   &sdk().appOpen()}) {
    EXPECT_TRUE(ad->IsLoaded()) << platform::AdKindName(ad->kind());
  }

  // A later visit replaces the views; the old ones are gone.
  auto old_banner = ads().standardBannerAdView;
  // The copied shared pointers keep the old views in memory, so they can still be asked whether
  // they were destroyed after the dispatcher has let go of them.
  auto old_left = ads().nativeAdView;
  Init();
  EXPECT_TRUE(old_banner->destroyed());
  EXPECT_TRUE(old_left->destroyed());
  // This comparison is sound because old_banner still holds the old object, so a new view cannot
  // be given the same address.
  EXPECT_NE(ads().standardBannerAdView, old_banner);
  EXPECT_TRUE(ads().standardBannerAdView->visible());
}

// ---------------------------------------------------------------- banners, natives, interstitial

TEST_F(AdsFixture, BannerOperationsReachTheSdk) {
  Init();
  // Lists which type strings bring the single banner view back. Every round starts from a hidden
  // banner, so a visible one must be the work of ShowBannerAds.
  struct Case {
    const char* type;
    bool shows;
  } cases[] = {{"", true},     {"standard", true}, {"mrec", true},     {"large", false},
               {"IAB", false}, {"smart", false},   {"adaptive", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    ads().HideAllBannerAds();
    EXPECT_FALSE(ads().standardBannerAdView->visible());
    ads().ShowBannerAds(c.type);
    world_.Seconds(0.1);
    EXPECT_EQ(ads().standardBannerAdView->visible(), c.shows);
  }
  // The V2 pair takes a number instead of a string; of the three tried here, only 0 shows the
  // banner.
  for (int32_t type : {1, -1, 0}) {
    SCOPED_TRACE(type);
    ads().HideAllBannerAdsV2();
    EXPECT_FALSE(ads().standardBannerAdView->visible());
    ads().ShowBannerAdsV2(type);
    world_.Seconds(0.1);
    EXPECT_EQ(ads().standardBannerAdView->visible(), type == 0);
  }
}

// Each native view answers to one placement name. An unrelated name and an empty one load neither
// view, and loading the left view leaves the right one untouched.
TEST_F(AdsFixture, NativeViewsLoadOnlyForTheirOwnPlacement) {
  Init();
  ads().ShowNativeAd("test_native_placement_middle");
  ads().ShowNativeAd("");
  world_.Seconds(0.1);
  EXPECT_FALSE(ads().nativeAdView->loaded());
  EXPECT_FALSE(ads().nativeAdView2->loaded());

  ads().ShowNativeAd("test_native_placement_left");
  world_.Seconds(0.1);
  EXPECT_TRUE(ads().nativeAdView->loaded());
  EXPECT_EQ(ads().nativeAdView->placement(), "test_native_placement_left");
  EXPECT_FALSE(ads().nativeAdView2->loaded());
  ads().ShowNativeAd("test_native_placement_right");
  world_.Seconds(0.1);
  EXPECT_EQ(ads().nativeAdView2->placement(), "test_native_placement_right");
  // Four requests but two loads: the two unmatched names never led to one.
  EXPECT_EQ(Count("Native ad loaded"), 2);

  ads().HideAllNativeAds();
  EXPECT_FALSE(ads().nativeAdView->visible());
  EXPECT_FALSE(ads().nativeAdView2->visible());
}

TEST_F(AdsFixture, InterstitialShowsWithoutReadinessTestAndPaysNothing) {
  Init();
  keys::score.Set(9);
  // Leaves a request waiting, so an interstitial that paid it would lift the score from 9 to 109.
  AdsController::Request_reward(100, 0, 0, 0, 0, 0);
  ads().ShowInterstitialAds();
  world_.Seconds(0.5);
  EXPECT_EQ(sdk().interstitial().showsRequested(), 1);
  EXPECT_EQ(Count("Interstitial ad opened"), 1);
  EXPECT_EQ(Count("Interstitial ad closed"), 1);
  EXPECT_EQ(keys::score.Get(), 9);
  EXPECT_EQ(keys::Reward.Get(), 100);  // still waiting for its rewarded advert
}

// The source is read at each show, not when it is assigned: the same Text gives the bare log line
// while it is empty and the line with the name once it holds "menu".
TEST_F(AdsFixture, AnAttachedPlacementSourceNamesTheShowWhenItHasText) {
  Init();
  engine::GameObject* go = world_.CreateGameObject("placement");
  engine::Text* text = go->AddComponent<engine::Text>();
  ads().rewardAdPlacement = engine::Ref<engine::Text>(text);
  ads().ShowRewardedAds();
  world_.Seconds(0.5);
  EXPECT_EQ(Count("Ads: show rewarded"), 1);
  ads().LoadRewardAdV2();
  world_.Seconds(0.1);
  text->text = "menu";
  ads().ShowRewardedAds();
  world_.Seconds(0.5);
  EXPECT_EQ(Count("Ads: show rewarded at menu"), 1);
}

// ---------------------------------------------------------------- lifetime

TEST(AdsControllerLifetime, DetachedOperationsLogOnceAndDoNothing) {
  // There is no fixture here, so capture is switched on and off by hand.
  engine::Log::SetCapture(true);
  engine::Log::ClearCaptured();
  {
    support::SteppedWorld w;  // a fresh World leaves the dispatcher detached
    AdsController& ads = AdsController::Instance();
    EXPECT_FALSE(ads.attached());
    EXPECT_TRUE(ads.enabledRewardVideoV2);
    EXPECT_TRUE(ads.enableInterstitialApiV2);
    // Six calls follow without an SDK, yet the notice must appear once, so the dispatcher has to
    // remember that it has already logged it.
    ads.InitializeAds();
    ads.ShowRewardedAds();
    ads.ShowInterstitialAds();
    ads.HideAllBannerAds();
    ads.HideAllNativeAds();
    ads.ShowNativeAd("test_native_placement_left");
    EXPECT_EQ(Count("AdsController: no advert SDK is attached; adverts are off"), 1);
    EXPECT_FALSE(ads.standardBannerAdView);
  }
  engine::Log::SetCapture(false);
}

// The dispatcher outlives the Worlds it is attached to, so what it holds for one must not reach
// the next. The inner scope ends the first World before the second is built on the same folder.
TEST(AdsControllerLifetime, TheAttachmentEndsWithItsWorldAndAFreshWorldStartsClean) {
  platform_test::TempFolder folder;
  // Kept outside the scope so that its address can be compared under the second World.
  AdsController* first = nullptr;
  {
    support::SteppedWorld w(In(folder));
    AdsController& ads = AdsController::Instance().Attach(w);
    first = &ads;
    EXPECT_EQ(ads.world(), &w);
    EXPECT_EQ(ads.sdk(), &w.Service<platform::PlatformService>().ads());
    ads.InitializeAds();
    EXPECT_TRUE(ads.subscribed());
    // Changed from its default on purpose: finding it true again under the second World shows that
    // the settings were reset, not just the attachment.
    ads.enabledRewardVideoV2 = false;
  }
  EXPECT_FALSE(AdsController::Instance().attached());
  support::SteppedWorld w2(In(folder));
  AdsController& again = AdsController::Instance();
  EXPECT_EQ(&again, first);  // one object for the whole process
  EXPECT_FALSE(again.subscribed());
  EXPECT_TRUE(again.enabledRewardVideoV2);
  again.Attach(w2).InitializeAds();
  // The second World has its own SDK, so one subscription here means that the dispatcher
  // subscribed afresh and did not rely on the earlier one.
  EXPECT_EQ(w2.Service<platform::PlatformService>().ads().rewarded().onEarned.size(), 1u);
}

}  // namespace
