#pragma once
// The HUD's model: every active screen-space canvas laid out in pixels of a viewport, as the
// widgets hold it this frame (rectangles, images with their fill amount, texts), in drawing
// order, with what a pointer at a pixel would reach. No drawing library involved.
//
// Layout: a canvas's own rectangle is its RectTransform's size, scaled uniformly to fit the
// viewport and centred in it. A child's anchors select a part of its parent's rectangle, its size
// adds sizeDelta to that part, and its pivot sits at the part's pivot point moved by
// anchoredPosition (y up). Children of a GridLayoutGroup take its cells in order instead.
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/map_style.h"

namespace engine {
class Canvas;
}

namespace engine::render {

struct HudItem {
  enum Kind : uint8_t { Panel, Image, Text };
  Kind kind = Panel;
  Rect rect;  // pixels, y down from the viewport's top-left
  Rgba colour;
  float fill = 1.0f;              // an Image of the filled type: the part drawn, from the left
  std::string text;               // Text
  float fontPixels = 0;           // Text: the font size scaled to the viewport
  bool raycast = false;           // a pointer stops here
  GameObject* object = nullptr;   // the widget's object; valid for this frame only
  GameObject* handler = nullptr;  // the nearest button, toggle, slider or event trigger at or
                                  // above it (what a tap here reaches), or null
};

struct HudFrame {
  std::vector<HudItem> items;
  float scale = 1.0f;  // canvas units to pixels
};

// Lays out the World's active screen-space canvases (ScreenSpaceOverlay and ScreenSpaceCamera),
// lower sorting orders first, into a viewport of `width` x `height` pixels.
void BuildHud(World& world, int width, int height, HudFrame& out);

// The same, for a window that draws every frame: it follows the World's canvases through its
// observer instead of walking every object each frame.
class HudModel final : public WorldObserver {
 public:
  explicit HudModel(World& world);
  ~HudModel() override;
  HudModel(const HudModel&) = delete;
  HudModel& operator=(const HudModel&) = delete;
  void Build(int width, int height, HudFrame& out);
  void ObjectCreated(const GameObject& go) override;
  void ComponentAdded(const Component& c) override;

 private:
  World& world_;
  std::vector<Ref<Canvas>> canvases_;
};

// What a pointer at pixel `at` reaches: the handler of the topmost raycast item under it. Null
// when nothing takes pointers there or the topmost item has no handler (a panel blocks it).
GameObject* HudHit(const HudFrame& frame, Vector2 at);

}  // namespace engine::render
