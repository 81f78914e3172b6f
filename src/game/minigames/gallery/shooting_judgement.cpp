/*
 * Polls the five targets' active flags on each update and, once none is set, raises and re-arms
 * them together, then turns itself off through check.
 */
#include "game/minigames/gallery/shooting_judgement.h"

#include <string>

#include "game/ui/widgets.h"

BOROUGH_REGISTER(ShootingJudgeMent);

using widgets::SetText;
using widgets::Show;

namespace {
void Rearm(GalleryTarget& target, bool& active) {
  active = true;
  // A target of 10 becomes 20, so the new round needs twenty fresh hits.
  target.targetcount += ShootingJudgeMent::kRaise;
  target.count = 0;
  SetText(target.hit, std::to_string(target.count));
  SetText(target.totalhit, std::to_string(target.targetcount));
}
}  // namespace

void ShootingJudgeMent::Update() {
  if (!check) return;
  if (duck->duckBool || mango->mangoesBool || rabbit->rabBool || heart->heartBool ||
      candle->candleBool)
    return;
  Rearm(*duck, duck->duckBool);
  Rearm(*mango, mango->mangoesBool);
  Rearm(*rabbit, rabbit->rabBool);
  Rearm(*heart, heart->heartBool);
  Rearm(*candle, candle->candleBool);
  Show(particles, true);
  Show(reward, true);
  check = false;
  // Named as in Describe, where off is registered.
  Invoke("off", kRewardFor);
}

void ShootingJudgeMent::off() {
  Show(particles, false);
  Show(reward, false);
}
