#include "app/autopilot.h"

#include <cmath>

#include "engine/core/layers.h"
#include "engine/core/world.h"
#include "engine/physics/camera.h"
#include "engine/physics/physics.h"

namespace app {

namespace {
constexpr float kLookTurn = 1.5f;  // degrees per frame per unit of "Mouse X" (the rig's)
constexpr int kStuckFrames = 90;   // 1.5 s without 0.5 m of progress: try elsewhere
constexpr float kStuckDistance = 0.5f;

engine::Vector3 Compass(float heading) {
  const float r = heading * engine::Mathf::Deg2Rad;
  return {std::sin(r), 0.0f, std::cos(r)};
}
}  // namespace

Autopilot::Autopilot(uint32_t seed) : random_(seed ^ 0x9e3779b9u) {}

void Autopilot::Pick() {
  // Weighted towards moving through the streets; fights and stops are short.
  int roll = random_.Range(0, 100);
  if (roll < 30)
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
  turn_ = random_.Range(-1.0f, 1.0f);
  strafe_ = random_.value() < 0.5f ? -1.0f : 1.0f;
}

bool Autopilot::Moving() const {
  return move_ == Move::Walk || move_ == Move::Run || move_ == Move::Jump || move_ == Move::Strafe;
}

InputState Autopilot::Next() {
  if (frames_left_ <= 0) Pick();
  --frames_left_;
  ++frame_;
  InputState s;
  switch (move_) {
    case Move::Stand:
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
  }
  return s;
}

}  // namespace app

#include "engine/ui/ui.h"
#include "game/player/player_tps_controller.h"

namespace app {

namespace {
// Dead in the city: tap the revive offer's advert button, once, while the offer holds time still
// (after the tap time runs again until the earned advert revives).
void TakeReviveOffer(engine::World& world) {
  const engine::Ref<Player_Tps_Controller>& player = Player_Tps_Controller::tps_controller;
  if (!player || world.time.timeScale != 0.0f) return;
  const engine::Ref<engine::GameObject>& offer = player->health_reward_panel;
  if (!offer || !offer->activeInHierarchy()) return;
  for (engine::Button* button : offer->GetComponentsInChildren<engine::Button>())
    for (const engine::UIBinding& binding : button->onClick.bindings)
      if (binding.op == "watch_reward_health") {
        button->Click();
        return;
      }
}
}  // namespace

InputState Autopilot::Next(engine::World& world) {
  TakeReviveOffer(world);
  InputState s = Next();
  Steer(world, s);
  return s;
}

bool Autopilot::Blocked(engine::World& world, const engine::Vector3& from, float heading,
                        float reach) const {
  const int walls = engine::LayerMask::GetMask({"Buildings", "Vehicles", "Props"});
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

void Autopilot::Steer(engine::World& world, InputState& s) {
  engine::GameObject* player = world.FindWithTag("Player");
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
  const engine::Vector3 ahead = at + Compass(heading_) * 4.0f;
  if (std::fabs(ahead.x) > bounds || std::fabs(ahead.z) > bounds ||
      Blocked(world, at, heading_, 3.0f))
    ChooseHeading(world, at, true);
  else if (frames_left_ == 0 && Moving() && random_.Range(0, 4) == 0)
    ChooseHeading(world, at, false);  // now and then a turn at random, where one is open

  if (!Moving()) return;
  // The look joystick turns the camera, and the move follows the camera.
  const float yaw = cam->transform().eulerAngles().y;
  const float off = engine::Mathf::DeltaAngle(yaw, heading_);
  s.axes["Mouse X"] = engine::Mathf::Clamp(off / (kLookTurn * 4.0f), -1.0f, 1.0f);
  s.axes.erase("Mouse Y");
  // On the streets a sidestep is a drift across the walk, not a walk into the houses.
  if (move_ == Move::Strafe) {
    s.axes["Vertical"] = 1.0f;
    s.axes["Horizontal"] = strafe_ * 0.3f;
  }
}

}  // namespace app
