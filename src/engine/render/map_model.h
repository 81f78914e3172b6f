#pragma once
// The map's model: what a top-down picture of a World holds this frame, in world x-z
// coordinates, with no drawing library involved. Colliders give the shapes (boxes as their
// rotated footprints, spheres and capsules as discs): static ones are surfaces, bodies take the
// colour of their tag, triggers are outlines (pickups, on the style's pickup layer, are filled).
// Path components named by the style give polylines; the player (the style's player tags) and the
// main camera's view cone come last. The model follows the World through its observer, so a frame
// walks the colliders only, never every object.
#include <array>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/map_style.h"

namespace engine {
class Collider;
}

namespace engine::render {

enum class MapLayer : uint8_t { Surface, Path, Trigger, Pickup, Body, Player };

struct MapShape {
  MapLayer layer = MapLayer::Surface;
  bool disc = false;              // `corner[0]` is the centre, `radius` the radius
  std::array<Vector2, 4> corner;  // a quad's corners in order around it
  float radius = 0;
  Rgba colour;
  float area = 0;                // square metres, surfaces draw largest first
  bool part = false;             // a collider on a child of its body (a wheel, a bone)
  GameObject* object = nullptr;  // what a click selects; valid for this frame only
};

struct MapLine {
  Vector2 a, b;
  Rgba colour;
};

struct MapFrame {
  std::vector<MapShape> shapes;  // in drawing order
  std::vector<MapLine> lines;    // paths, drawn over the surfaces
  bool hasPlayer = false;
  Vector2 player, playerForward;  // forward: unit x-z direction, zero when looking straight down
  bool hasCone = false;
  std::array<Vector2, 3> cone;  // apex, left and right far corners
  void Clear();
};

class MapModel final : public WorldObserver {
 public:
  MapModel(World& world, MapStyle style);
  ~MapModel() override;
  MapModel(const MapModel&) = delete;
  MapModel& operator=(const MapModel&) = delete;

  MapStyle& style() { return style_; }
  const MapStyle& style() const { return style_; }

  // Fills `out` with what lies inside `visible` (world x, z, width, depth); a zero-sized rectangle
  // takes everything.
  void Build(const Rect& visible, MapFrame& out);
  // The object a click at `world` selects: the topmost body, pickup, player or (when shown)
  // trigger within `tolerance` metres, else the smallest surface under the point. Null if none.
  static GameObject* Pick(const MapFrame& frame, Vector2 world, float tolerance);
  // The player's position, when there is one: what the map's camera follows.
  bool PlayerPosition(Vector2& out) const;
  // The first active object with one of the style's player tags, or null.
  GameObject* Player() const;

  size_t trackedColliders() const { return colliders_.size(); }

  void ObjectCreated(const GameObject& go) override;
  void ComponentAdded(const Component& c) override;

 private:
  struct PathSource {
    Ref<Component> component;
    const FieldInfo* field = nullptr;
    Rgba colour;
    bool closed = true;
  };
  void Track(const Component& c);
  void AddCollider(const Collider& c, const Rect& visible, bool everything, MapFrame& out);
  void AddPaths(const Rect& visible, bool everything, MapFrame& out);

  World& world_;
  MapStyle style_;
  std::vector<Ref<Collider>> colliders_;
  std::vector<PathSource> paths_;
};

}  // namespace engine::render
