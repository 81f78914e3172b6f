/*
 * Counts remaining time down as a float, derives whole seconds from it, and raises the lose panel
 * when few are left. Each Update first takes a pending advert payout, then ticks, refreshes the
 * label, and calls Lose and CheckFailed near zero; the derived timers latch their failed flag in
 * CheckFailed, which stops the ticking. Both ways of gaining time add to time, and time2 follows
 * on a later Update.
 */
#include "game/missions/mission_timers.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/audio/audio.h"
#include "engine/reflect/statics.h"
#include "game/ads/ads_controller.h"
#include "game/player/player_tps_controller.h"
#include "game/progress/progress_keys.h"
#include "game/ui/ui_manager.h"
#include "game/ui/widgets.h"
#include "platform/platform_service.h"

BOROUGH_REGISTER(MissionClock);
BOROUGH_REGISTER(TimeRequiredScript);
BOROUGH_REGISTER(TRScript);
BOROUGH_STATIC(TimeRequiredScript, islevelfailed);
BOROUGH_STATIC(TimeRequiredScript, Instance);

using widgets::SetText;
using widgets::Show;

namespace keys = progress_keys;

void MissionClock::Describe(engine::TypeInfo<MissionClock>& t) {
  t.field("time", &MissionClock::time)
      .field("time2", &MissionClock::time2, engine::Transient)
      .field("minutes", &MissionClock::minutes, engine::Transient)
      .field("seconds", &MissionClock::seconds, engine::Transient)
      .field("timerLabel", &MissionClock::timerLabel)
      .field("YouLose", &MissionClock::YouLose)
      .field("awaiting_advert", &MissionClock::awaiting_advert, engine::Transient)
      .op("MoreTimeWithAd", &MissionClock::MoreTimeWithAd)
      .op("MoreTimewithMoney", &MissionClock::MoreTimewithMoney);
}

void TimeRequiredScript::Describe(engine::TypeInfo<TimeRequiredScript>& t) {
  t.field("checkNet", &TimeRequiredScript::checkNet);
}

void TRScript::Describe(engine::TypeInfo<TRScript>& t) {
  t.field("islevelfailed", &TRScript::islevelfailed, engine::Transient)
      .field("CheckNet", &TRScript::CheckNet)
      .field("Ambulance", &TRScript::Ambulance)
      .field("Cop", &TRScript::Cop)
      .field("FireFighter", &TRScript::FireFighter)
      .field("TaxiMen", &TRScript::TaxiMen)
      .field("uI", &TRScript::uI)
      .op("cancelMission", &TRScript::cancelMission);
}

// The asking clock answers yes at once; another clock must refuse while one is asking. When no
// clock asks, the first to update takes the payout, because Update deletes the stored flag.
bool MissionClock::TakesAdvertTime() const {
  if (awaiting_advert) return true;
  for (const MissionClock* clock : world().FindObjectsOfType<MissionClock>())
    if (clock->awaiting_advert) return false;
  return true;
}

void MissionClock::Update() {
  // With two clocks running (a mission's and a job's), the one that showed the advert gets the
  // time: the other would take it and leave the asking clock's lose panel back every frame.
  if (keys::Time.Get() == 1 && TakesAdvertTime()) {
    // Clearing the request and deleting the key in the same pass makes one advert pay only once.
    awaiting_advert = false;
    time += kExtraSeconds;
    world().time.timeScale = 1.0f;
    keys::Time.Delete();
    Show(YouLose, false);
  }
  if (!failed()) {
    // At time scale 0 the scaled delta is 0, so the count holds while Update can still notice a
    // payout.
    time -= world().time.deltaTime;
    // These use time2 before it is refreshed below. A time2 of 125 gives 2 and 5, shown as
    // TIME:2:05.
    minutes = time2 / 60;
    seconds = time2 % 60;
  }
  if (time2 >= 0) {
    if (!failed()) {
      // Truncation sets the real limit: 3.0 gives 3 and play goes on, while 2.99 gives 2 and goes
      // on to Lose.
      time2 = static_cast<int32_t>(std::trunc(time));
      SetText(timerLabel, fmt::format("TIME:{}:{:02}", minutes, seconds));
    }
    if (time2 > 2) return;
  }
  // Reached on each frame spent at or below the limit, so a panel closed without gaining time
  // returns and the freeze is applied again.
  Lose(true);
  CheckFailed();
}

void MissionClock::Lose(bool freeze) {
  Show(YouLose, true);
  if (freeze) world().time.timeScale = 0.0f;
}

// The lose panel's buttons take the panel down; while too little time is left it comes back on
// the next frame.
void MissionClock::MoreTimeWithAd() {
  Show(YouLose, false);
  // Offline, the method leaves before awaiting_advert is set, so this clock does not claim a
  // payout it never asked for.
  if (!world().Service<platform::PlatformService>().network().online()) {
    engine::Log::Info("Error. Check internet connection!");
    Show(NoConnectionPanel(), true);
    return;
  }
  AdsController::Instance().Attach(world()).ShowRewardedAds();
  AdsController::Request_reward(0, 0, 0, 0, 0, 1);
  awaiting_advert = true;
  world().time.timeScale = 1.0f;
  engine::Log::Info("WatchAd");
}

void MissionClock::MoreTimewithMoney() {
  Show(YouLose, false);
  world().time.timeScale = 1.0f;
  const int32_t money = keys::score.Get();
  // A balance of 1001 passes and leaves 1. On refusal no time is added, so the next Update freezes
  // the game again.
  if (money <= kExtraPrice) {
    engine::Log::Info("Not Enough Money");
    return;
  }
  // A remaining 2.4 becomes 62.4, which the next Update truncates to 62, clear of the lose limit.
  time += kExtraSeconds;
  keys::score.Set(money - kExtraPrice);
  if (Player_Tps_Controller* p = Player_Tps_Controller::tps_controller.get())
    p->show_score_or_money();
}

void TimeRequiredScript::Start() {
  // The flag is static, so a failure left by an earlier mission timer would otherwise keep this
  // one from ticking.
  islevelfailed = false;
  Instance = this;
}

void TimeRequiredScript::CheckFailed() {
  // Stricter than Lose: 2, 1 or 0 only raises the panel, while failure needs time2 at -1 or lower.
  // The flag makes the steps below run once.
  if (time2 >= 0 || islevelfailed) return;
  islevelfailed = true;
  Show(YouLose, true);
  world().Service<engine::AudioService>().set_pause(true);
  world().time.timeScale = 0.0f;
}

void TRScript::Start() {
  islevelfailed = false;
}

void TRScript::CheckFailed() {
  // Fails already at 0, unlike the mission timer, and the flag belongs to this object alone.
  if (time2 > 0 || islevelfailed) return;
  islevelfailed = true;
  Show(YouLose, true);
  world().Service<engine::AudioService>().set_pause(true);
}

void TRScript::cancelMission() {
  // Goes together with lifting the freeze below: a clock still updating at 2 seconds or fewer
  // would set the time scale back to 0.
  gameObject().SetActive(false);
  for (const auto* job : {&Ambulance, &Cop, &FireFighter, &TaxiMen}) Show(*job, false);
  UI_Manager::MN = true;
  world().time.timeScale = 1.0f;
  Player_Tps_Controller* p = Player_Tps_Controller::tps_controller.get();
  // A visible driving interface is taken as the sign that the player is in a car.
  if (p && widgets::Shown(p->drive_car_ui)) p->Exit_car();
}
