#pragma once
// The autopilot: an input source that plays through the same axes, buttons and joystick flags a
// player has. It strings together short manoeuvres (walk, look around, run, strafe, aim and shoot,
// jump, stand) picked by its own generator from the seed, so a seed gives the same run.
//
// Given the World (Next(world)), it also walks the streets: it keeps to a compass heading along
// the street grid by turning the look joystick, picks a free heading when a building blocks the
// way or the player has not got anywhere for a while (a car or a prop in the way it steps round,
// keeping its heading), and turns back before the edge of the
// city. With the World it also shops, hunts and brawls: it taps the HUD's buttons to buy and
// equip the pistol and to pick combo 1, turns the look joystick onto the nearest person or
// gallery target in sight and holds the action joystick, and walks up to people to fight them.
// Now and then it stops to play tic-tac-toe on the HUD's screen (TicTacToeHand).
// Through the HUD's Fly, Ball and Rope buttons it flies along the streets, rolls as the robot
// ball (toward a prop zone when one is near, now and then charging a dash) and swings on the
// rope onto a wall it faces, climbs a little and pushes off.
// Now and then it opens the pause menu and resumes, or leaves for the main menu; started before
// the city, or back in the menu, it taps its way through the main menu into it (MenuHand).
// Now and then it takes a car standing near, drives it along a lane and gets out (DrivingHand).
// Now and then it walks to money or a collectable, and it buys outfits and combos (MoneyHand).
// Now and then it plays a round at the shooting gallery to the end of its clock (GalleryHand) and
// spins the prize wheel when it can pay (WheelHand).
// On a fresh install it plays the city's tutorial through first, and now and then it visits the
// training level (TutorialHand).
// Whenever a mission panel stands in the way (a guide, a dialogue line, the pass panel, a gate,
// a timer's lose panel) it taps through it; with `play_missions` it plays the story chain
// (autopilot_missions.cpp).
// Without the World it plays the manoeuvres blind.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/autopilot_driving.h"
#include "app/autopilot_gallery.h"
#include "app/autopilot_jobs.h"
#include "app/autopilot_menu.h"
#include "app/autopilot_money.h"
#include "app/autopilot_story.h"
#include "app/autopilot_tictactoe.h"
#include "app/autopilot_tutorial.h"
#include "app/input_bridge.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/random.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine
class EnemySubscribe;
struct Missions;

namespace app {

class Autopilot {
 public:
  explicit Autopilot(uint32_t seed);
  // The input for the next frame of 1/60 s.
  InputState Next();
  // The same, steering the player through the streets of `world`.
  InputState Next(engine::World& world);

  enum class Move {
    Stand,
    Walk,
    Run,
    Strafe,
    LookAround,
    AimAndShoot,
    Jump,
    Shop,
    Hunt,
    Brawl,
    Quiz,
    TicTacToe,
    Fly,
    Ball,
    Rope,
    Pause,
    Drive,
    Story,
    Collect,
    Gallery,
    Wheel,
    Job,
    Mission,
  };
  static constexpr int kMoves = static_cast<int>(Move::Mission) + 1;  // Mission is the last
  static const char* Name(Move move);
  Move current() const { return move_; }
  DrivingHand& driving() { return driving_; }
  // Frames spent in each manoeuvre so far, by Move.
  const std::array<int64_t, kMoves>& frames_in() const { return frames_in_; }
  const StoryHand& story() const { return story_; }
  StoryHand& story() { return story_; }
  // The compass heading it is walking, degrees (0 north, 90 east).
  float heading() const { return heading_; }
  // How far from the centre it turns back, metres (the city's streets end near 240).
  float bounds = 220.0f;
  // How far it looks for people and gallery targets to shoot, metres.
  float hunt_range = 30.0f;
  // The gun it shops for.
  std::string gun = "Pistol";
  // Plays only this manoeuvre (shopping still comes first when due), to watch one at work.
  std::optional<Move> keep_to;
  // Plays the open story mission: goes to its guide destination (the nearest live minimap
  // marker of the mission's objects) along the navigation mesh, fights the mission's people it
  // meets, and leaves a mission it cannot finish on foot for a while.
  bool play_missions = false;

  // What the run gives its time to now. A story mission begun is played to its end (Mission):
  // no errand starts then but a market visit for the gun or its bullets. The break after a
  // mission cleared goes to one errand, the first not yet done in the run, else a side job
  // (Break). With no mission to play (none open, or one left to rest), errands come as they
  // fall due (Free).
  enum class Slot { Free, Mission, Break };
  Slot slot() const { return slot_; }

  // What counts as something to shoot at: a person (tag holding "Enemy") or a gallery target.
  static bool IsPerson(const engine::GameObject& go);
  static bool IsGalleryTarget(const engine::GameObject& go);

 private:
  InputState Play(engine::World* world);
  void Pick(engine::World* world);
  bool Moving() const;
  void Steer(engine::World& world, InputState& s);
  bool Blocked(engine::World& world, const engine::Vector3& from, float heading, float reach) const;
  void ChooseHeading(engine::World& world, const engine::Vector3& from, bool avoid_current);
  bool PlanDetour(engine::World& world, const engine::Vector3& from);
  bool Detouring(engine::World& world, const engine::Vector3& at, InputState& s);

  // The schedule (autopilot_schedule.cpp): the slot for this frame, and in a break the errand
  // it goes to.
  void UpdateSlot(engine::World& world);
  // A mission person of the open mission is after the player or within reach of a fight.
  bool MissionFightNear(engine::World& world, const Missions& open) const;
  bool ErrandUnderway(engine::World& world) const;
  bool MayStartErrand() const {
    return slot_ == Slot::Free || (slot_ == Slot::Break && !break_used_);
  }
  void StartedErrand();
  bool PickBreakErrand(engine::World& world);
  bool BeginGallery(engine::World& world);
  Slot slot_ = Slot::Free;
  bool in_break_ = false;
  int missions_cleared_ = 0;  // missions cleared in this run, as the chain moved on
  bool was_dead_ = false;
  int last_death_frame_ = -(1 << 30);
  int retreat_until_ = -1;   // the open mission is left alone until then
  bool break_used_ = false;  // the break's errand has begun
  int break_until_ = -1;     // a break with no errand begun ends then
  int break_errand_frame_ = -100000;
  enum class Trip { None, Story, Training };
  Trip break_trip_ = Trip::None;       // a break that goes to the story level or the training level
  std::array<int, kMoves> errands_{};  // errands begun in the run, by Move

  // The revive offer's advert; behind the lose panel, its revives in turn.
  void TakeReviveOffer(engine::World& world);
  int lose_taps_ = 0;
  double lose_tap_time_ = -1e9;
  int stamina_taps_ = 0;
  double stamina_tap_time_ = -1e9;
  bool WantsShop(engine::World& world);
  // Now and then it pauses: takes the pause panel's bonus, opens and closes the settings and
  // resumes; every third visit it leaves for the main menu instead, which brings it back.
  bool WantsPause(engine::World& world);
  bool WantsTicTacToe(engine::World& world);
  bool WantsDrive(engine::World& world);
  bool WantsGallery(engine::World& world);
  // A story mission's objects are out (autopilot_missions.cpp).
  bool OnStoryMission(engine::World& world);
  bool WantsWheel(engine::World& world);
  void PlayGallery(engine::World& world, InputState& s);
  void QueueShop();
  void QueueArm(engine::World& world);
  // Bullets for the range: a few of the gun's packs from the market, as money allows.
  void QueueAmmo(engine::World& world);
  // A fight ahead with the stock of the gun in hand running low: the market's bullets, while the
  // money lasts. False when nothing was queued.
  bool QueueMissionAmmo(engine::World& world);
  // Low on health in a mission: the market's health upgrade, which fills the bar, while the
  // money lasts. False when nothing was queued.
  bool QueueMissionHealth(engine::World& world);
  int last_health_frame_ = -100000;
  void QueueCombo1();
  bool RunTaps(engine::World& world);
  void Hunt(engine::World& world, InputState& s);
  void Brawl(engine::World& world, InputState& s);
  engine::GameObject* FindTarget(engine::World& world, float range, bool people_only);
  void AimAt(engine::World& world, const engine::Vector3& point, InputState& s, float& off) const;
  void SeekMoney(engine::World& world, const engine::Vector3& at);
  void QueueLeave(engine::World& world);
  void Fly(engine::World& world, InputState& s);
  void Ball(engine::World& world, InputState& s);
  void Rope(engine::World& world, InputState& s);
  void SeekProps(engine::World& world, const engine::Vector3& at);
  void PickRopeWall(engine::World& world);

  // The quiz (autopilot_quiz.cpp): now and then it opens the quiz from the HUD, picks a category,
  // answers at random through the answer buttons, takes what the end panels offer and leaves.
  bool WantsQuiz(engine::World& world);
  void PlayQuiz(engine::World& world);
  struct QuizVisit {
    int next_frame = 0;     // when the next visit is due
    int wait = 0;           // frames before the next tap, as a hand would take
    int answers_left = 0;   // answers still to give in this visit
    int started = 0;        // the frame the visit began
    bool opened = false;    // the quiz button has been pressed
    engine::Random random;  // its own, so a visit leaves the streets' choices as they were
  } quiz_;

  // The story chain (autopilot_missions.cpp). PlayMissions gives the frame's input while a
  // mission is played; TapMissionPanels taps the panel in the way, one tap per gap.
  std::optional<InputState> PlayMissions(engine::World& world);
  std::optional<InputState> MissionInput(engine::World& world);
  bool TapMissionPanels(engine::World& world);
  void GoTo(engine::World& world, const engine::Vector3& goal, InputState& s);
  // The nearest person within range fighting the player with a gun, while the player has a gun
  // with bullets to answer it.
  engine::GameObject* Threat(engine::World& world, const engine::Vector3& at);
  void FightMissionEnemy(engine::World& world, engine::GameObject& enemy, InputState& s);
  // A car objective open in `group` (a car to bring to a trigger, cars to leave in a zone)
  // hands a drive to the driving hand; false when there is none or no car to take.
  bool StartCarObjective(engine::World& world, engine::GameObject& group);
  bool BeginCarObjective(engine::World& world);
  struct MissionPlay {
    std::vector<engine::Vector3> corners;  // the route to the goal, from the last plan
    size_t next_corner = 0;
    engine::Vector3 goal;
    int planned_frame = -100000;
    int panel_frame = -1;  // the frame a panel was first seen in the way
    int stuck_frame = 0;   // when progress was last seen
    engine::Vector3 stuck_at;
    int dodge_frames = 0;  // frames of a sidestep still to play
    float dodge = 1.0f;
    int arrived_frame = -1;        // when it first stood at the goal
    uint64_t arrived_id = 0;       // the goal's marker
    bool kicked = false;           // the pause menu was visited to free the player at this goal
    std::vector<uint64_t> passed;  // the open mission's places stood on that opened nothing
    int rest_until = -1;           // a mission it could not finish waits until then
    std::string resting;           // the mission's name
    std::string playing;           // the open mission last seen
    bool firing = false;
    // The mission parts of the scene, looked up now and then (active or not): the chain, the
    // guide panels, dialogue points, gates and timers.
    const engine::World* parts_world = nullptr;
    int parts_frame = -100000;
    engine::Ref<engine::Behaviour> chain;
    std::vector<engine::Ref<engine::Behaviour>> guides, points, gates, clocks;
    // The city's people, looked up now and then, for those who shoot at the player.
    std::vector<engine::Ref<EnemySubscribe>> people;
    int people_frame = -100000;
  } mission_;
  void FindMissionParts(engine::World& world);

  engine::Random random_;
  Move move_ = Move::Stand;
  int frames_left_ = 0;
  int frame_ = 0;
  float turn_ = 0.0f;
  float strafe_ = 0.0f;
  float heading_ = 0.0f;
  // A step to the side round a car or a prop standing in the way: the side (+1 right of the
  // heading, -1 left), how far across from where it began, and the frames it has left.
  struct Detour {
    float side = 0.0f;
    float across = 0.0f;
    engine::Vector3 from;
    int frames_left = 0;
  } detour_;
  std::optional<engine::Vector3> anchor_;  // where the player stood when progress was last seen
  int anchor_frame_ = 0;
  std::array<int64_t, kMoves> frames_in_{};
  TicTacToeHand tictactoe_;
  MenuHand menu_;    // the main menu's taps, before the city
  StoryHand story_;  // the opening cutscene and the trip to the story level
  int story_frames_ = 0;
  DrivingHand driving_;
  MoneyHand money_;  // walks to money and collectables, shops for outfits and combos
  GalleryHand gallery_;
  WheelHand wheel_;
  TutorialHand tutorial_;    // the tutorial and the training level, ahead of the rest
  JobsHand jobs_{driving_};  // boards with the driving hand

  // HUD taps still to make, one every few frames, each given the World when its turn comes.
  std::deque<std::function<void(engine::World&)>> taps_;
  int tap_wait_ = 0;
  int next_pause_frame_ = 60 * 200;  // the first visit 200 s in
  int pause_visits_ = 0;
  int first_shop_frame_ = 0;
  int last_shop_frame_ = -100000;
  int last_ammo_frame_ = -100000;
  bool shopped_ = false;
  bool try_gun_ = false;
  engine::Ref<engine::GameObject> target_;
  std::vector<engine::Ref<engine::GameObject>>
      candidates_;  // people and targets, looked up now and then
  int candidates_frame_ = -100000;
  bool walking_ = false;  // a hunt or brawl with nobody to go for walks the streets meanwhile
  bool firing_ = false;
  float closest_ = 0.0f;  // a brawl's nearest approach, to give up on one it cannot reach
  int closest_frame_ = 0;
  // The ball's dash: frames of charge still to hold, and frames until the next charge.
  int charge_left_ = 0;
  int next_charge_ = 0;
  // The rope: aiming, thrown (waiting to hang), climbing, done.
  enum class RopeStage { Aim, Thrown, Climb, Done };
  RopeStage rope_stage_ = RopeStage::Done;
  int rope_frame_ = 0;
};

}  // namespace app
