#pragma once
// The countdown timers of missions (`TimeRequiredScript`) and side jobs (`TRScript`). Both count
// the scaled frame time down, show "TIME:m:ss" (the previous frame's whole seconds), freeze the
// game with the lose panel once 2 whole seconds or fewer are left, and sell 60 more seconds for a
// rewarded advert (through the store's pending flag "Time") or for 1000 dollars.
#include <cstdint>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"

// What the two timers share; each keeps its failed flag in its own way.
class MissionClock : public engine::Behaviour {
  BOROUGH_TYPE(MissionClock, engine::Behaviour)
 public:
  static constexpr float kExtraSeconds = 60.0f;
  static constexpr int32_t kExtraPrice = 1000;  // dollars; a balance of exactly this is refused

  float time = 0.0f;  // remaining seconds
  int32_t time2 = 0;  // whole seconds shown
  int32_t minutes = 0;
  int32_t seconds = 0;
  engine::Ref<engine::Text> timerLabel;
  engine::Ref<engine::GameObject> YouLose;
  // An advert shown for this clock's extra time: its payout is this clock's to take.
  bool awaiting_advert = false;

  void Update() override;
  void MoreTimeWithAd();
  void MoreTimewithMoney();

  static void Describe(engine::TypeInfo<MissionClock>& t);

 protected:
  virtual bool failed() const { return false; }
  // Step 5 of a frame: when the clock has run out for good.
  virtual void CheckFailed() {}
  virtual const engine::Ref<engine::GameObject>& NoConnectionPanel() const { return YouLose; }
  void Lose(bool freeze);
  // True when the advert's extra time is this clock's: it asked for it, or no clock did.
  bool TakesAdvertTime() const;
};

class TimeRequiredScript : public MissionClock {
  BOROUGH_TYPE(TimeRequiredScript, MissionClock)
 public:
  static inline bool islevelfailed = false;  // shared by every mission timer
  // The mission timer that started last.
  static inline engine::Ref<TimeRequiredScript> Instance;

  engine::Ref<engine::GameObject> checkNet;

  void Start() override;

  static void Describe(engine::TypeInfo<TimeRequiredScript>& t);

 protected:
  bool failed() const override { return islevelfailed; }
  void CheckFailed() override;
  const engine::Ref<engine::GameObject>& NoConnectionPanel() const override { return checkNet; }
};

class TRScript : public MissionClock {
  BOROUGH_TYPE(TRScript, MissionClock)
 public:
  bool islevelfailed = false;
  engine::Ref<engine::GameObject> CheckNet;
  engine::Ref<engine::GameObject> Ambulance, Cop, FireFighter, TaxiMen;  // the jobs' objects
  engine::Ref<engine::Behaviour> uI;                                     // the HUD manager

  void Start() override;
  // Gives the job up: timer and job objects off, the player free again and out of the car.
  void cancelMission();

  static void Describe(engine::TypeInfo<TRScript>& t);

 protected:
  bool failed() const override { return islevelfailed; }
  void CheckFailed() override;
  const engine::Ref<engine::GameObject>& NoConnectionPanel() const override { return CheckNet; }
};
