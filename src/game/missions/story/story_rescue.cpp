/*
 * Plays the rescue stages: timed cutscenes run from Start, while trigger contacts and a button
 * call move the mission on. The mission timer is reached in two ways: RescueGirl writes to the
 * timer it holds a reference to, and BurgerGet to the shared TimeRequiredScript instance.
 * BurgerGet also changes the saved balance and then has the money display redrawn.
 */
#include "game/missions/story/story_rescue.h"

#include "engine/core/routine.h"
#include "game/missions/mission_timers.h"
#include "game/missions/story/story_common.h"
#include "game/progress/progress_keys.h"
#include "game/progress/save_playerpref.h"
#include "game/ui/hud_common.h"

BOROUGH_REGISTER(RescueDaughter);
BOROUGH_REGISTER(RescueGirl);
BOROUGH_REGISTER(Lastpoint);
BOROUGH_REGISTER(CompMission);
BOROUGH_REGISTER(BurgerGet);

using story::PlayState;
using story::Show;

void RescueDaughter::Describe(engine::TypeInfo<RescueDaughter>& t) {
  t.field("Camera", &RescueDaughter::Camera)
      .field("timeline", &RescueDaughter::timeline)
      .field("UI", &RescueDaughter::UI)
      .field("Map", &RescueDaughter::Map)
      .field("TriggerPoint", &RescueDaughter::TriggerPoint)
      .field("animator", &RescueDaughter::animator);
}

void RescueDaughter::Start() {
  StartCoroutine(Sequence());
}

// The steps fall at 16.4, 19.9, 23.4 and 26.4 seconds; the interface, the map and the trigger
// point wait for the last, when the character has had three seconds to get up.
engine::Routine RescueDaughter::Sequence() {
  co_await engine::Wait(16.4f);
  Show(Camera, false);
  PlayState(animator, "Running");
  co_await engine::Wait(3.5f);
  PlayState(animator, "Fall Flat");
  co_await engine::Wait(3.5f);
  PlayState(animator, "Getting Up");
  Show(timeline, false);
  co_await engine::Wait(3.0f);
  Show(UI, true);
  Show(Map, true);
  Show(TriggerPoint, true);
}

void RescueGirl::Describe(engine::TypeInfo<RescueGirl>& t) {
  t.field("UI", &RescueGirl::UI)
      .field("Camera", &RescueGirl::Camera)
      .field("RescueGirlInstruction", &RescueGirl::RescueGirlInstruction)
      .field("Timer", &RescueGirl::Timer)
      .field("anim", &RescueGirl::anim)
      .field("timeRequired", &RescueGirl::timeRequired)
      .op("TimerStart", &RescueGirl::TimerStart);
}

void RescueGirl::Start() {
  Show(UI, true);
  Show(Camera, true);
  Show(RescueGirlInstruction, true);
  StartCoroutine(Sequence());
}

engine::Routine RescueGirl::Sequence() {
  co_await engine::Wait(4.0f);
  Show(Camera, false);
  PlayState(anim, "Rifle Aiming Idle");
}

void RescueGirl::TimerStart() {
  Show(Timer, true);
  // Each call writes 180 again, whatever time was left.
  if (timeRequired) timeRequired->time = kRescueSeconds;
}

void Lastpoint::OnTriggerEnter(engine::Collider& other) {
  if (story::PlayerEnters(*this, other)) Show(enemies, true);
}

void CompMission::Start() {
  ++index;
  story::ShowAll(points, false);
  // The default index 0 becomes 1, so the second point shows. With three points, an index of 2
  // becomes 3, which is out of range, and all of them stay hidden.
  if (index >= 0 && index < static_cast<int32_t>(points.size())) Show(points[index], true);
}

void BurgerGet::OnTriggerEnter(engine::Collider& other) {
  if (served_ || !story::PlayerEnters(*this, other)) return;
  served_ = true;
  // A missing burger or hand skips only the handover; the timer and the payment below still go
  // ahead.
  if (burger && hand) {
    burger->SetParent(hand.get(), true);
    burger->set_position(hand->position());
  }
  if (TimeRequiredScript* timer = TimeRequiredScript::Instance.get()) timer->time = kTimerSeconds;
  // The price is added as a negative amount: a balance of 1000 becomes -2000.
  Save_Playerpref::Add_to_balance(progress_keys::score.name, -kPrice);
  // Comes after the payment, so the display shows the new balance.
  hud::RedrawMoney();
}
