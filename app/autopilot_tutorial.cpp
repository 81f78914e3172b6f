#include "app/autopilot_tutorial.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "app/hud_lookup.h"
#include "app/ui_bridge.h"
#include "engine/core/world.h"
#include "engine/physics/camera.h"
#include "game/missions/tutorial/shooting_mele.h"
#include "game/missions/tutorial_ingame.h"
#include "game/player/player_tps_controller.h"
#include "game/ui/pause_functionality.h"

namespace app {

namespace {
constexpr int kTapGap = 20;           // frames between taps, as a hand would leave
constexpr int kHintFrames = 20;       // frames a moving hint is followed for at a time
constexpr int kIdleGiveUp = 60 * 20;  // a tutorial with nothing up for 20 s is left alone
constexpr float kTurnPerUnit = 1.5f;  // degrees the camera turns per frame per unit of "Mouse X"
constexpr float kFireRange = 15.0f;   // metres from the target where it stops and fires
constexpr int kJudgeFrames = 60 * 5;  // the judge warns 3 s after the player comes near
constexpr int kVisitFrames = 60 * 120;
constexpr int kLeaveRetryFrames = 60 * 5;  // the way back tapped again after this long

bool Shown(const engine::GameObject* go) {
  return go && go->activeInHierarchy();
}

engine::GameObject* Below(engine::GameObject* root, std::string_view path) {
  if (!root) return nullptr;
  engine::Transform* t = root->transform().Find(path);
  return t ? &t->gameObject() : nullptr;
}

Player_Tps_Controller* ThePlayer() {
  return Player_Tps_Controller::tps_controller.get();
}

// Where the camera looks, degrees clockwise from north.
float CameraHeading(engine::World& world) {
  engine::Camera* cam = engine::Camera::main(world);
  if (!cam) return 0.0f;
  const engine::Vector3 f = cam->transform().forward();
  return std::atan2(f.x, f.z) * engine::Mathf::Rad2Deg;
}

// The "Mouse X" that turns the camera toward `point` within a few frames.
float TurnToward(engine::World& world, const engine::Vector3& from, const engine::Vector3& point) {
  const engine::Vector3 d = point - from;
  const float want = std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg;
  const float delta = engine::Mathf::DeltaAngle(CameraHeading(world), want);
  return std::clamp(delta / (kTurnPerUnit * 4.0f), -1.0f, 1.0f);
}
}  // namespace

bool TutorialHand::TapGap() {
  if (wait_ > 0) {
    --wait_;
    return true;
  }
  return false;
}

void TutorialHand::TapAt(engine::GameObject* button) {
  if (!Shown(button)) return;
  UiBridge::Click(*button);
  ++taps_;
  wait_ = kTapGap;
}

std::optional<InputState> TutorialHand::Step(engine::World& world) {
  ++frame_;
  if (judge_.Active(world)) return Training(world);
  leaving_ = false;
  visit_frame_ = -1;
  if (std::optional<InputState> s = Tutorial(world)) return s;
  if (WantsTraining(world)) {
    if (!TapGap()) {
      TapAt(Below(world.Find("TrainingUI"), "Training"));
      next_visit_ = frame_ + training_every;
      ++visits_;
    }
    return InputState{};
  }
  return std::nullopt;
}

std::optional<InputState> TutorialHand::Tutorial(engine::World& world) {
  Tutorial_ingame* tutorial = Tutorial_ingame::tutorial_ingame_script.get();
  if (!Tutorial_ingame::tutorial_mode || !tutorial || &tutorial->world() != &world ||
      !tutorial->gameObject().activeInHierarchy()) {
    if (tutorial_seen_ && !Tutorial_ingame::tutorial_mode) {
      // Just finished: the training level comes soon after.
      tutorial_seen_ = false;
      const int soon = frame_ + training_after_tutorial;
      if (next_visit_ < 0 || soon < next_visit_) next_visit_ = soon;
    }
    return std::nullopt;
  }
  tutorial_seen_ = true;
  if (engine::GameObject* step = tutorial->ShownStep();
      step && Shown(tutorial->main_tutorial_panel.get())) {
    idle_frames_ = 0;
    if (!TapGap()) TapAt(Below(step, "Continue"));
    return InputState{};
  }
  if (std::optional<InputState> s = FollowHint(world)) {
    idle_frames_ = 0;
    return s;
  }
  // Between a followed hint and the next step: stand and wait, unless nothing comes.
  if (++idle_frames_ > kIdleGiveUp) return std::nullopt;
  return InputState{};
}

std::optional<InputState> TutorialHand::FollowHint(engine::World& world) {
  engine::GameObject* hud = world.Find("HUD");
  engine::GameObject* guides = Below(hud, "Guides");
  if (!guides) return std::nullopt;
  auto up = [&](std::string_view name) { return Shown(Below(guides, name)); };
  InputState s;
  ++hint_frames_;
  // Taps first: a hint on a button is followed by tapping it.
  struct Tap {
    const char* hint;
    const char* button;  // below the HUD
  };
  static constexpr Tap kTaps[] = {
      {"MarketButton", "Gameplay/MarketButton"},
      {"PistolTab", "Market/Tabs/Pistol"},
      {"BuyGun", "Market/Guns/Pistol/BuyButton"},
      {"ExitMarket", "Market/Close"},
      {"QuickSelect", "Gameplay/Weapons"},
      {"QuickPistol", "QuickSelect/Guns/Pistol"},
      {"FlyButton", "Gameplay/FlyOn"},
      {"TransformButton", "Gameplay/TransformOn"},
  };
  for (const Tap& t : kTaps)
    if (up(t.hint)) {
      if (!TapGap()) TapAt(Below(hud, t.button));
      return s;
    }
  if (up("MoveJoystick")) {
    s.axes["Vertical"] = 1.0f;
    s.move_joystick = true;
  } else if (up("RotateCamera")) {
    s.axes["Mouse X"] = 0.5f;
  } else if (up("RunButton")) {
    s.axes["Vertical"] = 1.0f;
    s.move_joystick = true;
    s.buttons["Run"] = true;
  } else if (up("LookJoystick") || up("BallDash")) {
    s.action_joystick = true;
  } else if (up("JumpButton")) {
    s.axes["Vertical"] = 1.0f;
    s.move_joystick = true;
    s.buttons["Jump"] = hint_frames_ % kHintFrames == 0;
  } else {
    hint_frames_ = 0;
    return std::nullopt;
  }
  return s;
}

bool TutorialHand::WantsTraining(engine::World& world) {
  if (next_visit_ < 0) next_visit_ = first_training_frame;
  if (frame_ < next_visit_ || hold_training) return false;
  return CanTrain(world);
}

bool TutorialHand::CanTrain(engine::World& world) const {
  if (Tutorial_ingame::tutorial_mode) return false;
  const Player_Tps_Controller* p = ThePlayer();
  if (!p || p->Drive || Player_Tps_Controller::isflying || Player_Tps_Controller::robot_ball ||
      p->player_health <= 0.0f)
    return false;
  if (Pause_functionality::pause || world.time.timeScale != 1.0f) return false;
  return Shown(Below(world.Find("TrainingUI"), "Training"));
}

void TutorialHand::Walk(engine::World& world, const engine::GameObject& target,
                        InputState& s) const {
  const engine::GameObject* body = world.FindWithTag("Player");
  if (!body) return;
  const engine::Vector3 at = body->transform().position();
  s.axes["Mouse X"] = TurnToward(world, at, target.transform().position());
  s.axes["Vertical"] = 1.0f;
  s.move_joystick = true;
  s.buttons["Run"] = true;  // the level spends no stamina
}

std::optional<InputState> TutorialHand::Training(engine::World& world) {
  InputState s;
  if (visit_frame_ < 0) {
    visit_frame_ = frame_;
    near_frame_ = -1;
    armed_tried_ = false;
  }
  if (leaving_ && frame_ - leave_frame_ < kLeaveRetryFrames) return s;
  leaving_ = false;
  engine::GameObject* ui = world.Find("TrainingUI");
  // The level's panels take a tap each.
  for (const char* panel :
       {"Instruction", "InstructionMelee", "LastWarning", "LastWarningMelee", "TargetTip"}) {
    engine::GameObject* p = Below(ui, panel);
    if (Shown(p)) {
      if (!TapGap()) TapAt(Below(p, "Ok"));
      return s;
    }
  }
  // Another panel holds the game still (a mission's guide, say): the hands for it tap it.
  if (world.time.timeScale == 0.0f) return std::nullopt;
  if (TapGap()) return s;
  Player_Tps_Controller* player = ThePlayer();
  engine::GameObject* hud = world.Find("HUD");
  // The quick-select panel holds the game still: once a gun was tried, it is closed.
  if (engine::GameObject* quick = Below(hud, "QuickSelect"); armed_tried_ && Shown(quick)) {
    TapAt(Below(quick, "Close"));
    return s;
  }
  // A gun in hand: the quick-select panel, then the first gun owned.
  if (player && !player->shootLevel && !armed_tried_) {
    engine::GameObject* quick = Below(hud, "QuickSelect");
    if (!Shown(quick)) {
      TapAt(Below(hud, "Gameplay/Weapons"));
      return s;
    }
    armed_tried_ = true;
    for (const Guns& g : player->guns)
      if (g.equipped_gun_bool && g.Gun) {
        TapAt(Below(quick, "Guns/" + g.Gun->name()));
        return s;
      }
    TapAt(Below(quick, "Close"));  // nothing owned: bare hands it is
    return s;
  }
  Shooting_Mele* judge = judge_.Active(world);
  engine::GameObject* target = judge && judge->target ? &judge->target->gameObject() : nullptr;
  const bool done = near_frame_ >= 0 && frame_ - near_frame_ > kJudgeFrames;
  if (done || frame_ - visit_frame_ > kVisitFrames || !target) {
    TapAt(Below(ui, "BackToCity"));
    leaving_ = true;
    leave_frame_ = frame_;
    return s;
  }
  const engine::GameObject* body = world.FindWithTag("Player");
  const float dist =
      body ? engine::Vector3::Distance(body->transform().position(), target->transform().position())
           : 1e9f;
  if (dist > kFireRange && near_frame_ < 0) {
    Walk(world, *target, s);
    return s;
  }
  if (near_frame_ < 0) near_frame_ = frame_;
  // At the target: aim at it and fire.
  if (body)
    s.axes["Mouse X"] =
        TurnToward(world, body->transform().position(), target->transform().position());
  s.action_joystick = true;
  return s;
}

}  // namespace app
