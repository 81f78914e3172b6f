#pragma once
// What the story did in a run, read after every frame: the story's progress marks in the order
// they were first stored, the city's opening cutscene watched to its end or skipped, and the
// visits to the story level (scene "first") with the ones that reached its free play.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/object.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace app {

struct StoryFigures {
  std::vector<std::string> marks;  // store keys, in the order they were first written
  int64_t cutscenes_seen = 0;      // the opening watched to its end
  int64_t cutscenes_skipped = 0;
  int64_t visits = 0;     // loads of the story level
  int64_t free_play = 0;  // visits whose menu resumed in free play
};

class StoryTally {
 public:
  void AfterFrame(engine::World& world);
  const StoryFigures& figures() const { return figures_; }

 private:
  StoryFigures figures_;
  int scene_handle_ = -1;
  bool cutscene_playing_ = false;
  bool in_free_play_ = false;
};

// The run summary's "story" object: marks, cutscenes {seen, skipped}, visits, free_play. Other
// parts of the story add their keys to the object before it is printed.
nlohmann::json StorySummary(const StoryFigures& f);
// The "story" object as one line of the text summary (keys it does not know as "key value").
std::string StoryLine(const nlohmann::json& story);

}  // namespace app
