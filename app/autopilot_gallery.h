#pragma once
// The autopilot's hands at the shooting gallery and the prize wheel.
//
// GalleryHand: now and then, on foot and armed, it enters the gallery from the
// HUD, shoots the targets of the kinds still counting (calling the range's reset when all of them
// have been shot down; it keeps three dozen bullets for the streets), plays the round until its
// clock runs out, sometimes buys the extra minute
// on the time-up panel, and leaves through the panel. The autopilot aims and fires at the target
// the hand names each frame.
//
// WheelHand: now and then, with at least the cheapest spin's price, it opens the prize wheel from
// the HUD, spins one to three times (the dearer buttons now and then when it can pay them), waits
// for each payout and closes the screen; a not-enough panel in the way is closed.
//
// Each keeps its own generator, so the rest of the autopilot's choices stay as they were.
#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/random.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace app {

class GalleryHand {
 public:
  explicit GalleryHand(uint32_t seed);
  // The HUD's gallery button is shown and the player is on foot with a gun.
  bool Reachable(engine::World& world) const;
  bool Due(engine::World& world, int frame) const {
    return frame >= next_visit_ && Reachable(world);
  }
  void Begin(int frame);
  // One frame of the visit; false once it is over (or when no visit was begun). `aim` is the
  // target to shoot this frame.
  bool Step(engine::World& world, int frame, engine::GameObject*& aim);

  int first_from = 60 * 90, first_to = 60 * 180;
  int gap_from = 60 * 240, gap_to = 60 * 420;
  int longest_visit = 60 * 240;

 private:
  enum class Phase { Enter, Shoot, TimeUp, Leave };
  engine::GameObject* PickTarget(engine::World& world);
  bool Visit(engine::World& world, int frame, engine::GameObject*& aim);

  engine::Random random_;
  int next_visit_ = 0;
  int visit_start_ = 0;
  int wait_ = 0;
  int reset_frame_ = -100000;
  int leave_until_ = 0;
  engine::Vector3 last_aim_;
  bool visiting_ = false;
  bool extra_minute_ = false;  // asks for the extra minute when the clock runs out
  Phase phase_ = Phase::Enter;
};

class WheelHand {
 public:
  explicit WheelHand(uint32_t seed);
  // The HUD's wheel button is shown and the money covers the cheapest spin.
  bool Reachable(engine::World& world) const;
  bool Due(engine::World& world, int frame) const {
    return frame >= next_visit_ && Reachable(world);
  }
  void Begin(int frame);
  // One frame of the visit; false once it is over (or when no visit was begun).
  bool Step(engine::World& world, int frame);

  int first_from = 60 * 60, first_to = 60 * 150;
  int gap_from = 60 * 100, gap_to = 60 * 200;
  int longest_visit = 60 * 60;

 private:
  enum class Phase { Open, Spin, Close };
  bool Visit(engine::World& world, int frame);
  engine::Random random_;
  int next_visit_ = 0;
  int visit_start_ = 0;
  int wait_ = 0;
  int spins_left_ = 0;
  Phase phase_ = Phase::Open;
  bool visiting_ = false;
};

}  // namespace app
