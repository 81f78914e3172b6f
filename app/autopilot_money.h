#pragma once
// The autopilot's hand for money and the shops. Now and then it walks to the nearest money it
// knows of: a fixed cash point, a cash drop or a collectable. To a collectable it follows the
// guide line its spawner draws on the ground; to the rest, the navigation mesh's path. Once the
// pistol is owned it spends in the market's other shops: an outfit (bought, then chosen, after a
// look at it on the preview) and the combos (after watching the combo's preview). Its generator is
// its own, so the autopilot's other choices stay as they were.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "app/input_bridge.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/random.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace app {

class MoneyHand {
 public:
  using Tap = std::function<void(engine::World&)>;

  explicit MoneyHand(uint32_t seed);
  // A walk is due at `frame` and there is money within reach; it remembers the goal.
  bool Due(engine::World& world, int frame);
  void Begin(int frame);
  // One frame of the walk, writing the hands into `s`; false once it is over.
  bool Step(engine::World& world, int frame, InputState& s);

  // A market visit for an outfit or a combo is due, with `gun` owned; its taps, in order.
  bool WantsShop(engine::World& world, int frame, const std::string& gun);
  std::vector<Tap> ShopTaps();

  int first_walk = 60 * 20;                  // game frames before the first walk
  int gap_from = 60 * 15, gap_to = 60 * 40;  // between two walks
  int longest_walk = 60 * 60;
  float reach = 150.0f;    // metres to money worth walking to
  int32_t reserve = 200;   // dollars kept back from a purchase
  int shop_gap = 60 * 20;  // game frames between two market visits

 private:
  engine::GameObject* FindGoal(engine::World& world, const engine::Vector3& at);
  const std::vector<engine::Vector3>& Route(engine::World& world, const engine::Vector3& at,
                                            int frame);

  engine::Random random_;
  int next_walk_ = 0;
  int walk_start_ = 0;
  engine::Ref<engine::GameObject> goal_;
  std::vector<engine::Ref<engine::GameObject>> skipped_;  // goals a walk did not reach
  std::vector<engine::Vector3> corners_;
  size_t corner_ = 0;
  int planned_ = -100000;
  float closest_ = 1e9f;
  int closest_frame_ = 0;
  engine::Vector3 anchor_;  // where the player stood when progress was last seen
  int anchor_frame_ = 0;
  int last_shop_ = -100000;
  std::deque<Tap> pending_;  // the taps of the visit WantsShop chose
};

}  // namespace app
