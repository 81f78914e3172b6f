#include "app/autopilot_money.h"

#include <algorithm>
#include <cmath>

#include "app/autopilot_driving.h"
#include "app/hud_lookup.h"
#include "app/ui_bridge.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/camera.h"
#include "engine/ui/ui.h"
#include "game/player/player_tps_controller.h"
#include "game/progress/cash_manager.h"
#include "game/progress/collectable.h"
#include "game/progress/progress_keys.h"
#include "platform/platform_service.h"

namespace app {

namespace {
constexpr float kLookTurn = 1.5f;          // degrees per frame per unit of "Mouse X" (the rig's)
constexpr float kCornerReached = 1.0f;     // metres: the next corner of the route is walked to
constexpr int kReplanFrames = 120;         // a route of its own is asked anew this often
constexpr int kNoProgressFrames = 60 * 8;  // a walk that comes no closer for this long ends
constexpr float kDropReach = 40.0f;        // a cash drop lasts seconds: only near ones count
constexpr int kStuckFrames = 60;           // 1 s without 0.5 m of progress: something in the way
constexpr float kStuckDistance = 0.5f;

float Bearing(const engine::Vector3& d) {
  return engine::Mathf::Repeat(std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg, 360.0f);
}

float Flat(engine::Vector3 d) {
  d.y = 0.0f;
  return d.magnitude();
}

bool Shown(engine::GameObject* go) {
  return go && go->activeInHierarchy();
}

void TapHud(engine::World& world, const std::string& path) {
  if (engine::GameObject* button = HudObject(world, path); Shown(button)) UiBridge::Click(*button);
}

int32_t Money(engine::World& world) {
  return world.Service<platform::PlatformService>().store().GetInt("score");
}

// The collectable's spawner when the collectable is the spawner's goal and its line is drawn.
CollectableSpawner* GuideFor(const engine::GameObject& goal) {
  const auto* item = goal.GetComponent<Collectable>();
  CollectableSpawner* spawner = item ? item->Spawner.get() : nullptr;
  if (!spawner || spawner->nav.get() != &goal || !spawner->Path ||
      spawner->Path->positionCount() < 2)
    return nullptr;
  return spawner;
}

bool OnFoot() {
  return !Player_Tps_Controller::robot_ball && !Player_Tps_Controller::isflying &&
         !DrivingHand::Busy();
}
}  // namespace

MoneyHand::MoneyHand(uint32_t seed) : random_(seed ^ 0x6d6f6e79u) {
  next_walk_ = first_walk;
}

engine::GameObject* MoneyHand::FindGoal(engine::World& world, const engine::Vector3& at) {
  engine::GameObject* best = nullptr;
  float best_d = reach;
  auto consider = [&](engine::GameObject& go, float limit) {
    if (!go.activeInHierarchy()) return;
    for (const auto& s : skipped_)
      if (s.get() == &go) return;
    const float d = Flat(go.transform().position() - at);
    if (d < std::min(best_d, limit)) {
      best = &go;
      best_d = d;
    }
  };
  for (Get_Money_from_missions* point : world.FindObjectsOfType<Get_Money_from_missions>())
    consider(point->gameObject(), reach);
  for (Collectable* item : world.FindObjectsOfType<Collectable>()) {
    // The spawner's goal first: its guide line leads there past the others.
    engine::GameObject& go = item->gameObject();
    CollectableSpawner* spawner = item->Spawner.get();
    engine::GameObject* nav = spawner ? spawner->nav.get() : nullptr;
    consider(nav && nav->activeInHierarchy() ? *nav : go, reach);
  }
  for (engine::GameObject* drop : world.FindGameObjectsWithTag("Money"))
    consider(*drop, kDropReach);
  return best;
}

bool MoneyHand::Due(engine::World& world, int frame) {
  if (frame < next_walk_ || !OnFoot()) return false;
  next_walk_ = frame + random_.Range(gap_from, gap_to);
  engine::GameObject* me = world.FindWithTag("Player");
  if (!me) return false;
  // Goals given up on are tried again after a while.
  if (skipped_.size() > 8) skipped_.erase(skipped_.begin());
  goal_ = FindGoal(world, me->transform().position());
  return static_cast<bool>(goal_);
}

void MoneyHand::Begin(int frame) {
  walk_start_ = frame;
  closest_ = 1e9f;
  closest_frame_ = frame;
  planned_ = -100000;
  corners_.clear();
  corner_ = 0;
  anchor_frame_ = frame;
  anchor_ = engine::Vector3(1e9f, 0.0f, 1e9f);
}

const std::vector<engine::Vector3>& MoneyHand::Route(engine::World& world,
                                                     const engine::Vector3& at, int frame) {
  if (CollectableSpawner* guide = GuideFor(*goal_)) {
    // The line is drawn again from where the player stands every few frames.
    if (guide->Path->positions != corners_) {
      corners_ = guide->Path->positions;
      corner_ = 0;
    }
    planned_ = frame;
  } else if (frame - planned_ >= kReplanFrames || corner_ >= corners_.size()) {
    corners_ = engine::NavMesh::CalculatePath(world, at, goal_->transform().position()).corners;
    corner_ = 0;
    planned_ = frame;
  }
  return corners_;
}

bool MoneyHand::Step(engine::World& world, int frame, InputState& s) {
  engine::GameObject* goal = goal_.get();
  if (!goal || !goal->activeInHierarchy()) return false;  // taken, or gone
  engine::GameObject* me = world.FindWithTag("Player");
  engine::Camera* cam = engine::Camera::main(world);
  if (!me || !cam || !OnFoot()) return false;
  const engine::Vector3 here = me->transform().position();
  const float left = Flat(goal->transform().position() - here);
  if (left < closest_ - 1.0f) {
    closest_ = left;
    closest_frame_ = frame;
  } else if (frame - closest_frame_ > kNoProgressFrames || frame - walk_start_ > longest_walk) {
    skipped_.emplace_back(goal);
    return false;
  }
  if (Flat(here - anchor_) > kStuckDistance) {
    anchor_ = here;
    anchor_frame_ = frame;
  } else if (frame - anchor_frame_ > kStuckFrames) {
    // A car, a prop or a person in the way: the streets' walk steps round such things.
    skipped_.emplace_back(goal);
    return false;
  }
  const std::vector<engine::Vector3>& route = Route(world, here, frame);
  engine::Vector3 next = goal->transform().position();
  while (corner_ < route.size()) {
    if (Flat(route[corner_] - here) > kCornerReached) {
      next = route[corner_];
      break;
    }
    ++corner_;
  }
  const float yaw = cam->transform().eulerAngles().y;
  const float off = engine::Mathf::DeltaAngle(yaw, Bearing(next - here));
  s.axes["Mouse X"] = engine::Mathf::Clamp(off / (kLookTurn * 4.0f), -1.0f, 1.0f);
  // Eyes level on the way (positive "Mouse Y" raises the view).
  const float pitch = engine::Mathf::DeltaAngle(0.0f, cam->transform().eulerAngles().x);
  s.axes["Mouse Y"] = engine::Mathf::Clamp(pitch / (kLookTurn * 4.0f), -1.0f, 1.0f);
  // Walking on while it turns, as a player would; running once it faces the way.
  if (std::fabs(off) < 90.0f) {
    s.axes["Vertical"] = 1.0f;
    s.move_joystick = true;
    if (left > 8.0f && std::fabs(off) < 30.0f) s.buttons["Run"] = true;
  }
  return true;
}

bool MoneyHand::WantsShop(engine::World& world, int frame, const std::string& gun) {
  if (frame - last_shop_ < shop_gap || !OnFoot()) return false;
  Player_Tps_Controller* player = Player_Tps_Controller::tps_controller.get();
  if (!player || !Shown(HudObject(world, "Gameplay/MarketButton"))) return false;
  const bool armed = std::any_of(player->guns.begin(), player->guns.end(), [&](const Guns& g) {
    return g.Gun && g.Gun->name() == gun && g.equipped_gun_bool;
  });
  if (!armed) return false;  // the gun comes first
  const int32_t money = Money(world);
  pending_.clear();
  // The cheapest outfit not yet owned that the money pays for, else the next combo.
  const clothes_store_system* outfit = nullptr;
  for (const clothes_store_system& o : player->clothes_system) {
    if (!o.texture) continue;
    const std::string& name = o.texture->assetName();
    if (Save_Playerpref::Get_Save_string(progress_keys::Outfit_bought_key(name)) == name) continue;
    if (int64_t{o.amount_to_buy_this_dress} + reserve > money) continue;
    if (!outfit || o.amount_to_buy_this_dress < outfit->amount_to_buy_this_dress) outfit = &o;
  }
  if (outfit) {
    const std::string row = "Market/Outfits/" + outfit->texture->assetName() + "/";
    pending_ = {[row](engine::World& w) { TapHud(w, row + "Preview"); },
                [row](engine::World& w) { TapHud(w, row + "Buy"); },
                [row](engine::World& w) { TapHud(w, row + "Wear"); }};
  } else {
    struct Combo {
      int k;
      int32_t price;
      const String_key& key;
    };
    const Combo combos[] = {{2, player->price_combo_2, progress_keys::Combo2},
                            {3, player->price_combo_3, progress_keys::Combo3}};
    for (const Combo& c : combos) {
      if (c.key.Get() == c.key.name || int64_t{c.price} + reserve > money) continue;
      const std::string k = std::to_string(c.k);
      pending_ = {[k](engine::World& w) { TapHud(w, "Market/Combos/ShowCombo" + k); },
                  [k](engine::World& w) { TapHud(w, "Market/Combos/BuyCombo" + k); }};
      break;
    }
  }
  if (pending_.empty()) return false;
  last_shop_ = frame;
  // The market opens a tenth of a second after its button, well inside the gap between taps.
  pending_.push_front([](engine::World& w) { TapHud(w, "Gameplay/MarketButton"); });
  pending_.push_back([](engine::World& w) { TapHud(w, "Market/Close"); });
  return true;
}

std::vector<MoneyHand::Tap> MoneyHand::ShopTaps() {
  std::vector<Tap> out(pending_.begin(), pending_.end());
  pending_.clear();
  return out;
}

}  // namespace app
