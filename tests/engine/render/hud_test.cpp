// The HUD's layout in pixels and what a pointer reaches.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/hud_model.h"
#include "engine/ui/ui.h"

namespace engine::render {
namespace {

struct Hud : ::testing::Test {
  World world;
  // Members are initialised in the order they are declared: the world first, then the canvas, then
  // the widgets that take the canvas or the button as parent. Moving one up would pass an unset
  // pointer to Widget.
  GameObject* canvas = Widget("HUD", nullptr, {0.5f, 0.5f}, {0, 0}, {1280, 720});
  GameObject* bar = Widget("Health", canvas, {0, 1}, {150, -30}, {260, 28});
  GameObject* fire = Widget("Fire", canvas, {1, 0}, {-120, 120}, {100, 100});
  GameObject* label = Widget("Label", fire, {0.5f, 0.5f}, {0, 0}, {100, 40});

  // The label gets a text but no control of its own, so a tap on it has to be answered by the
  // button on its parent.
  Hud() {
    canvas->AddComponent<Canvas>();
    auto* img = bar->AddComponent<engine::Image>();
    img->imageType = ImageType::Filled;
    img->set_fillAmount(0.25f);
    img->color = {1, 0, 0, 1};
    fire->AddComponent<engine::Image>();
    fire->AddComponent<Button>();
    label->AddComponent<engine::Text>()->text = "Fire";
  }

  // Both anchors are set to one point, which makes sizeDelta the widget's size itself and not a
  // difference to its parent's. A null parent makes a root object.
  GameObject* Widget(const char* name, GameObject* parent, Vector2 anchor, Vector2 at,
                     Vector2 size) {
    GameObject* go = world.CreateGameObject(name, parent ? &parent->transform() : nullptr);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = at;
    rt->sizeDelta = size;
    return go;
  }

  // The pointer leads into f.items, so it holds only until the frame is built again. Null means
  // the object is not in the frame.
  const HudItem* ItemOf(const HudFrame& f, GameObject* go) {
    for (const HudItem& i : f.items)
      if (i.object == go) return &i;
    return nullptr;
  }
};

TEST_F(Hud, WidgetsAreLaidOutFromTheirAnchorsAndScaledToTheViewport) {
  HudFrame f;
  BuildHud(world, 640, 360, f);  // half the canvas's size
  EXPECT_FLOAT_EQ(f.scale, 0.5f);
  const HudItem* b = ItemOf(f, bar);
  ASSERT_NE(b, nullptr);
  // Top-left anchor, centre 150 right and 30 down: x 20..280, y 16..44 in canvas units.
  EXPECT_EQ(b->rect, (Rect{10, 8, 130, 14}));
  EXPECT_FLOAT_EQ(b->fill, 0.25f);
  // Colour channels go from 0..1 floats to 0..255 bytes.
  EXPECT_EQ(b->colour, (Rgba{255, 0, 0, 255}));
  const HudItem* fb = ItemOf(f, fire);
  ASSERT_NE(fb, nullptr);
  // Bottom-right anchor, centre 120 left and 120 up: x 1110..1210, y 550..650 from the top.
  EXPECT_EQ(fb->rect, (Rect{555, 275, 50, 50}));
  const HudItem* t = ItemOf(f, label);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->text, "Fire");
  EXPECT_EQ(t->handler, fire) << "the label's taps reach its button";
}

TEST_F(Hud, AWiderViewportCentresTheCanvas) {
  HudFrame f;
  BuildHud(world, 1600, 720, f);
  // The width would allow a scale of 1600 / 1280 = 1.25, but the height allows only 1. The canvas
  // stays 1280 wide, and the spare 320 pixels are split into 160 on each side.
  EXPECT_EQ(ItemOf(f, fire)->rect, (Rect{160 + 1110, 550, 100, 100}));
}

TEST_F(Hud, APointerReachesTheTopmostTargetAndAPanelOverItBlocksIt) {
  HudFrame f;
  BuildHud(world, 1280, 720, f);
  // The button's centre is 120 up from the bottom, at y = 600. This point would hit it only if y
  // were counted from the wrong edge.
  EXPECT_EQ(HudHit(f, {1160, 120}), nullptr) << "no widget there";
  EXPECT_EQ(HudHit(f, {1160, 600}), fire) << "on the label";
  // The label covers y 580..620 and the button 550..650, so here only the button itself is under
  // the pointer.
  EXPECT_EQ(HudHit(f, {1115, 555}), fire) << "on the button's corner";
  EXPECT_EQ(HudHit(f, {100, 30}), nullptr) << "an image without a control takes the tap";

  // Created last, the panel is the canvas's last child and so is drawn over the others.
  GameObject* panel = Widget("Panel", canvas, {0.5f, 0.5f}, {0, 0}, {1280, 720});
  panel->AddComponent<engine::Image>();
  BuildHud(world, 1280, 720, f);
  EXPECT_EQ(HudHit(f, {1160, 600}), nullptr) << "the panel lies over the button";
  // With the panel off as well, the null hit below can only come from the inactive button, whose
  // label goes inactive with it.
  panel->SetActive(false);
  fire->SetActive(false);
  BuildHud(world, 1280, 720, f);
  EXPECT_EQ(ItemOf(f, fire), nullptr) << "inactive widgets are not drawn";
  EXPECT_EQ(HudHit(f, {1160, 600}), nullptr);
}

}  // namespace
}  // namespace engine::render
