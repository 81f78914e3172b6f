#pragma once
// Counters that pay the player 500 dollars once a group of enemies is dealt with:
// - `EnemyCount`: once no object tagged "KidNap" is left, the next stage opens and the timer goes.
// - `CopCount`: starts the job timer; pays 2 seconds after its start when its list is empty.
// - `EnemyDCount`: starts the job timer; each report counts the listed enemies lying dead, and
//   once all of them are dead it pays, 2 seconds later. Each enemy counts once however many
//   reports arrive, and the group pays once.
// `EnemyHandlerScript` does nothing.
#include <cstdint>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"

class Generic_Health_System;
class Mission_Generic_System;
class TRScript;
class UI_Manager;

namespace kill_counters {
inline constexpr int32_t kReward = 500;
inline constexpr float kRewardDelay = 2.0f;
}  // namespace kill_counters

class EnemyCount : public engine::Behaviour {
  BOROUGH_TYPE(EnemyCount, engine::Behaviour)
 public:
  std::vector<engine::Ref<engine::GameObject>> enemies;
  engine::Ref<engine::GameObject> Next, Timer;
  bool check = false;

  void Start() override;
  void Update() override;

  static void Describe(engine::TypeInfo<EnemyCount>& t);
};

// What the two paying counters share: the job timer they start and the reward.
class KillReward : public engine::Behaviour {
  BOROUGH_TYPE(KillReward, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> Timer;
  engine::Ref<TRScript> tRScript;
  int32_t time = 0;  // seconds given
  int32_t getting_score = 0;
  engine::Ref<engine::Text> total_score_gameplay;
  engine::Ref<engine::GameObject> GetMoney;
  engine::Ref<UI_Manager> manager;

  void OnEnable() override;
  void little_late();

  static void Describe(engine::TypeInfo<KillReward>& t);

 protected:
  void StartTimer();
};

class CopCount : public KillReward {
  BOROUGH_TYPE(CopCount, KillReward)
 public:
  std::vector<engine::Ref<engine::GameObject>> enemies;
  bool check = false;

  void Start() override;
  void Update() override;

  static void Describe(engine::TypeInfo<CopCount>& t);
};

class EnemyDCount : public KillReward {
  BOROUGH_TYPE(EnemyDCount, KillReward)
 public:
  int32_t count = 0;
  std::vector<engine::Ref<Generic_Health_System>> enemy_health;
  engine::Ref<Mission_Generic_System> mission;

  void Start() override;
  void mission_pass();

  static void Describe(engine::TypeInfo<EnemyDCount>& t);

 private:
  std::vector<bool> counted_;  // per entry of enemy_health
  bool paying_ = false;
};

class EnemyHandlerScript : public engine::Behaviour {
  BOROUGH_TYPE(EnemyHandlerScript, engine::Behaviour)
 public:
  static void Describe(engine::TypeInfo<EnemyHandlerScript>&) {}
};
