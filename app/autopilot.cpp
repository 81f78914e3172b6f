#include "app/autopilot.h"

#include <cmath>

#include "app/hud_lookup.h"
#include "app/ui_bridge.h"
#include "engine/core/layers.h"
#include "engine/core/world.h"
#include "engine/physics/camera.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/ui/ui.h"
#include "game/health/generic_health_system.h"
#include "game/health/ragdoll_helper.h"
#include "game/player/player_tps_controller.h"
#include "game/player/third_person_character.h"
#include "game/player/visible_invisible_object_script.h"
#include "platform/platform_service.h"

namespace app {

namespace {
constexpr float kLookTurn = 1.5f;  // degrees per frame per unit of "Mouse X" (the rig's)
constexpr int kStuckFrames = 90;   // 1.5 s without 0.5 m of progress: try elsewhere
constexpr float kStuckDistance = 0.5f;
constexpr int kAmmoPacks = 4;            // bullet packs bought for a gallery round, money allowing
constexpr int32_t kAmmoKeepMoney = 300;  // dollars left over after them, for the wheel
constexpr int kTapGap = 10;              // frames between two taps, as a hand would leave
constexpr int kShopAgainFrames = 600;    // 10 s before the market is tried again
constexpr float kFistReach = 2.5f;
constexpr float kBrawlRange = 25.0f;
constexpr float kMoneyRange = 40.0f;
constexpr float kPropZoneRange = 90.0f;  // the ball heads for a prop zone this near
constexpr float kRopeReach = 90.0f;      // a wall the rope reaches from the camera
constexpr int kRopeWait = 180;           // frames a thrown rope gets to bring the player to a wall
constexpr int kClimbFrames = 45;
constexpr float kDetourWidest = 6.0f;  // the farthest to one side it steps round a car or prop
constexpr float kDetourMargin = 0.6f;  // beyond the clear line, for the body's width
constexpr int kDetourFrames = 300;     // a step aside that takes longer than 5 s is given up

engine::Vector3 Compass(float heading) {
  const float r = heading * engine::Mathf::Deg2Rad;
  return {std::sin(r), 0.0f, std::cos(r)};
}

float Bearing(const engine::Vector3& d) {
  return engine::Mathf::Repeat(std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg, 360.0f);
}

int Walls() {
  return engine::LayerMask::GetMask({"Buildings", "Vehicles", "Props"});
}

Player_Tps_Controller* ThePlayer() {
  return Player_Tps_Controller::tps_controller.get();
}

// The player's body in play: the character, or the ball while it rolls.
engine::GameObject* Body(engine::World& world) {
  Player_Tps_Controller* p = ThePlayer();
  if (p && p->robot_football && p->robot_football->activeInHierarchy())
    return p->robot_football.get();
  return world.FindWithTag("Player");
}

// A widget of the HUD by its path below the HUD root, shown or not.
engine::GameObject* Hud(engine::World& world, std::string_view path) {
  return HudObject(world, path);
}

bool Shown(engine::GameObject* go) {
  return go && go->activeInHierarchy();
}

void Tap(engine::World& world, std::string_view path) {
  if (engine::GameObject* button = Hud(world, path); Shown(button)) UiBridge::Click(*button);
}

Guns* Record(Player_Tps_Controller& player, const std::string& name) {
  for (Guns& g : player.guns)
    if (g.Gun && g.Gun->name() == name) return &g;
  return nullptr;
}

int32_t Money(engine::World& world) {
  return world.Service<platform::PlatformService>().store().GetInt("score");
}

bool Alive(const engine::GameObject& go) {
  if (auto* health = go.GetComponentInParent<Generic_Health_System>())
    if (health->health <= 0) return false;
  if (auto* ragdoll = go.GetComponentInParent<RagdollHelper>())
    if (ragdoll->ragdolled()) return false;
  return true;
}

// Where a shot should land: the middle of the body's collider, else a chest's height.
engine::Vector3 AimPoint(engine::GameObject& go) {
  if (auto* c = go.GetComponent<engine::Collider>()) return c->bounds().center;
  return go.transform().position() +
         engine::Vector3::up() * (Autopilot::IsPerson(go) ? 1.2f : 0.0f);
}
}  // namespace

const char* Autopilot::Name(Move move) {
  switch (move) {
    case Move::Stand:
      return "stand";
    case Move::Walk:
      return "walk";
    case Move::Run:
      return "run";
    case Move::Strafe:
      return "strafe";
    case Move::LookAround:
      return "look_around";
    case Move::AimAndShoot:
      return "aim_and_shoot";
    case Move::Jump:
      return "jump";
    case Move::Shop:
      return "shop";
    case Move::Hunt:
      return "hunt";
    case Move::Brawl:
      return "brawl";
    case Move::Quiz:
      return "quiz";
    case Move::TicTacToe:
      return "tictactoe";
    case Move::Drive:
      return "drive";
    case Move::Gallery:
      return "gallery";
    case Move::Wheel:
      return "wheel";
    case Move::Job:
      return "job";
    case Move::Fly:
      return "fly";
    case Move::Ball:
      return "ball";
    case Move::Rope:
      return "rope";
    case Move::Pause:
      return "pause";
    case Move::Story:
      return "story";
    case Move::Collect:
      return "collect";
    case Move::Mission:
      return "mission";
  }
  return "?";
}

bool Autopilot::IsPerson(const engine::GameObject& go) {
  return go.tag().find("Enemy") != std::string::npos;
}

bool Autopilot::IsGalleryTarget(const engine::GameObject& go) {
  const std::string& t = go.tag();
  return t == "Mangoes" || t == "Duck" || t == "Rabbit" || t == "Heart" || t == "Candle";
}

Autopilot::Autopilot(uint32_t seed)
    : random_(seed ^ 0x9e3779b9u),
      tictactoe_(seed),
      story_(seed),
      driving_(seed),
      money_(seed),
      gallery_(seed),
      wheel_(seed) {
  first_shop_frame_ = random_.Range(120, 1200);  // within the first 20 s
  quiz_.random.InitState(seed ^ 0x51u);
  quiz_.next_frame = quiz_.random.Range(5400, 9000);  // a first quiz between 90 s and 150 s
}

void Autopilot::Pick(engine::World* world) {
  firing_ = false;
  walking_ = false;
  target_ = {};
  if (world) QueueLeave(*world);
  if (world && WantsShop(*world)) {
    move_ = Move::Shop;
    frames_left_ = 60 * 10;  // ends when its taps are done
    shopped_ = true;
    last_shop_frame_ = frame_;
    QueueShop();
    return;
  }
  if (world && (!keep_to || *keep_to == Move::Shop) && money_.WantsShop(*world, frame_, gun)) {
    move_ = Move::Shop;
    frames_left_ = 60 * 10;  // ends when its taps are done
    for (MoneyHand::Tap& tap : money_.ShopTaps()) taps_.push_back(std::move(tap));
    return;
  }
  if (world && WantsPause(*world)) return;
  if (world && WantsQuiz(*world)) return;
  if (world && WantsGallery(*world)) {
    move_ = Move::Gallery;
    frames_left_ = 1 << 30;  // ends when the hand has left the range
    QueueAmmo(*world);
    QueueArm(*world);
    gallery_.Begin(frame_);
    return;
  }
  if (world && WantsWheel(*world)) {
    move_ = Move::Wheel;
    frames_left_ = 1 << 30;  // ends when the hand closes the screen
    wheel_.Begin(frame_);
    return;
  }
  if (world && WantsTicTacToe(*world)) {
    move_ = Move::TicTacToe;
    frames_left_ = 1 << 30;  // ends when the hand closes the screen
    tictactoe_.Begin(frame_);
    return;
  }
  if (world && (!keep_to || *keep_to == Move::Job) &&
      jobs_.Due(*world, frame_, keep_to.has_value())) {
    move_ = Move::Job;
    frames_left_ = 1 << 30;  // ends when the job is over and the player out of the car
    jobs_.Begin(frame_);
    return;
  }
  if (world && WantsDrive(*world)) {
    move_ = Move::Drive;
    frames_left_ = 1 << 30;  // ends when the hand has left the car
    driving_.Begin(frame_);
    if (driving_.shooting()) QueueArm(*world);  // a car to shoot, not to take
    return;
  }
  if (world && (!keep_to || *keep_to == Move::Collect) && money_.Due(*world, frame_)) {
    move_ = Move::Collect;
    frames_left_ = 1 << 30;  // ends when the hand has got there or given up
    money_.Begin(frame_);
    return;
  }
  int roll = random_.Range(0, 100);
  if (try_gun_ && !keep_to) {
    move_ = Move::AimAndShoot;  // a gun just bought is tried at once
  } else if (keep_to) {
    move_ = *keep_to;
  } else if (world) {
    // Weighted towards the streets, with room for the fights and the special forms.
    if (roll < 16)
      move_ = Move::Walk;
    else if (roll < 36)
      move_ = Move::Run;
    else if (roll < 41)
      move_ = Move::Strafe;
    else if (roll < 45)
      move_ = Move::LookAround;
    else if (roll < 53)
      move_ = Move::AimAndShoot;
    else if (roll < 57)
      move_ = Move::Jump;
    else if (roll < 59)
      move_ = Move::Stand;
    else if (roll < 76)
      move_ = Move::Hunt;
    else if (roll < 86)
      move_ = Move::Brawl;
    else if (roll < 91)
      move_ = Move::Fly;
    else if (roll < 96)
      move_ = Move::Ball;
    else
      move_ = Move::Rope;
  } else if (roll < 30)
    move_ = Move::Walk;
  else if (roll < 50)
    move_ = Move::Run;
  else if (roll < 60)
    move_ = Move::Strafe;
  else if (roll < 75)
    move_ = Move::LookAround;
  else if (roll < 88)
    move_ = Move::AimAndShoot;
  else if (roll < 94)
    move_ = Move::Jump;
  else
    move_ = Move::Stand;
  frames_left_ = move_ == Move::Jump ? 20 : random_.Range(60, 240);
  try_gun_ = false;
  if (move_ == Move::Hunt || move_ == Move::Brawl) frames_left_ = random_.Range(240, 480);
  turn_ = random_.Range(-1.0f, 1.0f);
  strafe_ = random_.value() < 0.5f ? -1.0f : 1.0f;
  if (move_ == Move::Hunt && world) QueueArm(*world);
  if (move_ == Move::Brawl && world) {
    QueueCombo1();
    closest_ = 1e9f;
    closest_frame_ = frame_;
  }
  if (move_ == Move::Fly) {
    frames_left_ = random_.Range(240, 480);
    taps_.push_back([](engine::World& w) { Tap(w, "Gameplay/FlyOn"); });
  }
  if (move_ == Move::Ball) {
    frames_left_ = random_.Range(480, 900);
    charge_left_ = 0;
    next_charge_ = random_.Range(120, 240);
    taps_.push_back([](engine::World& w) { Tap(w, "Gameplay/TransformOn"); });
  }
  if (move_ == Move::Rope) {
    frames_left_ = 300;
    rope_stage_ = RopeStage::Aim;
    rope_frame_ = frame_;
    if (world) PickRopeWall(*world);
  }
}

void Autopilot::QueueLeave(engine::World& world) {
  // Flight and the ball end through their own buttons, as a player ends them.
  if (Player_Tps_Controller::isflying && Shown(Hud(world, "Gameplay/FlyOff")))
    taps_.push_back([](engine::World& w) { Tap(w, "Gameplay/FlyOff"); });
  if (Player_Tps_Controller::robot_ball)
    taps_.push_back([](engine::World& w) {
      // The ball button's second half comes a second after the first; wait it out.
      if (!Shown(Hud(w, "Gameplay/TransformOff"))) return;
      Tap(w, "Gameplay/TransformOff");
    });
}

bool Autopilot::Moving() const {
  return move_ == Move::Walk || move_ == Move::Run || move_ == Move::Jump ||
         move_ == Move::Strafe || move_ == Move::Fly || move_ == Move::Ball || walking_;
}

InputState Autopilot::Next() {
  return Play(nullptr);
}

InputState Autopilot::Play(engine::World* world) {
  if (frames_left_ <= 0) Pick(world);
  --frames_left_;
  ++frame_;
  ++frames_in_[static_cast<int>(move_)];
  InputState s;
  switch (move_) {
    case Move::Stand:
    case Move::Shop:
    case Move::Pause:
    case Move::Quiz:
    case Move::TicTacToe:
    case Move::Drive:
    case Move::Collect:
    case Move::Gallery:
    case Move::Wheel:
    case Move::Job:
      break;
    case Move::Walk:
      s.axes["Vertical"] = 1.0f;
      s.axes["Mouse X"] = turn_ * 0.3f;
      s.move_joystick = true;
      break;
    case Move::Run:
      s.axes["Vertical"] = 1.0f;
      s.buttons["Run"] = true;
      s.move_joystick = true;
      break;
    case Move::Strafe:
      s.axes["Horizontal"] = strafe_;
      s.move_joystick = true;
      break;
    case Move::LookAround:
      s.axes["Mouse X"] = turn_;
      s.axes["Mouse Y"] = (frame_ / 30) % 2 ? 0.2f : -0.2f;
      break;
    case Move::AimAndShoot:
      s.axes["Mouse X"] = turn_ * 0.2f;
      s.action_joystick = true;
      break;
    case Move::Jump:
      s.axes["Vertical"] = 1.0f;
      s.move_joystick = true;
      s.buttons["Jump"] = frames_left_ == 19;  // down for one frame
      break;
    case Move::Hunt:
    case Move::Brawl:
    case Move::Fly:
    case Move::Ball:
    case Move::Rope:
    case Move::Story:
    case Move::Mission:
      break;  // played from the World below
  }
  if (!world) return s;
  // While taps are pending the hands are on the screen, not on the sticks.
  if (RunTaps(*world)) {
    walking_ = false;
    return InputState{};
  }
  if (move_ == Move::Shop || move_ == Move::Pause) frames_left_ = 0;
  if (move_ == Move::Quiz) PlayQuiz(*world);
  if (move_ == Move::TicTacToe && !tictactoe_.Step(*world, frame_)) frames_left_ = 0;
  if (move_ == Move::Drive && !driving_.Step(*world, frame_, s)) frames_left_ = 0;
  if (move_ == Move::Collect && !money_.Step(*world, frame_, s)) frames_left_ = 0;
  if (move_ == Move::Gallery) PlayGallery(*world, s);
  if (move_ == Move::Wheel && !wheel_.Step(*world, frame_)) frames_left_ = 0;
  if (move_ == Move::Job && !jobs_.Step(*world, frame_, s)) frames_left_ = 0;
  if (move_ == Move::Hunt) Hunt(*world, s);
  if (move_ == Move::Brawl) Brawl(*world, s);
  if (move_ == Move::Fly) Fly(*world, s);
  if (move_ == Move::Ball) Ball(*world, s);
  if (move_ == Move::Rope) Rope(*world, s);
  return s;
}

bool Autopilot::RunTaps(engine::World& world) {
  if (taps_.empty()) return false;
  if (tap_wait_ > 0) {
    --tap_wait_;
    return true;
  }
  auto tap = std::move(taps_.front());
  taps_.pop_front();
  tap(world);
  tap_wait_ = kTapGap;
  return true;
}

bool Autopilot::WantsShop(engine::World& world) {
  Player_Tps_Controller* player = ThePlayer();
  if (!player || !Hud(world, "Market") || !Hud(world, "Gameplay/MarketButton")) return false;
  const Guns* g = Record(*player, gun);
  if (!g) return false;
  if (!shopped_) return frame_ >= first_shop_frame_;
  return !g->equipped_gun_bool && Money(world) >= g->gun_prize &&
         frame_ - last_shop_frame_ > kShopAgainFrames;
}

bool Autopilot::WantsPause(engine::World& world) {
  if (keep_to || frame_ < next_pause_frame_ || !Shown(Hud(world, "Gameplay/Pause"))) return false;
  next_pause_frame_ = frame_ + 60 * 300;
  move_ = Move::Pause;
  frames_left_ = 60 * 10;  // ends when its taps are done
  taps_.push_back([](engine::World& w) { Tap(w, "Gameplay/Pause"); });
  if (++pause_visits_ % 3 == 0) {
    taps_.push_back([](engine::World& w) { Tap(w, "PausePanel/Menu"); });
    return true;
  }
  taps_.push_back([](engine::World& w) { Tap(w, "PausePanel/Bonus"); });
  taps_.push_back([](engine::World& w) { Tap(w, "PausePanel/Settings"); });
  taps_.push_back([](engine::World& w) { Tap(w, "SettingsPanel/Close"); });
  taps_.push_back([](engine::World& w) { Tap(w, "PausePanel/Resume"); });
  return true;
}

bool Autopilot::WantsDrive(engine::World& world) {
  if (keep_to && *keep_to != Move::Drive) return false;
  return driving_.Due(world, frame_, keep_to.has_value());
}

bool Autopilot::WantsGallery(engine::World& world) {
  if (keep_to) return *keep_to == Move::Gallery && gallery_.Reachable(world);
  // A round takes two minutes or more: not in the middle of a story mission.
  return gallery_.Due(world, frame_);
}

bool Autopilot::WantsWheel(engine::World& world) {
  if (keep_to) return *keep_to == Move::Wheel && wheel_.Reachable(world);
  return wheel_.Due(world, frame_);
}

bool Autopilot::WantsTicTacToe(engine::World& world) {
  if (keep_to) return *keep_to == Move::TicTacToe && tictactoe_.Reachable(world);
  return tictactoe_.Due(world, frame_);
}

void Autopilot::QueueShop() {
  const std::string page = "Market/Guns/" + gun + "/";
  // The market opens a tenth of a second after its button, well inside the gap between taps.
  taps_.push_back([](engine::World& w) { Tap(w, "Gameplay/MarketButton"); });
  taps_.push_back([this](engine::World& w) { Tap(w, "Market/Tabs/" + gun); });
  taps_.push_back([this, page](engine::World& w) {
    Player_Tps_Controller* player = ThePlayer();
    const Guns* g = player ? Record(*player, gun) : nullptr;
    if (g && !g->equipped_gun_bool && Money(w) >= g->gun_prize) Tap(w, page + "BuyButton");
  });
  taps_.push_back([page](engine::World& w) { Tap(w, page + "EquipButton"); });
  taps_.push_back([this](engine::World& w) {
    Player_Tps_Controller* player = ThePlayer();
    try_gun_ = player && player->gun_name_selected == gun && player->bullets_in_clip > 0;
    Tap(w, "Market/Close");
  });
}

void Autopilot::QueueAmmo(engine::World& world) {
  Player_Tps_Controller* player = ThePlayer();
  const Guns* g = player ? Record(*player, gun) : nullptr;
  if (!g || !g->equipped_gun_bool || !Shown(Hud(world, "Gameplay/MarketButton"))) return;
  const std::string page = "Market/Guns/" + gun + "/";
  taps_.push_back([](engine::World& w) { Tap(w, "Gameplay/MarketButton"); });
  taps_.push_back([this](engine::World& w) { Tap(w, "Market/Tabs/" + gun); });
  for (int k = 0; k < kAmmoPacks; ++k)
    taps_.push_back([this, page](engine::World& w) {
      Player_Tps_Controller* p = ThePlayer();
      const Guns* r = p ? Record(*p, gun) : nullptr;
      if (r && Money(w) >= r->bullets_gain_cost + kAmmoKeepMoney) Tap(w, page + "BulletsButton");
    });
  taps_.push_back([page](engine::World& w) { Tap(w, page + "EquipButton"); });
  taps_.push_back([](engine::World& w) { Tap(w, "Market/Close"); });
}

bool Autopilot::QueueMissionAmmo(engine::World& world) {
  constexpr int32_t kLow = 24;      // bullets in the magazine and the stock together
  constexpr int kAmmoGap = 60 * 5;  // market visits for bullets at most this often
  Player_Tps_Controller* player = ThePlayer();
  if (!player || player->gun_name_selected != gun || frame_ - last_ammo_frame_ < kAmmoGap)
    return false;
  const Guns* g = Record(*player, gun);
  if (!g || !g->equipped_gun_bool ||
      player->bullets_in_clip + player->total_bullets_selected >= kLow ||
      Money(world) < g->bullets_gain_cost || !Shown(Hud(world, "Gameplay/MarketButton")))
    return false;
  last_ammo_frame_ = frame_;
  const std::string page = "Market/Guns/" + gun + "/";
  taps_.push_back([](engine::World& w) { Tap(w, "Gameplay/MarketButton"); });
  taps_.push_back([this](engine::World& w) { Tap(w, "Market/Tabs/" + gun); });
  for (int k = 0; k < 2; ++k)
    taps_.push_back([page](engine::World& w) { Tap(w, page + "BulletsButton"); });
  taps_.push_back([](engine::World& w) { Tap(w, "Market/Close"); });
  move_ = Move::Shop;
  frames_left_ = 60 * 10;  // ends when its taps are done
  return true;
}

void Autopilot::QueueArm(engine::World& world) {
  Player_Tps_Controller* player = ThePlayer();
  if (!player || !player->gun_name_selected.empty()) return;
  const Guns* g = Record(*player, gun);
  if (!g || !g->equipped_gun_bool || !Shown(Hud(world, "Gameplay/Weapons"))) return;
  taps_.push_back([](engine::World& w) { Tap(w, "Gameplay/Weapons"); });
  taps_.push_back([this](engine::World& w) { Tap(w, "QuickSelect/Guns/" + gun); });
  taps_.push_back([](engine::World& w) {
    if (Shown(Hud(w, "QuickSelect"))) Tap(w, "QuickSelect/Close");
  });
}

void Autopilot::QueueCombo1() {
  // Bare hands with combo 1 already: nothing to choose.
  Player_Tps_Controller* player = ThePlayer();
  if (player && player->gun_name_selected.empty() &&
      player->melee_combo_selected == Melee_Combos_Selection::melee_combo1)
    return;
  taps_.push_back([](engine::World& w) { Tap(w, "Gameplay/Weapons"); });
  taps_.push_back([](engine::World& w) { Tap(w, "QuickSelect/Combos/Combo1"); });
  taps_.push_back([](engine::World& w) {
    if (Shown(Hud(w, "QuickSelect"))) Tap(w, "QuickSelect/Close");
  });
}

engine::GameObject* Autopilot::FindTarget(engine::World& world, float range, bool people_only) {
  engine::GameObject* me = world.FindWithTag("Player");
  engine::Camera* cam = engine::Camera::main(world);
  if (!me || !cam) return nullptr;
  const engine::Vector3 at = me->transform().position();
  const engine::Vector3 eye = cam->transform().position();
  engine::GameObject* best = nullptr;
  float best_d = range * range;
  if (frame_ - candidates_frame_ >= 60) {
    // Inactive ones too: the city wakes its people up as the player comes near.
    candidates_.clear();
    for (engine::Collider* c : world.FindObjectsOfType<engine::Collider>(true))
      if (IsPerson(c->gameObject()) || IsGalleryTarget(c->gameObject()))
        candidates_.emplace_back(&c->gameObject());
    candidates_frame_ = frame_;
  }
  for (const engine::Ref<engine::GameObject>& ref : candidates_) {
    engine::GameObject* candidate = ref.get();
    if (!candidate) continue;
    engine::GameObject& go = *candidate;
    if (people_only && !IsPerson(go)) continue;
    engine::Collider* c = go.GetComponent<engine::Collider>();
    if (!go.activeInHierarchy() || !c || !c->enabled() || !Alive(go)) continue;
    // A gallery target knocked down shrinks to nothing until it stands up again.
    if (go.transform().lossyScale().sqrMagnitude() < 1e-4f) continue;
    const engine::Vector3 p = AimPoint(go);
    const float d = (p - at).sqrMagnitude();
    if (d >= best_d) continue;
    const engine::Vector3 los = p - eye;
    const float dist = los.magnitude();
    if (auto wall = engine::Physics::Raycast(world, eye, los, dist, Walls(),
                                             engine::QueryTriggerInteraction::Ignore))
      if (wall->distance < dist - 0.5f) continue;
    best = &go;
    best_d = d;
  }
  return best;
}

void Autopilot::AimAt(engine::World& world, const engine::Vector3& point, InputState& s,
                      float& off) const {
  Player_Tps_Controller* player = ThePlayer();
  engine::Camera* cam = engine::Camera::main(world);
  if (!cam) return;
  const engine::Vector3 eye = cam->transform().position();
  // The shot goes from the camera through the crosshair, so that is the line to bring on.
  engine::Vector3 now = cam->transform().forward();
  if (player && player->crosshair) {
    const engine::Vector3 c = player->crosshair->transform().position() - eye;
    if (c.sqrMagnitude() > 1e-6f) now = c;
  }
  const engine::Vector3 want = point - eye;
  const float yaw_off = engine::Mathf::DeltaAngle(Bearing(now), Bearing(want));
  auto pitch = [](const engine::Vector3& v) {
    return std::atan2(v.y, std::sqrt(v.x * v.x + v.z * v.z)) * engine::Mathf::Rad2Deg;
  };
  const float pitch_off = pitch(want) - pitch(now);  // positive: raise the aim
  s.axes["Mouse X"] = engine::Mathf::Clamp(yaw_off / (kLookTurn * 4.0f), -1.0f, 1.0f);
  s.axes["Mouse Y"] = engine::Mathf::Clamp(pitch_off / (kLookTurn * 4.0f), -1.0f, 1.0f);
  off = std::max(std::fabs(yaw_off), std::fabs(pitch_off));
}

void Autopilot::Hunt(engine::World& world, InputState& s) {
  if (!target_ || !target_->activeInHierarchy() || !Alive(*target_) ||
      target_->transform().lossyScale().sqrMagnitude() < 1e-4f || frame_ % 30 == 0)
    target_ = FindTarget(world, hunt_range, false);
  walking_ = !target_;
  if (walking_) {
    s.axes["Vertical"] = 1.0f;
    s.move_joystick = true;
    firing_ = false;
    return;
  }
  float off = 180.0f;
  AimAt(world, AimPoint(*target_), s, off);
  // Fire once on target, and keep the trigger down through the small corrections after.
  if (off < 4.0f) firing_ = true;
  if (off > 15.0f) firing_ = false;
  s.action_joystick = firing_;
}

void Autopilot::PlayGallery(engine::World& world, InputState& s) {
  engine::GameObject* aim = nullptr;
  if (!gallery_.Step(world, frame_, aim)) frames_left_ = 0;
  if (!aim) {
    firing_ = false;
    return;
  }
  float off = 180.0f;
  AimAt(world, AimPoint(*aim), s, off);
  // Bullets are counted at the range: the trigger is down only while the sight is on the target.
  firing_ = off < 2.0f;
  s.action_joystick = firing_;
}

void Autopilot::Brawl(engine::World& world, InputState& s) {
  engine::GameObject* me = world.FindWithTag("Player");
  engine::Camera* cam = engine::Camera::main(world);
  if (!me || !cam) return;
  if (!target_ || !target_->activeInHierarchy() || !Alive(*target_)) {
    target_ = frame_ % 15 == 0 ? FindTarget(world, kBrawlRange, true) : nullptr;
    closest_ = 1e9f;
    closest_frame_ = frame_;
  }
  walking_ = !target_;
  if (walking_) {
    s.axes["Vertical"] = 1.0f;
    s.move_joystick = true;
    return;
  }
  engine::Vector3 to = target_->transform().position() - me->transform().position();
  to.y = 0.0f;
  const float d = to.magnitude();
  if (d < closest_ - 0.3f) {
    closest_ = d;
    closest_frame_ = frame_;
  } else if (d > kFistReach && frame_ - closest_frame_ > 180) {
    target_ = {};  // 3 s without getting closer: somebody else, or the streets
    return;
  }
  const float yaw = cam->transform().eulerAngles().y;
  s.axes["Mouse X"] = engine::Mathf::Clamp(
      engine::Mathf::DeltaAngle(yaw, Bearing(to)) / (kLookTurn * 4.0f), -1.0f, 1.0f);
  if (d > kFistReach * 0.8f) {
    s.axes["Vertical"] = 1.0f;
    s.move_joystick = true;
    if (d > 8.0f) s.buttons["Run"] = true;
  }
  if (d <= kFistReach) s.action_joystick = true;
}

}  // namespace app

namespace app {

namespace {
// Dead in the city: tap the revive offer's advert button, once, while the offer holds time still
// (after the tap time runs again until the earned advert revives).
// Taps the first shown button of `panel` that calls `op`; false when there is none.
bool TapOp(const engine::Ref<engine::GameObject>& panel, const char* op) {
  if (!panel || !panel->activeInHierarchy()) return false;
  for (engine::Button* button : panel->GetComponentsInChildren<engine::Button>())
    if (button->gameObject().activeInHierarchy())
      for (const engine::UIBinding& binding : button->onClick.bindings)
        if (binding.op == op) {
          UiBridge::Click(*button);
          return true;
        }
  return false;
}
}  // namespace

void Autopilot::TakeReviveOffer(engine::World& world) {
  const engine::Ref<Player_Tps_Controller>& player = Player_Tps_Controller::tps_controller;
  if (!player) return;
  if (world.time.timeScale == 0.0f && TapOp(player->health_reward_panel, "watch_reward_health"))
    return;
  // Dead behind the lose panel (no advert was ready for the offer): an advert's revive, else the
  // gems', else back to the menu, one try every two seconds.
  if (player->player_health > 0.0f) {
    lose_taps_ = 0;
    return;
  }
  if (!player->lose_panel || !player->lose_panel->activeInHierarchy() ||
      world.time.time < lose_tap_time_ + 2.0)
    return;
  lose_tap_time_ = world.time.time;
  static constexpr const char* kRevives[] = {"Retrieve_With_Rewarded_video", "Retrieve_with_money"};
  if (lose_taps_ < 6)
    TapOp(player->lose_panel, kRevives[lose_taps_++ % 2]);
  else if (TapOp(player->lose_panel, "menu"))
    lose_taps_ = 0;
}

InputState Autopilot::Next(engine::World& world) {
  // A side job under way is finished before the story's trip (its clock waits meanwhile).
  if (InputState story; move_ != Move::Job && story_.Step(world, story_frames_++, story, menu_)) {
    ++frames_in_[static_cast<int>(Move::Story)];
    return story;
  }
  if (menu_.Step(world)) return InputState{};
  TakeReviveOffer(world);
  if (std::optional<InputState> tutorial = tutorial_.Step(world)) return *tutorial;
  if (std::optional<InputState> mission = PlayMissions(world)) return *mission;
  InputState s = Play(&world);
  Steer(world, s);
  return s;
}

bool Autopilot::Blocked(engine::World& world, const engine::Vector3& from, float heading,
                        float reach) const {
  // The ball means to roll into props.
  const int walls =
      move_ == Move::Ball ? engine::LayerMask::GetMask({"Buildings", "Vehicles"}) : Walls();
  for (float height : {0.5f, 1.2f})
    if (engine::Physics::Raycast(world, from + engine::Vector3::up() * height, Compass(heading),
                                 reach, walls, engine::QueryTriggerInteraction::Ignore))
      return true;
  return false;
}

void Autopilot::ChooseHeading(engine::World& world, const engine::Vector3& from,
                              bool avoid_current) {
  // The four compass points in an order of the generator's choosing; the first that is open
  // and leads inward wins.
  float options[4] = {0.0f, 90.0f, 180.0f, 270.0f};
  for (int i = 3; i > 0; --i) std::swap(options[i], options[random_.Range(0, i + 1)]);
  for (float h : options) {
    if (avoid_current && std::fabs(engine::Mathf::DeltaAngle(h, heading_)) < 1.0f) continue;
    const engine::Vector3 ahead = from + Compass(h) * 10.0f;
    if (std::fabs(ahead.x) > bounds || std::fabs(ahead.z) > bounds) continue;
    if (Blocked(world, from, h, 6.0f)) continue;
    heading_ = h;
    return;
  }
  heading_ = engine::Mathf::Repeat(heading_ + 180.0f, 360.0f);
}

bool Autopilot::PlanDetour(engine::World& world, const engine::Vector3& from) {
  // Only what can be walked round: a car or a prop, not a building.
  std::optional<engine::RaycastHit> hit;
  for (float height : {0.5f, 1.2f})
    if (!hit)
      hit =
          engine::Physics::Raycast(world, from + engine::Vector3::up() * height, Compass(heading_),
                                   3.0f, Walls(), engine::QueryTriggerInteraction::Ignore);
  if (!hit || !hit->collider) return false;
  const int layer = hit->collider->gameObject().layer();
  if (layer != engine::LayerMask::NameToLayer("Vehicles") &&
      layer != engine::LayerMask::NameToLayer("Props"))
    return false;
  // The nearest line beside it, either side, from which the way ahead is open past it; the
  // step across to it must be open too.
  for (float across = 1.0f; across <= kDetourWidest; across += 0.5f)
    for (float side : {1.0f, -1.0f}) {
      const float to_side = engine::Mathf::Repeat(heading_ + 90.0f * side, 360.0f);
      if (Blocked(world, from, to_side, across + kDetourMargin)) continue;
      const engine::Vector3 beside = from + Compass(to_side) * (across + kDetourMargin);
      if (Blocked(world, beside, heading_, hit->distance + 4.0f)) continue;
      const engine::Vector3 inner = from + Compass(to_side) * across;
      if (Blocked(world, inner, heading_, hit->distance + 4.0f)) continue;
      detour_ = {side, across + kDetourMargin, from, kDetourFrames};
      return true;
    }
  return false;
}

bool Autopilot::Detouring(engine::World& world, const engine::Vector3& at, InputState& s) {
  if (detour_.frames_left <= 0) return false;
  const engine::Vector3 moved = at - detour_.from;
  const engine::Vector3 right = Compass(heading_ + 90.0f);
  const float across = (moved.x * right.x + moved.z * right.z) * detour_.side;
  if (across >= detour_.across || --detour_.frames_left <= 0) {
    detour_.frames_left = 0;
    if (across < detour_.across) ChooseHeading(world, at, true);  // the side was not open
    return false;
  }
  // Facing the way it goes, a sidestep (the move follows the camera).
  s.axes["Horizontal"] = detour_.side;
  s.axes["Vertical"] = 0.0f;
  s.move_joystick = true;
  s.buttons.erase("Run");
  return true;
}

void Autopilot::SeekMoney(engine::World& world, const engine::Vector3& at) {
  // Money lying in sight pays for the first gun; it is worth a detour until the gun is bought.
  Player_Tps_Controller* player = ThePlayer();
  const Guns* g = player ? Record(*player, gun) : nullptr;
  if (!g || g->equipped_gun_bool) return;
  engine::GameObject* best = nullptr;
  float best_d = kMoneyRange;
  for (engine::GameObject* money : world.FindGameObjectsWithTag("Money")) {
    engine::Vector3 to = money->transform().position() - at;
    to.y = 0.0f;
    const float d = to.magnitude();
    if (d >= best_d || d < 0.1f) continue;
    if (Blocked(world, at, Bearing(to), d)) continue;
    best = money;
    best_d = d;
  }
  if (!best) {
    // Back onto the street grid once the detour is over.
    heading_ = engine::Mathf::Repeat(std::round(heading_ / 90.0f) * 90.0f, 360.0f);
    return;
  }
  heading_ = Bearing(best->transform().position() - at);
}

void Autopilot::Steer(engine::World& world, InputState& s) {
  engine::GameObject* player = Body(world);
  engine::Camera* cam = engine::Camera::main(world);
  if (!player || !cam) return;
  const engine::Vector3 at = player->transform().position();

  if (!anchor_ || (at - *anchor_).magnitude() > kStuckDistance) {
    anchor_ = at;
    anchor_frame_ = frame_;
  } else if (Moving() && frame_ - anchor_frame_ > kStuckFrames) {
    ChooseHeading(world, at, true);
    anchor_ = at;
    anchor_frame_ = frame_;
  }
  if (!Moving()) return;
  if (frame_ % 30 == 0 && detour_.frames_left <= 0) {
    SeekMoney(world, at);
    if (move_ == Move::Ball) SeekProps(world, at);
  }
  const engine::Vector3 ahead = at + Compass(heading_) * 4.0f;
  const bool on_foot = move_ != Move::Fly && move_ != Move::Ball;
  const bool detouring = on_foot && Detouring(world, at, s);
  if (detouring) {
    // The camera holds the heading while the body steps aside.
  } else if (std::fabs(ahead.x) > bounds || std::fabs(ahead.z) > bounds) {
    ChooseHeading(world, at, true);
  } else if (Blocked(world, at, heading_, 3.0f)) {
    // A car or a prop in the way is stepped round; anything else turns the walk.
    if (!on_foot || !PlanDetour(world, at)) ChooseHeading(world, at, true);
  } else if (frames_left_ == 0 && random_.Range(0, 4) == 0)
    ChooseHeading(world, at, false);  // now and then a turn at random, where one is open

  // The look joystick turns the camera, and the move follows the camera.
  const float yaw = cam->transform().eulerAngles().y;
  const float off = engine::Mathf::DeltaAngle(yaw, heading_);
  s.axes["Mouse X"] = engine::Mathf::Clamp(off / (kLookTurn * 4.0f), -1.0f, 1.0f);
  s.axes.erase("Mouse Y");
  // On the streets a sidestep is a drift across the walk, not a walk into the houses.
  if (move_ == Move::Strafe && !detouring) {
    s.axes["Vertical"] = 1.0f;
    s.axes["Horizontal"] = strafe_ * 0.3f;
  }
}

}  // namespace app

namespace app {

void Autopilot::Fly(engine::World& /*world*/, InputState& s) {
  // Flight goes where the camera looks; the streets are steered as on foot.
  s.axes["Vertical"] = 1.0f;
  s.move_joystick = true;
}

void Autopilot::Ball(engine::World& /*world*/, InputState& s) {
  // The character turns into the ball a second after the button; nothing to push till then.
  Player_Tps_Controller* player = ThePlayer();
  if (!Player_Tps_Controller::robot_ball || !player || !player->robot_football ||
      !player->robot_football->activeInHierarchy())
    return;
  s.axes["Vertical"] = 1.0f;
  s.move_joystick = true;
  if (charge_left_ > 0) {
    // Held, then let go: the release fires the dash toward the crosshair.
    s.action_joystick = --charge_left_ > 0;
    if (charge_left_ == 0) next_charge_ = random_.Range(180, 360);
  } else if (--next_charge_ <= 0) {
    charge_left_ = random_.Range(30, 90);
    s.action_joystick = true;
  }
}

void Autopilot::SeekProps(engine::World& world, const engine::Vector3& at) {
  // The nearest zone within reach, and inside it the nearest prop still standing.
  const visible_invisible_object_script* best = nullptr;
  float best_d = kPropZoneRange;
  for (visible_invisible_object_script* zone :
       world.FindObjectsOfType<visible_invisible_object_script>()) {
    engine::Vector3 to = zone->transform().position() - at;
    to.y = 0.0f;
    if (to.magnitude() < best_d) {
      best = zone;
      best_d = to.magnitude();
    }
  }
  if (!best) return;
  engine::Vector3 goal = best->transform().position();
  float prop_d = 1e9f;
  for (size_t i = 0; i < best->all_child.size() && i < best->all_childs_rigid.size(); ++i) {
    const engine::GameObject* prop = best->all_child[i].get();
    const engine::Rigidbody* body = best->all_childs_rigid[i].get();
    if (!prop || !body || !body->isKinematic || !prop->activeInHierarchy()) continue;
    const float d = (prop->transform().position() - at).magnitude();
    if (d < prop_d) {
      prop_d = d;
      goal = prop->transform().position();
    }
  }
  engine::Vector3 to = goal - at;
  to.y = 0.0f;
  // Every prop down: roll on through and out, which puts them back.
  if (to.magnitude() > 1.0f && (prop_d < 1e9f || best_d > 10.0f)) heading_ = Bearing(to);
}

void Autopilot::PickRopeWall(engine::World& world) {
  engine::Camera* cam = engine::Camera::main(world);
  if (!cam) return;
  const engine::Vector3 eye = cam->transform().position();
  float options[4] = {0.0f, 90.0f, 180.0f, 270.0f};
  for (int i = 3; i > 0; --i) std::swap(options[i], options[random_.Range(0, i + 1)]);
  for (float h : options) {
    auto wall = engine::Physics::Raycast(world, eye, Compass(h), kRopeReach,
                                         engine::LayerMask::GetMask({"Buildings"}),
                                         engine::QueryTriggerInteraction::Ignore);
    if (wall && wall->distance > 4.0f) {
      heading_ = h;
      return;
    }
  }
  // No wall in reach: the rope goes out at the sky where the camera already looks.
}

void Autopilot::Rope(engine::World& world, InputState& s) {
  engine::Camera* cam = engine::Camera::main(world);
  ThirdPersonCharacter* motor = ThirdPersonCharacter::tp_character.get();
  switch (rope_stage_) {
    case RopeStage::Aim: {
      if (!cam || !Shown(Hud(world, "Gameplay/ThrowRope"))) {
        rope_stage_ = RopeStage::Done;
        return;
      }
      const float off = engine::Mathf::DeltaAngle(cam->transform().eulerAngles().y, heading_);
      s.axes["Mouse X"] = engine::Mathf::Clamp(off / (kLookTurn * 4.0f), -1.0f, 1.0f);
      if (std::fabs(off) < 2.0f || frame_ - rope_frame_ > 120) {
        taps_.push_back([](engine::World& w) { Tap(w, "Gameplay/ThrowRope"); });
        rope_stage_ = RopeStage::Thrown;
        rope_frame_ = frame_;
      }
      return;
    }
    case RopeStage::Thrown:
      if (motor && motor->isClimbed) {
        rope_stage_ = RopeStage::Climb;
        rope_frame_ = frame_;
      } else if (frame_ - rope_frame_ > kRopeWait) {
        rope_stage_ = RopeStage::Done;
      }
      return;
    case RopeStage::Climb:
      if (frame_ - rope_frame_ < kClimbFrames) {
        s.axes["Vertical"] = 1.0f;
        s.move_joystick = true;
        return;
      }
      taps_.push_back([](engine::World& w) { Tap(w, "Gameplay/PushOff"); });
      rope_stage_ = RopeStage::Done;
      return;
    case RopeStage::Done:
      return;
  }
}

}  // namespace app
