#pragma once
// The autopilot's hand in the scenes before the city: it waits out the splash and the loading
// screens, and in the main menu accepts the consent panel, taps Play (or Continue) and then the
// city's level button, a few frames between taps as a hand would leave. Offline the menu offers
// no way in, and it waits.
#include <string_view>

namespace engine {
class World;
}

namespace app {

class MenuHand {
 public:
  // True while the World shows the main menu (the frame's input is then the hand's taps only).
  bool Step(engine::World& world);
  int taps() const { return taps_; }
  // The level button it takes: the story's instead of the city's (StoryHand's trip).
  bool want_story = false;

 private:
  bool TapShown(std::string_view path);
  int wait_ = 0;
  int taps_ = 0;
};

}  // namespace app
