#pragma once
// What `borough view` and the snapshots show of a World: the city's map style, a map camera that
// follows the player (or stays where it was panned), the map and HUD models of the frame, and
// the inspected object. Only the render library draws; this side decides what is in the picture.
#include <string>

#include "engine/core/engine.h"
#include "engine/render/hud_model.h"
#include "engine/render/map_model.h"
#include "engine/render/picture.h"

namespace app {

// The city's colours: ground, roads, pavements, buildings, the walking and driving loops.
engine::render::MapStyle CityMapStyle();

inline constexpr int kViewWidth = 1280, kViewHeight = 720;  // a snapshot
// The window: the map (the HUD scaled into it) and the inspector beside it, 1360 x 600 pixels
// in all, so that it fits a 1366 x 768 screen.
inline constexpr int kWindowMapWidth = 960, kWindowMapHeight = 600;
inline constexpr int kPanelWidth = 400;

class ViewScene {
 public:
  explicit ViewScene(engine::World& world);

  // Builds this frame's map and HUD for a map viewport of `width` x `height` pixels and fills
  // `picture` with them (status and panel lines are the caller's).
  void Compose(int width, int height, engine::render::Picture& picture);

  engine::render::MapModel& model() { return model_; }
  const engine::render::MapModel& model() const { return model_; }
  engine::render::MapCamera& camera() { return camera_; }
  const engine::render::MapFrame& map() const { return map_; }
  const engine::render::HudFrame& hud() const { return hud_; }

  bool follow = true;  // the camera's centre tracks the player
  bool show_hud = true;
  engine::Ref<engine::GameObject> selected;

 private:
  engine::render::MapModel model_;
  engine::render::HudModel hud_model_;
  engine::render::MapCamera camera_;
  engine::render::MapFrame map_;
  engine::render::HudFrame hud_;
};

// The World drawn headless into a PNG: the map centred on the player and the HUD. An error names
// the file.
engine::Status SaveSnapshot(engine::World& world, const std::string& path, int width = kViewWidth,
                            int height = kViewHeight);

}  // namespace app
