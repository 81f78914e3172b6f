#pragma once
// What the tutorial and the training level saw in a run, read after every frame: the city's
// tutorial steps continued in the run and whether its end is stored; the visits to the training
// level and the judge's verdict on each (the player reached the target with the right kind of
// weapon, was warned, or never came near).
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/scene_lookup.h"
#include "engine/core/object.h"

namespace engine {
class World;
}
class Tutorial_ingame;
class Shooting_Mele;

namespace app {

struct TutorialFigures {
  int64_t steps = 0;         // step keys stored during the run
  int64_t steps_total = 0;   // steps the city's tutorial has
  bool finished = false;     // "Tutorial_ingame" holds its end
  int64_t visits = 0;        // times the training level was entered
  int64_t instructions = 0;  // instruction panels shown a second into a visit
  int64_t reached = 0;       // visits that came within the judge's distance of the target
  int64_t passed = 0;        // visits that reached it without a warning
  int64_t warned = 0;        // visits with a last warning
  std::string last;          // the last visit's verdict: "passed", "warned", "not reached"
};

class TutorialTally {
 public:
  void AfterFrame(engine::World& world);
  const TutorialFigures& figures() const { return figures_; }

 private:
  void EndVisit();
  TutorialFigures figures_;
  void Look(engine::World& world);
  engine::Ref<Tutorial_ingame> tutorial_;
  SceneLookup<Shooting_Mele> judge_;
  // The scene load the lookups belong to: objects are searched once per load, not every frame.
  const engine::World* world_ = nullptr;
  int scene_ = -1;
  std::vector<std::string> keys_;  // by step, its store key (empty: the step has no button)
  std::vector<bool> stored_;       // by step, when first seen
  bool in_visit_ = false;
  bool visit_reached_ = false, visit_warned_ = false, visit_instructed_ = false;
};

// Adds "tutorial_steps", "tutorial_steps_total", "tutorial_finished" and "training" to `story`,
// making it an object first when it is not one yet.
void AddTutorialSummary(const TutorialFigures& f, nlohmann::json& story);
// The same as one line of the text summary.
std::string TutorialLine(const TutorialFigures& f);

}  // namespace app
