/*
 * Follows two things by polling after each frame: which tutorial steps get their store key, and
 * how each stay in the training level ends. Look caches the scene's tutorial and its step keys
 * until the World or the scene handle changes. A visit lasts while an active Shooting_Mele is
 * found; its flags gather during the visit and EndVisit turns them into one verdict.
 * AddTutorialSummary and TutorialLine only format the figures.
 */
#include "app/tutorial_tally.h"

#include <fmt/format.h>

#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "game/missions/tutorial/shooting_mele.h"
#include "game/missions/tutorial_ingame.h"
#include "game/progress/progress_keys.h"

namespace app {

namespace {
bool Up(const engine::Ref<engine::GameObject>& go) {
  return go && go->activeInHierarchy();
}
}  // namespace

void TutorialTally::Look(engine::World& world) {
  world_ = &world;
  scene_ = world.scenes().GetActiveScene().handle;
  tutorial_ = world.FindObjectOfType<Tutorial_ingame>(true);
  keys_.clear();
  if (const Tutorial_ingame* t = tutorial_.get())
    for (const auto& step : t->tuts) {
      const next_tutorial_guide_continue_btn* button =
          step ? Tutorial_ingame::StepButton(*step) : nullptr;
      // A step without a button keeps an empty key, so the indexes stay in line with the steps.
      keys_.push_back(button ? button->save_key : std::string());
    }
}

void TutorialTally::AfterFrame(engine::World& world) {
  figures_.finished = progress_keys::Tutorial_ingame.Get() == progress_keys::kTutorial_ingame_done;
  if (world_ != &world || scene_ != world.scenes().GetActiveScene().handle) Look(world);
  if (tutorial_) {
    figures_.steps_total = static_cast<int64_t>(keys_.size());
    // Steps stored before the run (or before this load of the city) are not the run's.
    const bool first_look = stored_.empty();
    // Places added later, by a longer step list, start as stored and are not counted; on the first
    // look the loop overwrites them with the store's state.
    stored_.resize(keys_.size(), true);
    for (size_t i = 0; i < keys_.size(); ++i) {
      if (stored_[i] && !first_look) continue;
      // An empty key never counts as done, though its step is part of steps_total.
      const bool now = !keys_[i].empty() && !Save_Playerpref::Get_Save_string(keys_[i]).empty();
      if (first_look) {
        stored_[i] = now;
      } else if (now) {
        stored_[i] = true;
        ++figures_.steps;
      }
    }
  }
  const Shooting_Mele* judge = judge_.Active(world);
  if (!judge) {
    if (in_visit_) EndVisit();
    return;
  }
  if (!in_visit_) {
    in_visit_ = true;
    ++figures_.visits;
    visit_reached_ = visit_warned_ = visit_instructed_ = false;
  }
  // One frame in range is enough, as the flag stays set until the next visit; a dist of 0 is left
  // out.
  if (judge->dist > 0.0f && judge->dist <= Shooting_Mele::kWarningDistance) visit_reached_ = true;
  if (Up(judge->LastWarning) || Up(judge->LastWarning1)) visit_warned_ = true;
  if (!visit_instructed_ && (Up(judge->InstuctionLevel) || Up(judge->InstructionLevel1))) {
    visit_instructed_ = true;
    ++figures_.instructions;
  }
}

void TutorialTally::EndVisit() {
  in_visit_ = false;
  if (visit_reached_) ++figures_.reached;
  if (visit_warned_) ++figures_.warned;
  // A warning outweighs reaching the target: a visit with both adds to reached and warned but not
  // to passed, and its verdict is "warned".
  if (visit_reached_ && !visit_warned_) ++figures_.passed;
  figures_.last = visit_warned_ ? "warned" : visit_reached_ ? "passed" : "not reached";
}

void AddTutorialSummary(const TutorialFigures& f, nlohmann::json& story) {
  if (!story.is_object()) story = nlohmann::json::object();
  story["tutorial_steps"] = f.steps;
  story["tutorial_steps_total"] = f.steps_total;
  story["tutorial_finished"] = f.finished;
  // Until a visit has ended, "last" is written as null.
  story["training"] = {{"visits", f.visits},
                       {"instructions", f.instructions},
                       {"reached", f.reached},
                       {"passed", f.passed},
                       {"warned", f.warned},
                       {"last", f.last.empty() ? nlohmann::json(nullptr) : nlohmann::json(f.last)}};
}

std::string TutorialLine(const TutorialFigures& f) {
  return fmt::format(
      "tutorial: {} of {} steps done in the run, {}; training: {} visits, {} instructions, {} "
      "reached the target, {} passed, {} warned{}\n",
      f.steps, f.steps_total, f.finished ? "finished" : "not finished", f.visits, f.instructions,
      f.reached, f.passed, f.warned, f.last.empty() ? "" : ", last " + f.last);
}

}  // namespace app
