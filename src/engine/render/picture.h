#pragma once
// Everything one drawn frame shows, as plain data: the map with its camera and style, the HUD
// over it, the inspector's side panel and a status line. The window and the PNG snapshot draw a
// Picture the same way.
#include <string>
#include <vector>

#include "engine/render/hud_model.h"
#include "engine/render/map_camera.h"
#include "engine/render/map_model.h"

namespace engine::render {

// The side panel's rows: the first starts this far from the top, each is this tall (pixels).
inline constexpr float kPanelTop = 4, kPanelLine = 15;

struct Picture {
  const MapFrame* map = nullptr;
  MapCamera camera;  // its width and height are the map's viewport, from the left edge
  const MapStyle* style = nullptr;
  const HudFrame* hud = nullptr;    // laid out in the map's viewport; null: no HUD
  GameObject* selected = nullptr;   // outlined on the map
  std::vector<std::string> status;  // lines at the map's top-left
  std::vector<std::string> panel;   // the side panel's lines; empty: no panel
  std::vector<Rgba> panelSwatches;  // per line, a colour square before it (alpha 0: none)
  int panelWidth = 0;               // pixels right of the map
  int panelScroll = 0;              // first line shown
  int panelHighlight = -1;          // a line drawn highlighted (the field to copy)
};

// Where the system's fonts are: the first DejaVu Sans found, or empty.
std::string DefaultFontPath();

}  // namespace engine::render
