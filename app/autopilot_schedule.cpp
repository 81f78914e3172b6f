// The autopilot's schedule over a run: which of the story chain and the errands (the story level,
// the training level, side jobs, the gallery, the quiz, tic-tac-toe, the wheel, free drives and
// walks for money) gets the time.
#include "app/autopilot.h"
#include "app/hud_lookup.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "game/missions/mission_generic_system.h"
#include "game/player/player_tps_controller.h"

namespace app {

namespace {
// A break with no errand to go to ends after this; one whose errand has begun lasts until the
// errand is over, and at least this long (a trip's scene change takes a few frames to begin).
constexpr int kBreakWindow = 60 * 3;
constexpr int kErrandGrace = 60 * 2;
// The first missions of a run go one after the other; after them each mission waits a while
// after its break, and the errands come on their own clocks meanwhile.
constexpr int kMissionsInARow = 3;
constexpr int kRestBetween = 60 * 150;
// Two deaths this close together mean the fight there is lost for now (the police keep coming):
// the mission waits a while and the errands take the player elsewhere.
constexpr int kDeathsClose = 60 * 60;
constexpr int kRetreat = 60 * 120;

bool Shown(const engine::GameObject* go) {
  return go && go->activeInHierarchy();
}

bool InCity(engine::World& world) {
  return world.scenes().GetActiveScene().name == "GamePlay";
}
}  // namespace

void Autopilot::UpdateSlot(engine::World& world) {
  const Player_Tps_Controller* player = Player_Tps_Controller::tps_controller.get();
  const bool dead = player && player->player_health <= 0.0f;
  if (dead && !was_dead_) {
    if (frame_ - last_death_frame_ < kDeathsClose) retreat_until_ = frame_ + kRetreat;
    last_death_frame_ = frame_;
  }
  was_dead_ = dead;
  Missions* open = nullptr;
  if (play_missions && !keep_to && InCity(world)) {
    FindMissionParts(world);
    auto* system = dynamic_cast<Mission_Generic_System*>(mission_.chain.get());
    open = system ? system->OpenMission() : nullptr;
    if (open && !Shown(open->current_misssion_gameobject.get())) open = nullptr;
  }
  if (open && mission_.playing != open->mission_name) {
    // A mission newly open after one cleared in this run: the break comes first.
    if (!mission_.playing.empty()) {
      in_break_ = true;
      break_used_ = false;
      break_trip_ = Trip::None;
      break_until_ = frame_ + kBreakWindow;
      if (++missions_cleared_ >= kMissionsInARow) {
        mission_.resting = open->mission_name;
        mission_.rest_until = frame_ + kBreakWindow + kRestBetween;
      }
    }
    mission_.playing = open->mission_name;
    mission_.passed.clear();
  }
  if (in_break_) {
    const bool over = break_used_
                          ? frame_ - break_errand_frame_ > kErrandGrace && !ErrandUnderway(world)
                          : frame_ >= break_until_;
    if (over) in_break_ = false;
  }
  if (!open)
    slot_ = in_break_ ? Slot::Break : Slot::Free;
  else if (in_break_)
    slot_ = Slot::Break;
  else if (frame_ < retreat_until_)
    slot_ = Slot::Free;
  else if (mission_.resting == open->mission_name && frame_ < mission_.rest_until &&
           !MissionFightNear(world, *open))
    slot_ = Slot::Free;
  else
    slot_ = Slot::Mission;
  // The scene trips wait for their turn.
  story_.may_leave = slot_ == Slot::Free || (slot_ == Slot::Break && break_trip_ == Trip::Story);
  tutorial_.hold_training =
      !(slot_ == Slot::Free || (slot_ == Slot::Break && break_trip_ == Trip::Training));
}

bool Autopilot::ErrandUnderway(engine::World& world) const {
  if (!taps_.empty() || story_.away() || tutorial_.training() || !InCity(world)) return true;
  switch (move_) {
    case Move::Shop:
    case Move::Pause:
    case Move::Quiz:
    case Move::TicTacToe:
    case Move::Drive:
    case Move::Collect:
    case Move::Gallery:
    case Move::Wheel:
    case Move::Job:
      return frames_left_ > 0;
    default:
      return false;
  }
}

void Autopilot::StartedErrand() {
  ++errands_[static_cast<int>(move_)];
  if (slot_ != Slot::Break) return;
  break_used_ = true;
  break_errand_frame_ = frame_;
}

bool Autopilot::BeginGallery(engine::World& world) {
  move_ = Move::Gallery;
  frames_left_ = 1 << 30;  // ends when the hand has left the range
  QueueAmmo(world);
  QueueArm(world);
  gallery_.Begin(frame_);
  StartedErrand();
  return true;
}

bool Autopilot::PickBreakErrand(engine::World& world) {
  auto trip = [this](Trip t) {
    break_trip_ = t;
    move_ = Move::Stand;  // the trip's hand takes the frames from here
    frames_left_ = kErrandGrace;
    StartedErrand();
    return true;
  };
  auto begin = [this](Move m) {
    move_ = m;
    frames_left_ = 1 << 30;  // ends when the hand is done
    StartedErrand();
    return true;
  };
  // The errands the run has not had yet, the short ones first.
  if (errands_[static_cast<int>(Move::Quiz)] == 0) {
    quiz_.next_frame = std::min(quiz_.next_frame, frame_);
    if (WantsQuiz(world)) {
      StartedErrand();
      return true;
    }
  }
  // Then side jobs until two kinds are paid: a job takes minutes and the breaks are few.
  if (jobs_.paid_kinds() < 2 && jobs_.Due(world, frame_, true)) {
    jobs_.Begin(frame_);
    return begin(Move::Job);
  }
  if (errands_[static_cast<int>(Move::TicTacToe)] == 0 && tictactoe_.Reachable(world)) {
    tictactoe_.Begin(frame_);
    return begin(Move::TicTacToe);
  }
  if (errands_[static_cast<int>(Move::Wheel)] == 0 && wheel_.Reachable(world)) {
    wheel_.Begin(frame_);
    return begin(Move::Wheel);
  }
  if (tutorial_.training_visits() == 0 && tutorial_.CanTrain(world)) {
    tutorial_.TrainNow();
    return trip(Trip::Training);
  }
  if (!story_.story_done() && !story_.away() && world.time.unscaledTime >= story_.trip_seconds &&
      Shown(HudObject(world, "Gameplay/Menu")))
    return trip(Trip::Story);
  if (errands_[static_cast<int>(Move::Job)] == 0 && jobs_.Due(world, frame_, true)) {
    jobs_.Begin(frame_);
    return begin(Move::Job);
  }
  if (errands_[static_cast<int>(Move::Gallery)] == 0 && gallery_.Reachable(world))
    return BeginGallery(world);
  // Then side jobs, break after break.
  if (jobs_.Due(world, frame_, true)) {
    jobs_.Begin(frame_);
    return begin(Move::Job);
  }
  return false;
}

}  // namespace app
