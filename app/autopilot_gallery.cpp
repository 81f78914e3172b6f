#include "app/autopilot_gallery.h"

#include <string_view>
#include <vector>

#include "app/hud_lookup.h"
#include "app/ui_bridge.h"
#include "engine/core/world.h"
#include "engine/ui/prize_wheel.h"
#include "game/minigames/gallery/shooting_gallery.h"
#include "game/minigames/gallery/shooting_targets.h"
#include "game/player/player_tps_controller.h"
#include "platform/platform_service.h"

namespace app {

namespace {

constexpr int kActionGap = 10;        // frames between two taps
constexpr int kResetGap = 20;         // frames between two calls for the targets to grow back
constexpr int kLeaveTries = 60 * 20;  // frames it keeps trying to leave the range
constexpr int32_t kCheapest = 50;     // the wheel's cheapest spin
constexpr int64_t kKeepRounds = 36;   // bullets the gallery leaves in the gun
constexpr float kRangeReach = 40.0f;  // metres from the range within which a round goes on

bool Shown(const engine::GameObject* go) {
  return go && go->activeInHierarchy();
}

// The root object named `name` of a loaded scene, shown or not.
engine::GameObject* Root(engine::World& world, std::string_view name) {
  for (engine::GameObject* r : world.RootsOfLoadedScenes())
    if (r->name() == name) return r;
  return nullptr;
}

// An object below the root named `root`, shown or not.
engine::GameObject* Below(engine::World& world, const char* root, std::string_view path) {
  engine::GameObject* r = Root(world, root);
  engine::Transform* t = r ? r->transform().Find(path) : nullptr;
  return t ? &t->gameObject() : nullptr;
}

const ShootingGallery* StandOf(engine::World& world) {
  engine::GameObject* range = Root(world, "ShootingRange");
  return range ? range->GetComponent<ShootingGallery>() : nullptr;
}

bool TapIfShown(engine::GameObject* go) {
  if (!Shown(go)) return false;
  return UiBridge::Click(*go).empty();
}

// The kind of target still counts hits (its flag is set).
bool Counting(const engine::GameObject& go) {
  if (auto* t = go.GetComponent<ShootingDuck>()) return t->duckBool;
  if (auto* t = go.GetComponent<ShootingMangoes>()) return t->mangoesBool;
  if (auto* t = go.GetComponent<ShootingRabbit>()) return t->rabBool;
  if (auto* t = go.GetComponent<HeartShooting>()) return t->heartBool;
  if (auto* t = go.GetComponent<CandleShooting>()) return t->candleBool;
  return false;
}

bool Standing(const engine::GameObject& go) {
  return go.activeInHierarchy() && go.transform().lossyScale().sqrMagnitude() > 1.0f;
}

int32_t Money(engine::World& world) {
  return world.Service<platform::PlatformService>().store().GetInt("score");
}

}  // namespace

// ----- the gallery ---------------------------------------------------------------------------

GalleryHand::GalleryHand(uint32_t seed) : random_(seed ^ 0x2545f491u) {
  next_visit_ = random_.Range(first_from, first_to);
}

bool GalleryHand::Reachable(engine::World& world) const {
  const Player_Tps_Controller* player = Player_Tps_Controller::tps_controller.get();
  if (!player || Player_Tps_Controller::isflying || Player_Tps_Controller::robot_ball) return false;
  bool armed = !player->gun_name_selected.empty();
  for (const Guns& g : player->guns) armed = armed || g.equipped_gun_bool;
  return armed && Shown(HudObject(world, "Gameplay/Gallery")) && Root(world, "ShootingRange");
}

void GalleryHand::Begin(int frame) {
  visiting_ = true;
  phase_ = Phase::Enter;
  wait_ = kActionGap;  // the arming taps go first
  visit_start_ = frame;
  extra_minute_ = random_.Range(0, 3) == 0;
  next_visit_ = frame + random_.Range(gap_from, gap_to);
}

engine::GameObject* GalleryHand::PickTarget(engine::World& world) {
  engine::GameObject* targets = Below(world, "ShootingRange", "Targets");
  if (!targets) return nullptr;
  std::vector<engine::GameObject*> counting, standing;
  for (int i = 0; i < targets->transform().childCount(); ++i) {
    engine::GameObject& t = targets->transform().GetChild(i)->gameObject();
    if (!Standing(t)) continue;
    standing.push_back(&t);
    if (Counting(t)) counting.push_back(&t);
  }
  // Once every kind has paid for good, it shoots what stands, for the fun of it.
  const std::vector<engine::GameObject*>& pool = counting.empty() ? standing : counting;
  // The next one along from the last, so the aim sweeps the row rather than crossing it.
  engine::GameObject* best = nullptr;
  float best_d = 1e9f;
  for (engine::GameObject* t : pool) {
    const float d = engine::Vector3::Distance(t->transform().position(), last_aim_);
    if (d < best_d) {
      best_d = d;
      best = t;
    }
  }
  if (best) last_aim_ = best->transform().position();
  return best;
}

bool GalleryHand::Step(engine::World& world, int frame, engine::GameObject*& aim) {
  aim = nullptr;
  visiting_ = visiting_ && Visit(world, frame, aim);
  return visiting_;
}

bool GalleryHand::Visit(engine::World& world, int frame, engine::GameObject*& aim) {
  if (wait_ > 0) {
    --wait_;
    return true;
  }
  if (phase_ != Phase::Enter && phase_ != Phase::Leave && frame - visit_start_ > longest_visit) {
    phase_ = Phase::Leave;
    leave_until_ = frame + kLeaveTries;
  }
  switch (phase_) {
    case Phase::Enter:
      if (!TapIfShown(HudObject(world, "Gameplay/Gallery"))) return false;
      phase_ = Phase::Shoot;
      wait_ = kActionGap;
      return true;
    case Phase::Shoot: {
      if (Shown(HudObject(world, "GalleryTimeUp"))) {
        phase_ = Phase::TimeUp;
        wait_ = kActionGap;
        return true;
      }
      // A stand whose clock is stopped without the time-up panel was reset (the scene loaded
      // again, the player left): the round is over.
      const ShootingGallery* clock = StandOf(world);
      if (!clock || !clock->galleryshootBool) return false;
      // Something else has the screen for now (a panel, a death): the round waits for it.
      if (!Shown(HudObject(world, "Gameplay/LeaveGallery"))) return true;
      // Carried away from the range (a revive elsewhere): the round is given up.
      engine::GameObject* me = world.FindWithTag("Player");
      engine::GameObject* stand = Root(world, "ShootingRange");
      if (!me || !stand ||
          engine::Vector3::Distance(me->transform().position(), stand->transform().position()) >
              kRangeReach) {
        phase_ = Phase::Leave;
        leave_until_ = frame + kLeaveTries;
        return true;
      }
      // Rounds kept for the streets: a mission after the range must not find the gun empty.
      if (const Player_Tps_Controller* p = Player_Tps_Controller::tps_controller.get();
          p && int64_t{p->bullets_in_clip} + p->total_bullets_selected <= kKeepRounds)
        return true;
      aim = PickTarget(world);
      engine::GameObject* range = Root(world, "ShootingRange");
      engine::GameObject* targets = Below(world, "ShootingRange", "Targets");
      bool any_counting = false;
      for (int i = 0; targets && i < targets->transform().childCount(); ++i)
        any_counting = any_counting || Counting(targets->transform().GetChild(i)->gameObject());
      // Everything still counting has been shot down: bring the targets back.
      if (range && (!aim || (any_counting && !Counting(*aim))) &&
          frame - reset_frame_ > kResetGap) {
        reset_frame_ = frame;
        TapIfShown(Below(world, "RangeUI", "ResetTargets"));
      }
      return true;
    }
    case Phase::TimeUp:
      if (extra_minute_ && TapIfShown(HudObject(world, "GalleryTimeUp/AddTime"))) {
        extra_minute_ = false;
        phase_ = Phase::Shoot;
        wait_ = kActionGap;
        return true;
      }
      phase_ = Phase::Leave;
      leave_until_ = frame + kLeaveTries;
      return true;
    case Phase::Leave:
      // Either way out, as soon as one is shown.
      if (TapIfShown(HudObject(world, "GalleryTimeUp/Leave")) ||
          TapIfShown(HudObject(world, "Gameplay/LeaveGallery")))
        return false;
      return frame < leave_until_;
  }
  return false;
}

// ----- the prize wheel -----------------------------------------------------------------------

WheelHand::WheelHand(uint32_t seed) : random_(seed ^ 0x68e31da4u) {
  next_visit_ = random_.Range(first_from, first_to);
}

bool WheelHand::Reachable(engine::World& world) const {
  return Shown(HudObject(world, "Gameplay/WheelButton")) && Root(world, "PrizeWheel") &&
         Money(world) >= kCheapest;
}

void WheelHand::Begin(int frame) {
  visiting_ = true;
  phase_ = Phase::Open;
  wait_ = 0;
  spins_left_ = random_.Range(1, 4);
  visit_start_ = frame;
  next_visit_ = frame + random_.Range(gap_from, gap_to);
}

bool WheelHand::Step(engine::World& world, int frame) {
  visiting_ = visiting_ && Visit(world, frame);
  return visiting_;
}

bool WheelHand::Visit(engine::World& world, int frame) {
  engine::GameObject* screen = Root(world, "PrizeWheel");
  if (phase_ != Phase::Open && !Shown(screen)) return false;  // closed for it
  if (phase_ != Phase::Open && frame - visit_start_ > longest_visit) phase_ = Phase::Close;
  if (wait_ > 0) {
    --wait_;
    return true;
  }
  wait_ = kActionGap;
  switch (phase_) {
    case Phase::Open:
      if (!TapIfShown(HudObject(world, "Gameplay/WheelButton")) || !Shown(screen)) return false;
      phase_ = Phase::Spin;
      return true;
    case Phase::Spin: {
      if (TapIfShown(Below(world, "PrizeWheel", "NotEnough/Close"))) {
        phase_ = Phase::Close;
        return true;
      }
      engine::GameObject* wheel = Below(world, "PrizeWheel", "Wheel");
      auto* control = wheel ? wheel->GetComponent<engine::PrizeWheel>() : nullptr;
      if (control && control->isSpinning()) return true;
      const int32_t money = Money(world);
      if (spins_left_ <= 0 || money < kCheapest) {
        phase_ = Phase::Close;
        return true;
      }
      const int roll = random_.Range(0, 100);
      const char* button = money >= 250 && roll < 15   ? "Spin250"
                           : money >= 100 && roll < 40 ? "Spin100"
                                                       : "Spin50";
      if (TapIfShown(Below(world, "PrizeWheel", button))) --spins_left_;
      return true;
    }
    case Phase::Close:
      TapIfShown(Below(world, "PrizeWheel", "Close"));
      return false;
  }
  return false;
}

}  // namespace app
