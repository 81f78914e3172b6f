#pragma once
// The autopilot's hand for the story: in the city it watches the opening cutscene standing still
// or skips it as soon as the skip shows (the seed decides), and once, `trip_seconds` into the run,
// it leaves the city through the HUD's Menu button for the main menu's story level. There it
// starts the story from its menu, taps every dialogue box shown, walks to each stage's goal in
// turn (the objects named "Goal" and a number, the lowest live one first), and once the story
// is over and its menu has resumed in free play, goes back to the city.
#include <cstdint>
#include <set>
#include <vector>

#include "app/input_bridge.h"

namespace engine {
class World;
}

namespace app {

class MenuHand;

class StoryHand {
 public:
  explicit StoryHand(uint32_t seed);
  // True while the hand plays the frame; `s` is then the frame's input.
  bool Step(engine::World& world, int frame, InputState& s, MenuHand& menu);
  bool watches_cutscene() const { return watch_; }
  // Game seconds into the run when it leaves for the story.
  double trip_seconds = 300.0;
  bool story_done() const { return done_; }
  // The trip may begin now (the autopilot holds it while a mission is played); once begun it
  // runs to its end.
  bool may_leave = true;
  // The Menu button was tapped for the trip and the story is not over yet.
  bool away() const { return left_ && !done_; }

 private:
  bool InCity(engine::World& world, int frame, MenuHand& menu);
  void PlayStory(engine::World& world, InputState& s, MenuHand& menu);
  bool TapShown(engine::World& world, const char* path);
  bool watch_ = false;
  bool left_ = false;  // the Menu button was tapped for the trip
  int left_frame_ = 0;
  bool done_ = false;
  int wait_ = 0;
  int scene_handle_ = -1;
  std::set<uint64_t> reached_;  // goals stood on, by object id
};

}  // namespace app
