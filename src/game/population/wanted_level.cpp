// The wanted level: crimes counted toward five steps, each step's meter fill and timer, the fall
// straight back to zero when a timer runs out without a new crime, and the placing sequences
// that every rise starts.
#include <array>

#include "engine/reflect/statics.h"
#include "game/population/ai_manager.h"
#include "game/population/enemy_subscribe.h"

BOROUGH_STATIC(AI_Manager, police_star);
BOROUGH_STATIC(AI_Manager, counter_increment_star);
BOROUGH_STATIC(AI_Manager, timer_decrement_police_stars);
BOROUGH_STATIC(AI_Manager, once_police_ai);

namespace {

struct Step {
  int32_t promotes_at;  // a crime at this level promotes once the count is at least this
  float fill;           // the meter on reaching this level, in fifths
  float seconds;        // the timer set on reaching this level
};

// By level. The counter is never cleared by a promotion, so the thresholds count every crime
// since the last fall to zero: the 3rd crime gives one star, the 5th two, the 8th three, the 12th
// four and the 18th five.
constexpr std::array<Step, 6> kSteps = {{
    {2, 0.0f, 0.0f},
    {3, 0.2f, 15.0f},
    {5, 0.4f, 30.0f},
    {8, 0.6f, 40.0f},
    {13, 0.8f, 45.0f},
    {0, 1.0f, 50.0f},
}};
// Each crime at five stars sets the timer to this, shorter than the promotion's.
constexpr float kFifthStarCrimeSeconds = 20.0f;
// The placing sequence's wait, by level: one and two stars, three to five.
constexpr float kLowLevelWait = 5.0f;
constexpr float kHighLevelWait = 4.0f;

int Level() {
  return static_cast<int>(AI_Manager::police_star);
}

}  // namespace

void AI_Manager::DescribeWanted(engine::TypeInfo<AI_Manager>& t) {
  using M = AI_Manager;
  t.field("count_police_active_cars", &M::count_police_active_cars, engine::Transient)
      .field("cop_car", &M::cop_car, engine::Transient)
      .op("star_change_first", &M::star_change_first)
      .op("star_change_second", &M::star_change_second)
      .op("star_change_third", &M::star_change_third)
      .op("star_change_fourth", &M::star_change_fourth)
      .op("star_change_fifth", &M::star_change_fifth)
      .op("Update_police_ai", &M::Update_police_ai)
      .op("Create_police_man_intelligently", &M::Create_police_man_intelligently)
      .op("Create_police_cars_smartly", &M::Create_police_cars_smartly)
      .field("police_cars_total", &M::police_cars_total, engine::Transient);
}

void AI_Manager::police_five_stars() {
  const int level = Level();
  if (police_star == five_star_police::fifth_star) {
    SetMeter(kSteps[5].fill);
    StartCoroutine("Update_police_ai");
    timer_decrement_police_stars = kFifthStarCrimeSeconds;
    return;
  }
  if (counter_increment_star < kSteps[static_cast<size_t>(level)].promotes_at) {
    ++counter_increment_star;
    return;
  }
  Promote(static_cast<five_star_police>(level + 1));
}

void AI_Manager::Promote(five_star_police level) {
  police_star = level;
  const Step& step = kSteps[static_cast<size_t>(level)];
  SetMeter(step.fill);
  StartCoroutine("Update_police_ai");
  timer_decrement_police_stars = step.seconds;
}

void AI_Manager::star_change_first() {
  Promote(five_star_police::first_star);
}
void AI_Manager::star_change_second() {
  Promote(five_star_police::secnd_star);
}
void AI_Manager::star_change_third() {
  Promote(five_star_police::third_star);
}
void AI_Manager::star_change_fourth() {
  Promote(five_star_police::fourth_star);
}
void AI_Manager::star_change_fifth() {
  Promote(five_star_police::fifth_star);
}

void AI_Manager::Decay_police_stars() {
  if (timer_decrement_police_stars <= 0.0f || shooting_level) return;
  timer_decrement_police_stars -= world().time.deltaTime;
  if (timer_decrement_police_stars <= 0.0f) Reset_police_stars();
}

void AI_Manager::Reset_police_stars() {
  SetMeter(0.0f);
  counter_increment_star = 0;
  police_star = five_star_police::zero_star;
}

engine::Routine AI_Manager::Update_police_ai() {
  Place_police_out_of_view();
  if (police_star == five_star_police::zero_star) co_return;
  co_await engine::Wait(Level() <= 2 ? kLowLevelWait : kHighLevelWait);
  if (police_star != five_star_police::zero_star) {
    once_police_ai = false;
    StartCoroutine("Update_police_ai");
  } else {
    SetMeter(0.0f);
  }
}

void AI_Manager::SetMeter(float fill) {
  if (police_star_img) police_star_img->set_fillAmount(fill);
}
