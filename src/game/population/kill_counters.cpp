/*
 * Three counters decide when a group of people has been dealt with, and a shared payout step
 * rewards the player. EnemyCount searches the world by tag each frame, CopCount watches its own
 * list, and EnemyDCount counts the dead whenever mission_pass is called. The last two schedule
 * little_late by name after a delay; it pays the reward, refreshes the money display and switches
 * the object off. Each counter has a flag that lets it finish only once.
 */
#include "game/population/kill_counters.h"

#include <string>

#include "game/health/generic_health_system.h"
#include "game/missions/jobs/job_pay.h"
#include "game/missions/mission_generic_system.h"
#include "game/missions/mission_timers.h"
#include "game/player/player_tps_controller.h"
#include "game/progress/save_playerpref.h"
#include "game/ui/ui_manager.h"
#include "game/ui/widgets.h"

BOROUGH_REGISTER(EnemyCount);
BOROUGH_REGISTER(KillReward);
BOROUGH_REGISTER(CopCount);
BOROUGH_REGISTER(EnemyDCount);
BOROUGH_REGISTER(EnemyHandlerScript);

using widgets::SetText;
using widgets::Show;

void EnemyCount::Describe(engine::TypeInfo<EnemyCount>& t) {
  t.field("enemies", &EnemyCount::enemies, engine::Transient)
      .field("Next", &EnemyCount::Next)
      .field("Timer", &EnemyCount::Timer)
      .field("check", &EnemyCount::check);
}

void EnemyCount::Start() {
  check = true;
}

// The list is rebuilt from the tag search each frame, so nobody has to report a removal. If nobody
// carries the tag on the first check, it finishes at once.
void EnemyCount::Update() {
  if (!check) return;
  enemies.clear();
  for (engine::GameObject* go : world().FindGameObjectsWithTag("KidNap")) enemies.push_back(go);
  if (!enemies.empty()) return;
  Show(Next, true);
  Show(Timer, false);
  check = false;
}

void KillReward::Describe(engine::TypeInfo<KillReward>& t) {
  t.field("Timer", &KillReward::Timer)
      .field("tRScript", &KillReward::tRScript)
      .field("time", &KillReward::time)
      .field("getting_score", &KillReward::getting_score, engine::Transient)
      .field("total_score_gameplay", &KillReward::total_score_gameplay)
      .field("GetMoney", &KillReward::GetMoney)
      .field("manager", &KillReward::manager)
      .op("little_late", &KillReward::little_late);
}

// Runs on every enable, so switching the object on again restarts the clock and clears the failed
// state.
void KillReward::StartTimer() {
  Show(Timer, true);
  if (!tRScript) return;
  tRScript->time = static_cast<float>(time);
  tRScript->islevelfailed = false;
}

void KillReward::OnEnable() {
  StartTimer();
}

void KillReward::little_late() {
  if (!UI_Manager::MN) UI_Manager::MN = true;
  Show(Timer, false);
  // The balance returned here feeds the total shown below, so the payment must come before the
  // labels.
  getting_score = Save_Playerpref::Add_to_balance(Enum_save_var::score, kill_counters::kReward);
  Show(GetMoney, true);
  if (GetMoney && GetMoney->transform().childCount() > 0)
    if (auto* label = GetMoney->transform().GetChild(0)->gameObject().GetComponent<engine::Text>())
      label->text = "+" + std::to_string(kill_counters::kReward) + "$";
  if (Player_Tps_Controller* p = Player_Tps_Controller::tps_controller.get())
    p->show_score_or_money();
  SetText(total_score_gameplay, "$" + std::to_string(getting_score));
  side_jobs::Book(*this, kill_counters::kReward);  // a counter of a side job pays that job
  gameObject().SetActive(false);
}

void CopCount::Describe(engine::TypeInfo<CopCount>& t) {
  t.field("enemies", &CopCount::enemies).field("check", &CopCount::check, engine::Transient);
}

void CopCount::Start() {
  Show(Timer, true);
  check = true;
}

void CopCount::Update() {
  if (!check || !enemies.empty()) return;
  // Clearing check right after this keeps later frames from scheduling a second payout during the
  // delay.
  Invoke("little_late", kill_counters::kRewardDelay);
  check = false;
}

void EnemyDCount::Describe(engine::TypeInfo<EnemyDCount>& t) {
  t.field("count", &EnemyDCount::count)
      .field("enemy_health", &EnemyDCount::enemy_health)
      .field("mission", &EnemyDCount::mission)
      .op("mission_pass", &EnemyDCount::mission_pass);
}

void EnemyDCount::Start() {
  Show(Timer, true);
}

void EnemyDCount::mission_pass() {
  // Resizing keeps earlier marks, so a repeated call never counts the same death twice. With
  // healths 0, 40 and 0 the count becomes 2; once the 40 drops to 0, the next call adds one and
  // reaches 3.
  counted_.resize(enemy_health.size(), false);
  for (size_t i = 0; i < enemy_health.size(); ++i) {
    if (counted_[i] || !enemy_health[i] || enemy_health[i]->health >= 1) continue;
    counted_[i] = true;
    ++count;
    engine::Log::Info(std::to_string(count));
  }
  // paying_ stops calls made during the delay from booking another reward.
  if (paying_ || count < static_cast<int32_t>(enemy_health.size())) return;
  paying_ = true;
  Invoke("little_late", kill_counters::kRewardDelay);
}
