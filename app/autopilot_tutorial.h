#pragma once
// The autopilot's hand for the tutorial and the training level.
//
// On a fresh install the city's tutorial comes first: the hand taps each step panel's continue
// button and then does what the step's hint shows (walks, looks round, runs, buys the pistol in
// the market, picks it and aims, flies, becomes the ball), until the tutorial stores its end.
// Now and then afterwards it takes the HUD's training button to the shooting level "third",
// taps through its panels, picks an owned gun (the level's judge wants one), walks up to the
// target and fires at it until the judge has had its say, and goes back to the city.
#include <optional>
#include <string>

#include "app/input_bridge.h"
#include "app/scene_lookup.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

class Shooting_Mele;

namespace app {

class TutorialHand {
 public:
  // The frame's input while the hand plays; nothing while it leaves the play to others.
  std::optional<InputState> Step(engine::World& world);
  int taps() const { return taps_; }
  int training_visits() const { return visits_; }
  // No visit to the training level begins while this holds (a mission is played).
  bool hold_training = false;
  // A visit is due at once, when the player is free for it.
  void TrainNow() { next_visit_ = frame_; }
  // The player is in the city, free for a visit, with the HUD's training button shown.
  bool CanTrain(engine::World& world) const;
  // In the training level, or on the way back from it.
  bool training() const { return visit_frame_ >= 0 || leaving_; }

  // Frames before the first visit to the training level (or after a tutorial finished in the
  // run, when that comes first), and between visits.
  int first_training_frame = 60 * 400;
  int training_after_tutorial = 60 * 30;
  int training_every = 60 * 600;

 private:
  std::optional<InputState> Tutorial(engine::World& world);
  std::optional<InputState> FollowHint(engine::World& world);
  std::optional<InputState> Training(engine::World& world);
  bool WantsTraining(engine::World& world);
  bool TapGap();
  void TapAt(engine::GameObject* button);
  void Walk(engine::World& world, const engine::GameObject& target, InputState& s) const;

  int frame_ = 0;
  int wait_ = 0;
  int taps_ = 0;
  int hint_frames_ = 0;  // frames spent on the hint shown now
  int idle_frames_ = 0;  // frames in tutorial mode with neither a step nor a hint up
  int next_visit_ = -1;  // the frame the next training visit is due
  int visits_ = 0;
  bool leaving_ = false;  // the way back to the city was tapped
  int leave_frame_ = 0;   // when, to tap again if the level is still there
  int visit_frame_ = -1;  // the frame the present visit began in the level
  int near_frame_ = -1;   // the frame it came within reach of the target
  bool armed_tried_ = false;
  bool tutorial_seen_ = false;  // the tutorial ran in this run
  SceneLookup<Shooting_Mele> judge_;
};

}  // namespace app
