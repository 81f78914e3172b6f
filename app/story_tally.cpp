/*
 * Watches the game from outside: after each frame it compares the stored progress and the active
 * scene with what it remembered, and turns the changes into counts. AfterFrame has to run every
 * frame, since the opening is counted only if an earlier frame saw it playing. StorySummary packs
 * the figures into JSON, and StoryLine prints that object together with keys added by others.
 */
#include "app/story_tally.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "game/progress/progress_keys.h"

namespace app {

namespace {
// The order here decides the order of marks first found in the same frame.
const String_key* const kMarks[] = {&progress_keys::firstscene, &progress_keys::secondscene,
                                    &progress_keys::thirdscene, &progress_keys::fourthscene,
                                    &progress_keys::fifthscene};

bool Seen() {
  return progress_keys::SaveCutScene.Get() == progress_keys::kSaveCutScene_seen;
}
}  // namespace

void StoryTally::AfterFrame(engine::World& world) {
  for (const String_key* key : kMarks) {
    const std::string name(key->name);
    if (!key->Get().empty() &&
        std::find(figures_.marks.begin(), figures_.marks.end(), name) == figures_.marks.end())
      figures_.marks.push_back(name);
  }
  const engine::SceneInfo& scene = world.scenes().GetActiveScene();
  // Both flags belong to one scene handle, so an opening cut off by a scene change is counted
  // neither as seen nor as skipped.
  if (scene.handle != scene_handle_) {
    scene_handle_ = scene.handle;
    cutscene_playing_ = false;
    in_free_play_ = false;
    if (scene.name == "first") ++figures_.visits;
  }
  // The opening plays while its shots are shown and it has not been marked seen; the mark comes
  // with the skip (the shots hidden) or at its timed end (the shots still shown).
  engine::GameObject* shots = world.Find("/CutScene");
  // Only an opening that an earlier frame saw playing counts, so a mark already stored when the
  // run begins adds nothing.
  if (cutscene_playing_ && Seen()) {
    ++(shots ? figures_.cutscenes_seen : figures_.cutscenes_skipped);
    cutscene_playing_ = false;
  } else if (shots && !Seen() && world.Find("/CutSceneDirector")) {
    cutscene_playing_ = true;
  }
  if (scene.name == "first" && !in_free_play_ && world.Find("/Story/FreePlay")) {
    in_free_play_ = true;
    ++figures_.free_play;
  }
}

nlohmann::json StorySummary(const StoryFigures& f) {
  return {{"marks", f.marks},
          {"cutscenes", {{"seen", f.cutscenes_seen}, {"skipped", f.cutscenes_skipped}}},
          {"visits", f.visits},
          {"free_play", f.free_play}};
}

std::string StoryLine(const nlohmann::json& story) {
  std::string marks;
  for (const auto& m : story.value("marks", nlohmann::json::array()))
    marks += (marks.empty() ? "" : " ") + m.get<std::string>();
  const nlohmann::json cut = story.value("cutscenes", nlohmann::json::object());
  std::string line = fmt::format(
      "story: marks {}; opening cutscene seen {}, skipped {}; {} visits to the story level, {} "
      "reached free play",
      marks.empty() ? "none" : marks, cut.value("seen", 0), cut.value("skipped", 0),
      story.value("visits", 0), story.value("free_play", 0));
  // With "tutorial_steps": 3 in the object the line gains "; tutorial_steps 3"; dump() copes with
  // nested objects too.
  for (const auto& [key, value] : story.items())
    if (key != "marks" && key != "cutscenes" && key != "visits" && key != "free_play")
      line += fmt::format("; {} {}", key, value.dump());
  return line + "\n";
}

}  // namespace app
