// The autopilot's story play: the mission panels it taps through, and the open mission it plays
// on foot.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/autopilot.h"
#include "app/hud_lookup.h"
#include "app/ui_bridge.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/camera.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/ui/ui.h"
#include "game/health/generic_health_system.h"
#include "game/health/ragdoll_helper.h"
#include "game/missions/ambush_triggers.h"
#include "game/missions/car_objectives.h"
#include "game/missions/generic_dialogues.h"
#include "game/missions/mission_generic_system.h"
#include "game/missions/mission_guide.h"
#include "game/missions/mission_timers.h"
#include "game/player/player_tps_controller.h"
#include "game/population/enemy_subscribe.h"
#include "game/progress/save_playerpref.h"
#include "game/traffic/main_car_ai_script.h"
#include "game/ui/ui_manager.h"

namespace app {

namespace {
constexpr float kLookTurn = 1.5f;     // degrees per frame per unit of "Mouse X" (the rig's)
constexpr int kPanelGap = 20;         // frames a hand takes to tap a panel that came up
constexpr int kGuideGiveUp = 60 * 8;  // a guide still typing after this is tapped anyway
constexpr int kReplanFrames = 60;     // the route is planned again once a second
constexpr float kCornerReach = 1.2f;  // a route corner this near counts as passed
constexpr float kShootRange = 28.0f;  // inside the pistol's 35 m
constexpr float kFistReach = 1.2f;
constexpr float kKeepAway = 6.0f;        // metres kept from an enemy fought with a gun
constexpr int kStuckFrames = 120;        // 2 s without a metre of progress: a sidestep and a hop
constexpr int kGoalPatience = 60 * 15;   // standing at a goal that opens nothing this long
constexpr int kPassFrames = 60 * 4;      // a place stood on this long with others open is passed
constexpr float kFightNear = 30.0f;      // metres: a mission person this close is fought, not left
constexpr int kRestFrames = 60 * 90;     // the mission waits this long before another try
constexpr float kCarReach = 600.0f;      // metres walked to a car a car objective needs
constexpr float kLotMargin = 2.0f;       // a car this near a parking zone counts as placed there
constexpr float kDriveToStage = 150.0f;  // metres: a stage this far off is driven to
constexpr int kDriveCheckFrames = 60;    // a drive falling due is looked at once a second
constexpr float kThreatRange = 25.0f;    // a gun this near aimed at the player is answered
constexpr int kPeopleFrames = 30;        // the city's people are looked up twice a second

Player_Tps_Controller* ThePlayer() {
  return Player_Tps_Controller::tps_controller.get();
}

float Bearing(const engine::Vector3& d) {
  return std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg;
}

bool Shown(const engine::GameObject* go) {
  return go && go->activeInHierarchy();
}

bool Dead(const engine::GameObject& go) {
  if (auto* health = go.GetComponent<Generic_Health_System>())
    if (health->health <= 0) return true;
  if (auto* ragdoll = go.GetComponent<RagdollHelper>())
    if (ragdoll->ragdolled()) return true;
  return false;
}

// The first live button under `panel` whose binding calls `op` (any button when `op` is empty).
engine::Button* ButtonUnder(engine::GameObject& panel, std::string_view op = {}) {
  for (engine::Button* b : panel.GetComponentsInChildren<engine::Button>()) {
    if (!b->isActiveAndEnabled() || !b->interactable()) continue;
    if (op.empty()) return b;
    for (const engine::UIBinding& binding : b->onClick.bindings)
      if (binding.op == op) return b;
  }
  return nullptr;
}

engine::Vector3 AimPoint(engine::GameObject& go) {
  if (auto* c = go.GetComponent<engine::Collider>()) return c->bounds().center;
  return go.transform().position() + engine::Vector3::up() * 1.2f;
}

int Walls() {
  return engine::LayerMask::GetMask({"Buildings", "Vehicles"});
}

constexpr int kPartsFrames = 600;  // the scene's mission parts are looked up every 10 s

template <class T>
std::vector<engine::Ref<engine::Behaviour>> All(engine::World& world) {
  std::vector<engine::Ref<engine::Behaviour>> out;
  for (T* c : world.FindObjectsOfType<T>(true)) out.emplace_back(c);
  return out;
}

bool JobCar(const main_car_ai_script& car) {
  return car.car_Trigger && car.car_Trigger->tag() != "car_sit_trigger";
}

bool ClockRunning(engine::GameObject& group) {
  for (MissionClock* clock : group.GetComponentsInChildren<MissionClock>())
    if (clock->isActiveAndEnabled()) return true;
  return false;
}

// The person's fight is with the player (on foot, seated or as the ball).
bool AfterThePlayer(const EnemySubscribe& person) {
  const Player_Tps_Controller* player = ThePlayer();
  const engine::Transform* target = person.target.get();
  if (!player || !target) return false;
  if (player->robot_football && target == &player->robot_football->transform()) return true;
  for (const engine::Transform* t = target; t; t = t->parent())
    if (&t->gameObject() == &player->gameObject()) return true;
  return false;
}

template <class T>
T* As(const engine::Ref<engine::Behaviour>& b) {
  return dynamic_cast<T*>(b.get());
}
}  // namespace

void Autopilot::FindMissionParts(engine::World& world) {
  if (mission_.parts_world == &world && mission_.chain &&
      frame_ - mission_.parts_frame < kPartsFrames)
    return;
  mission_.parts_world = &world;
  mission_.parts_frame = frame_;
  mission_.chain = world.FindObjectOfType<Mission_Generic_System>(true);
  mission_.guides = All<Mission_Guide_panel>(world);
  mission_.points = All<Generic_Dialogues>(world);
  mission_.gates = All<GateOpen>(world);
  mission_.clocks = All<MissionClock>(world);
}

bool Autopilot::TapMissionPanels(engine::World& world) {
  // What stands in the way, in the order a player meets it.
  FindMissionParts(world);
  engine::Button* tap = nullptr;
  bool ready = true;
  if (auto* system = As<Mission_Generic_System>(mission_.chain)) {
    if (Shown(system->mission_pass_panel.get())) tap = ButtonUnder(*system->mission_pass_panel);
  }
  if (!tap)
    for (const auto& ref : mission_.guides) {
      auto* guide = As<Mission_Guide_panel>(ref);
      if (!guide || !Shown(&guide->gameObject())) continue;
      tap = ButtonUnder(guide->gameObject());
      ready = guide->typed() ||
              (mission_.panel_frame >= 0 && frame_ - mission_.panel_frame > kGuideGiveUp);
      break;
    }
  if (!tap)
    for (const auto& ref : mission_.points) {
      auto* point = As<Generic_Dialogues>(ref);
      if (!point || !point->talking()) continue;
      if (Shown(point->btn.get())) tap = ButtonUnder(*point->btn);
      ready = tap != nullptr;
      if (!tap) return true;  // a line is being typed: hands off the sticks
      break;
    }
  if (!tap)
    for (const auto& ref : mission_.gates)
      if (auto* gate = As<GateOpen>(ref); gate && Shown(gate->GuidePanel.get()))
        tap = ButtonUnder(*gate->GuidePanel, "ExitPanel");
  if (!tap)
    for (const auto& ref : mission_.clocks) {
      auto* clock = As<MissionClock>(ref);
      if (!clock || !Shown(clock->YouLose.get())) continue;
      const bool rich =
          Save_Playerpref::Get_Save_int(Enum_save_var::score) > MissionClock::kExtraPrice;
      // A side job's clock run out is given up: the job is over.
      if (dynamic_cast<TRScript*>(clock)) tap = ButtonUnder(*clock->YouLose, "cancelMission");
      if (!tap) tap = ButtonUnder(*clock->YouLose, rich ? "MoreTimewithMoney" : "MoreTimeWithAd");
      if (!tap) tap = ButtonUnder(*clock->YouLose);
      break;
    }
  if (!tap) {
    mission_.panel_frame = -1;
    return false;
  }
  if (mission_.panel_frame < 0) mission_.panel_frame = frame_;
  if (ready && frame_ - mission_.panel_frame >= kPanelGap) {
    UiBridge::Click(*tap);
    mission_.panel_frame = -1;
  }
  return true;
}

bool Autopilot::MissionFightNear(engine::World& world, const Missions& open) const {
  engine::GameObject* group = open.current_misssion_gameobject.get();
  engine::GameObject* me = world.FindWithTag("Player");
  if (!group || !me) return false;
  const engine::Vector3 at = me->transform().position();
  for (EnemySubscribe* person : group->GetComponentsInChildren<EnemySubscribe>()) {
    const engine::GameObject& go = person->gameObject();
    if (!person->mission_enemy || !go.activeInHierarchy() || Dead(go)) continue;
    if (AfterThePlayer(*person) || (go.transform().position() - at).magnitude() < kFightNear)
      return true;
  }
  return false;
}

bool Autopilot::OnStoryMission(engine::World& world) {
  FindMissionParts(world);
  auto* system = As<Mission_Generic_System>(mission_.chain);
  Missions* open = system ? system->OpenMission() : nullptr;
  return open && Shown(open->current_misssion_gameobject.get());
}

std::optional<InputState> Autopilot::PlayMissions(engine::World& world) {
  std::optional<InputState> s = MissionInput(world);
  if (s) {
    // The manoeuvre before it is over: the next one is picked when the mission lets go.
    if (!ErrandUnderway(world)) {
      move_ = Move::Mission;
      frames_left_ = 0;
    }
    ++frame_;
    ++frames_in_[static_cast<int>(Move::Mission)];
  }
  return s;
}

std::optional<InputState> Autopilot::MissionInput(engine::World& world) {
  if (TapMissionPanels(world)) return InputState{};
  // A break, free play, or an errand under way (the market, or a drive the mission began).
  if (slot_ != Slot::Mission || ErrandUnderway(world)) return std::nullopt;
  // Whatever a car objective asked of the driving hand ended with its drive. Job cars are left
  // alone: boarding one takes the HUD's `MN`, which the story's ambushes wait for.
  driving_.ClearGoal();
  driving_.Want(nullptr);
  driving_.avoid = JobCar;
  driving_.reach = DrivingHand::kDefaultReach;
  if (WantsShop(world)) {
    frames_left_ = 0;  // the next manoeuvre picked is the shop
    return std::nullopt;
  }
  if (QueueMissionHealth(world)) return std::nullopt;  // the market's taps play first
  auto* system = As<Mission_Generic_System>(mission_.chain);
  Missions* open = system ? system->OpenMission() : nullptr;
  engine::GameObject* group = open ? open->current_misssion_gameobject.get() : nullptr;
  if (!Shown(group)) return std::nullopt;
  engine::GameObject* me = world.FindWithTag("Player");
  if (!me) return std::nullopt;
  const engine::Vector3 at = me->transform().position();

  // Somebody shooting at the player near by (police a fight drew, a soldier) is answered first:
  // walking on with a gun at the back costs more than the fight. Else the mission's people still
  // standing, the nearest of them.
  engine::GameObject* enemy = Threat(world, at);
  float enemy_d = enemy ? 0.0f : 1e9f;
  if (!enemy)
    for (EnemySubscribe* person : group->GetComponentsInChildren<EnemySubscribe>()) {
      engine::GameObject& go = person->gameObject();
      // A run-over target is the car's to deal with.
      if (!person->mission_enemy || !go.activeInHierarchy() || Dead(go) ||
          go.GetComponent<Accident>())
        continue;
      const float d = (go.transform().position() - at).magnitude();
      if (d < enemy_d) {
        enemy_d = d;
        enemy = &go;
      }
    }
  // Else the guide destination: the nearest live marker of a place (not of a person), one stood
  // on already that opened nothing (a pickup on the way) last.
  engine::Vector3 goal;
  bool have_goal = false;
  uint64_t goal_id = 0;
  int goals = 0;  // live places not yet passed
  if (!enemy) {
    float best = 1e9f;
    for (engine::MinimapMarker* m : group->GetComponentsInChildren<engine::MinimapMarker>()) {
      if (!m->isActiveAndEnabled() || !m->shown || m->GetComponent<EnemySubscribe>()) continue;
      const uint64_t id = m->gameObject().id();
      const bool passed =
          std::find(mission_.passed.begin(), mission_.passed.end(), id) != mission_.passed.end();
      goals += passed ? 0 : 1;
      const engine::Vector3 p = m->transform().position();
      const float d = (p - at).magnitude() + (passed ? 1e6f : 0.0f);
      if (d < best) {
        best = d;
        goal = p;
        goal_id = id;
        have_goal = true;
      }
    }
  }
  if (!enemy && !have_goal) return std::nullopt;

  if (!enemy && StartCarObjective(world, *group)) return std::nullopt;  // the drive plays it
  // A drive falling due goes toward the stage (or the mission's man to find) when it lies a few
  // blocks off; never while the mission's clock runs, and never a drive of its own.
  const engine::Vector3 stage = enemy ? enemy->transform().position() : goal;
  if (frame_ % kDriveCheckFrames == 0 && (stage - at).magnitude() > kDriveToStage &&
      !ClockRunning(*group)) {
    driving_.SetGoal(stage);
    if (driving_.Due(world, frame_)) {
      move_ = Move::Drive;
      frames_left_ = 1 << 30;  // ends when the hand has left the car
      driving_.Begin(frame_);
      return std::nullopt;
    }
    driving_.ClearGoal();
  }

  InputState s;
  if (enemy) {
    mission_.arrived_frame = -1;
    if (QueueMissionAmmo(world)) return std::nullopt;  // the market's taps play first
    FightMissionEnemy(world, *enemy, s);
    return s;
  }
  // A place reached that opens nothing is passed by for the next one; the last one left (cars
  // wanted, say) is left for a while.
  engine::Vector3 flat = goal - at;
  flat.y = 0.0f;
  if (flat.magnitude() < 2.0f) {
    if (mission_.arrived_frame < 0 || mission_.arrived_id != goal_id) {
      mission_.arrived_frame = frame_;
      mission_.arrived_id = goal_id;
      mission_.kicked = false;
    }
    const int waited = frame_ - mission_.arrived_frame;
    // A stage that waits for the player to be free (an ambush) stays shut while `MN` is false,
    // as a lost fight leaves it; the pause menu's resume frees the player again, once.
    if (!UI_Manager::MN && !mission_.kicked && waited > 120 &&
        Shown(HudObject(world, "Gameplay/Pause"))) {
      for (const char* path : {"Gameplay/Pause", "PausePanel/Resume"})
        taps_.push_back([path](engine::World& w) {
          if (engine::GameObject* b = HudObject(w, path); Shown(b)) UiBridge::Click(*b);
        });
      mission_.kicked = true;
      return std::nullopt;
    }
    if (waited > kPassFrames && goals > 1) {
      mission_.passed.push_back(goal_id);
      mission_.arrived_frame = -1;
    } else if (waited > kGoalPatience) {
      mission_.resting = open->mission_name;
      mission_.rest_until = frame_ + kRestFrames;
      mission_.arrived_frame = -1;
      return std::nullopt;
    }
  } else {
    mission_.arrived_frame = -1;
  }
  GoTo(world, goal, s);
  return s;
}

engine::GameObject* Autopilot::Threat(engine::World& world, const engine::Vector3& at) {
  const Player_Tps_Controller* player = ThePlayer();
  if (!player || player->gun_name_selected.empty() ||
      player->bullets_in_clip + player->total_bullets_selected <= 0)
    return nullptr;  // bare hands do not answer a gun
  if (frame_ - mission_.people_frame >= kPeopleFrames) {
    mission_.people_frame = frame_;
    mission_.people.clear();
    for (EnemySubscribe* person : world.FindObjectsOfType<EnemySubscribe>())
      mission_.people.emplace_back(person);
  }
  engine::GameObject* best = nullptr;
  float best_d = kThreatRange;
  for (const engine::Ref<EnemySubscribe>& ref : mission_.people) {
    EnemySubscribe* person = ref.get();
    if (!person || !person->isActiveAndEnabled() || Dead(person->gameObject()) ||
        person->ai_behaviour_action != AI_Behaviour_Actions::Melee_Fight_and_shooting ||
        !(person->can_shoot_short_guns || person->can_shoot_big_guns) || !AfterThePlayer(*person))
      continue;
    const float d = (person->transform().position() - at).magnitude();
    if (d < best_d) {
      best_d = d;
      best = &person->gameObject();
    }
  }
  return best;
}

bool Autopilot::StartCarObjective(engine::World& world, engine::GameObject& group) {
  // Cars to leave in a zone: the nearest car standing outside it is driven in, one by one.
  for (auto* zone : group.GetComponentsInChildren<Car_Trigger_stay_mission_based>()) {
    const engine::Collider* box = zone->GetComponent<engine::Collider>();
    if (!zone->isActiveAndEnabled() || !box) continue;
    engine::Bounds placed = box->bounds();
    placed.extents = placed.extents + engine::Vector3::one() * kLotMargin;
    driving_.avoid = [placed](const main_car_ai_script& car) {
      return JobCar(car) || placed.Contains(car.transform().position());
    };
    engine::Vector3 centre = box->bounds().center;
    centre.y = 0.0f;
    driving_.SetGoal(centre);
    return BeginCarObjective(world);
  }
  // Arrival by car: the mission's own car, once it stands in the city, taken to the trigger.
  Car_Trigger_Mission_based* arrival = nullptr;
  for (auto* t : group.GetComponentsInChildren<Car_Trigger_Mission_based>())
    if (t->isActiveAndEnabled()) arrival = t;
  main_car_ai_script* own = nullptr;
  for (auto* car : group.GetComponentsInChildren<main_car_ai_script>())
    if (car->explode_once && !car->check_player) own = car;
  if (!arrival || !own) return false;
  driving_.Want(own);
  driving_.avoid = [own](const main_car_ai_script& car) { return &car != own; };
  driving_.SetGoal(arrival->transform().position());
  return BeginCarObjective(world);
}

bool Autopilot::BeginCarObjective(engine::World& world) {
  driving_.reach = kCarReach;
  if (!driving_.Due(world, frame_, true)) return false;
  move_ = Move::Drive;
  frames_left_ = 1 << 30;  // ends when the hand has left the car
  driving_.Begin(frame_);
  return true;
}

void Autopilot::GoTo(engine::World& world, const engine::Vector3& goal, InputState& s) {
  engine::GameObject* me = world.FindWithTag("Player");
  engine::Camera* cam = engine::Camera::main(world);
  if (!me || !cam) return;
  const engine::Vector3 at = me->transform().position();
  if (frame_ - mission_.planned_frame >= kReplanFrames ||
      (goal - mission_.goal).magnitude() > 2.0f) {
    mission_.goal = goal;
    mission_.planned_frame = frame_;
    engine::NavMeshPath path = engine::NavMesh::CalculatePath(world, at, goal);
    mission_.corners = path.corners;
    if (mission_.corners.empty()) mission_.corners = {goal};
    if ((mission_.corners.back() - goal).magnitude() > 1.0f) mission_.corners.push_back(goal);
    mission_.next_corner = mission_.corners.size() > 1 ? 1 : 0;  // the first is where it stands
  }
  // The next corner not yet reached.
  auto flat_distance = [&at](const engine::Vector3& c) {
    engine::Vector3 d = c - at;
    d.y = 0.0f;
    return d.magnitude();
  };
  while (mission_.next_corner + 1 < mission_.corners.size() &&
         flat_distance(mission_.corners[mission_.next_corner]) < kCornerReach)
    ++mission_.next_corner;
  const engine::Vector3 next = mission_.corners[mission_.next_corner];
  // Progress, or a sidestep and a hop out of whatever holds the player.
  if ((at - mission_.stuck_at).magnitude() > 1.0f) {
    mission_.stuck_at = at;
    mission_.stuck_frame = frame_;
  } else if (frame_ - mission_.stuck_frame > kStuckFrames) {
    mission_.dodge_frames = 45;
    mission_.dodge = random_.Range(0, 2) == 0 ? -1.0f : 1.0f;
    mission_.stuck_frame = frame_;
    mission_.planned_frame = -100000;
  }
  engine::Vector3 to = next - at;
  to.y = 0.0f;
  const float yaw = cam->transform().eulerAngles().y;
  const float off = engine::Mathf::DeltaAngle(yaw, Bearing(to));
  // The look joystick turns the camera and the move follows it; a sharp turn is made on the
  // spot.
  s.axes["Vertical"] = std::fabs(off) < 60.0f ? 1.0f : 0.2f;
  s.axes["Mouse X"] = engine::Mathf::Clamp(off / (kLookTurn * 4.0f), -1.0f, 1.0f);
  s.move_joystick = true;
  s.buttons["Run"] = to.magnitude() > 4.0f;
  if (mission_.dodge_frames > 0) {
    --mission_.dodge_frames;
    s.axes["Horizontal"] = mission_.dodge;
    s.axes["Vertical"] = 0.3f;
    s.buttons["Jump"] = mission_.dodge_frames == 30;
  }
  mission_.firing = false;
}

void Autopilot::FightMissionEnemy(engine::World& world, engine::GameObject& enemy, InputState& s) {
  engine::GameObject* me = world.FindWithTag("Player");
  engine::Camera* cam = engine::Camera::main(world);
  Player_Tps_Controller* player = ThePlayer();
  if (!me || !cam || !player) return;
  const engine::Vector3 at = me->transform().position();
  const engine::Vector3 there = enemy.transform().position();
  const float d = (there - at).magnitude();
  const bool armed = !player->gun_name_selected.empty() &&
                     player->bullets_in_clip + player->total_bullets_selected > 0;
  if (armed) {
    const engine::Vector3 eye = cam->transform().position();
    const engine::Vector3 aim = AimPoint(enemy);
    const engine::Vector3 los = aim - eye;
    bool clear = true;
    if (auto wall = engine::Physics::Raycast(world, eye, los, los.magnitude(), Walls(),
                                             engine::QueryTriggerInteraction::Ignore))
      clear = wall->distance > los.magnitude() - 0.5f;
    if (d < kShootRange && clear) {
      float off = 180.0f;
      AimAt(world, aim, s, off);
      if (off < 4.0f) mission_.firing = true;
      if (off > 15.0f) mission_.firing = false;
      s.action_joystick = mission_.firing;
      // Fists and shotguns win up close: back away, still facing it, out of their reach.
      if (d < kKeepAway && off < 60.0f) {
        s.axes["Vertical"] = -1.0f;
        s.move_joystick = true;
        s.buttons["Run"] = d < kKeepAway * 0.5f;
      }
      return;
    }
    GoTo(world, there, s);
    return;
  }
  // Bare hands: up to fist's reach, facing the enemy, the look joystick held for the blows.
  if (d > kFistReach) {
    GoTo(world, there, s);
    if (d < 4.0f) s.buttons["Run"] = false;
    return;
  }
  engine::Vector3 to = there - at;
  to.y = 0.0f;
  const float yaw = cam->transform().eulerAngles().y;
  s.axes["Mouse X"] = engine::Mathf::Clamp(
      engine::Mathf::DeltaAngle(yaw, Bearing(to)) / (kLookTurn * 4.0f), -1.0f, 1.0f);
  s.action_joystick = true;
}

}  // namespace app
