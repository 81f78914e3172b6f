#pragma once
// How the map colours what it finds in a World. The map knows component types and layers only;
// which names mean a road or a path loop is the style's business, set by whoever shows the map.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  bool operator==(const Rgba&) const = default;
};

// A static collider's footprint colour: the first rule whose layer (empty: any) and object-name
// prefix (empty: any) match.
struct SurfaceRule {
  std::string layer;
  std::string namePrefix;
  Rgba colour;
};

// A component whose field lists the nodes of a path (references to objects or transforms); the
// map joins the nodes in order, and closes the loop when `closed`.
struct PathRule {
  std::string component;
  std::string field;
  Rgba colour;
  bool closed = true;
};

struct MapStyle {
  Rgba background{52, 70, 52};
  std::vector<SurfaceRule> surfaces;
  Rgba surfaceDefault{120, 120, 120};
  std::map<std::string, Rgba, std::less<>> tags;  // fixed tag colours; others are hashed
  std::string pickupLayer = "Pickups";            // triggers on it are drawn as pickups
  std::vector<PathRule> paths;
  // The player's bodies, the first active one is the player (a person, or what it turns into).
  std::vector<std::string> playerTags{"Player"};
  Rgba trigger{255, 215, 0, 255};  // outlines
  Rgba player{255, 255, 255, 255};
  Rgba cone{255, 255, 255, 70};
  Rgba selection{255, 0, 255, 255};
  float coneLength = 45.0f;    // metres drawn of the camera's view
  float minBodyPixels = 3.5f;  // people and pickups stay visible when zoomed out
  bool showPaths = true;
  bool showTriggers = false;

  // The tag's fixed colour, else one of a stable, bright set chosen by the tag's name.
  Rgba TagColour(std::string_view tag) const;
  Rgba SurfaceColour(std::string_view layer, std::string_view name) const;
};

}  // namespace engine::render
