#pragma once
// The scenes and screens of a run, read after every frame: the scenes loaded in order, how often
// the pause panel opened and how many frames the game stood paused.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "game/ui/ui_manager.h"

namespace app {

struct HudFigures {
  std::vector<std::string> scenes;  // every scene load, in order (the first is the starting one)
  int64_t pauses = 0;               // openings of the pause panel
  int64_t paused_frames = 0;
};

class HudTally final : public engine::WorldObserver {
 public:
  ~HudTally() override { Detach(); }
  void AfterFrame(engine::World& world);
  void Detach();
  const HudFigures& figures() const { return figures_; }
  // "Splash > MainMenu > GamePlay".
  std::string Path() const;

  void SceneLoaded(const std::string& name) override;

 private:
  engine::World* world_ = nullptr;
  HudFigures figures_;
  bool panel_was_open_ = false;
  engine::Ref<UI_Manager> hud_;  // looked up once after each scene load
  bool look_ = true;
};

}  // namespace app
