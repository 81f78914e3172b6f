/*
 * Follows scene loads as a world observer and samples the pause state once a frame. A scene load
 * only sets a flag, and the next AfterFrame then looks up the UI_Manager again.
 */
#include "app/hud_tally.h"

#include "engine/scene/scene_manager.h"
#include "game/ui/pause_functionality.h"

namespace app {

void HudTally::AfterFrame(engine::World& world) {
  if (world_ != &world) {
    // The old world is used here, so it must still be alive unless Detach was called earlier.
    Detach();
    world_ = &world;
    world.AddObserver(this);
    // The scene loaded before the tally was attached.
    if (figures_.scenes.empty()) figures_.scenes.push_back(world.scenes().GetActiveScene().name);
  }
  if (Pause_functionality::pause) ++figures_.paused_frames;
  if (look_) {
    hud_ = engine::Ref<UI_Manager>(world.FindObjectOfType<UI_Manager>(true));
    look_ = false;
  }
  bool open = false;
  if (UI_Manager* hud = hud_.get(); hud && hud->pausepanel)
    open = hud->pausepanel->activeInHierarchy();
  // Counts openings, not frames: a panel open for 100 frames is one pause.
  if (open && !panel_was_open_) ++figures_.pauses;
  panel_was_open_ = open;
}

void HudTally::Detach() {
  if (world_) world_->RemoveObserver(this);
  world_ = nullptr;
}

void HudTally::SceneLoaded(const std::string& name) {
  figures_.scenes.push_back(name);
  look_ = true;
}

std::string HudTally::Path() const {
  std::string out;
  for (const std::string& s : figures_.scenes) out += (out.empty() ? "" : " > ") + s;
  return out.empty() ? "none" : out;
}

}  // namespace app
