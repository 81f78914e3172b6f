#pragma once
// The gallery's judge: once all five target kinds have paid, it re-arms them for a harder round
// (each target number up by ten, every count back to 0) and shows its own reward for two
// seconds. It judges once per gallery object; after that the kinds stay done when they pay again.
#include "engine/core/engine.h"
#include "game/minigames/gallery/shooting_targets.h"

class ShootingJudgeMent : public engine::Behaviour {
  BOROUGH_TYPE(ShootingJudgeMent, engine::Behaviour)
 public:
  static constexpr int32_t kRaise = 10;      // added to every target number on re-arming
  static constexpr float kRewardFor = 2.0f;  // seconds the judge's reward stays up

  engine::Ref<ShootingDuck> duck;
  engine::Ref<ShootingMangoes> mango;
  engine::Ref<ShootingRabbit> rabbit;
  engine::Ref<HeartShooting> heart;
  engine::Ref<CandleShooting> candle;
  engine::Ref<engine::GameObject> particles;
  engine::Ref<engine::GameObject> reward;
  bool check = true;

  void Update() override;
  void off();

  static void Describe(engine::TypeInfo<ShootingJudgeMent>& t) {
    t.field("duck", &ShootingJudgeMent::duck, engine::Required)
        .field("mango", &ShootingJudgeMent::mango, engine::Required)
        .field("rabbit", &ShootingJudgeMent::rabbit, engine::Required)
        .field("heart", &ShootingJudgeMent::heart, engine::Required)
        .field("candle", &ShootingJudgeMent::candle, engine::Required)
        .field("particles", &ShootingJudgeMent::particles)
        .field("reward", &ShootingJudgeMent::reward)
        .field("check", &ShootingJudgeMent::check)
        .op("off", &ShootingJudgeMent::off);
  }
};
