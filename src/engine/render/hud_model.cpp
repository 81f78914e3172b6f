/*
 * Flattens canvases into a list of pixel-space HUD items and finds which object a tap belongs to.
 * BuildHud searches the world on each call, while HudModel collects canvases as the world reports
 * them; both then go through Lay. Lay sorts the outermost canvases, and Layout walks each tree,
 * emitting a parent before its children. Later items therefore count as being on top, which is why
 * HudHit searches from the end.
 */
#include "engine/render/hud_model.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/event_trigger.h"
#include "engine/ui/ui.h"

namespace engine::render {

namespace {

Rgba ToRgba(const Color& c) {
  auto b = [](float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
  };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Disabled controls do not count, so taps on them go to the nearest ancestor that handles taps, if
// there is one.
bool Handles(const GameObject& go) {
  for (const auto& c : go.components()) {
    auto* b = dynamic_cast<const Behaviour*>(c.get());
    if (!b || !b->enabled()) continue;
    if (dynamic_cast<const Selectable*>(b) || dynamic_cast<const EventTrigger*>(b)) return true;
  }
  return false;
}

struct Layout {
  HudFrame& out;
  float scale;
  float originX, originY;  // the canvas's lower-left corner in pixels (y down)
  int height;

  // Canvas units (y up, from the canvas's lower-left) to pixels (y down).
  Rect ToPixels(const Rect& r) const {
    // The top edge becomes the pixel y. With scale 2 and originY 600, a rectangle at y 10 with
    // height 20 starts at 600 - 30 * 2 = 540 and is 40 pixels high.
    return {originX + r.x * scale, originY - (r.y + r.height) * scale, r.width * scale,
            r.height * scale};
  }

  void Walk(const GameObject& go, const Rect& rect, GameObject* handler) {
    // Descendants inherit the handler, so a tap on a button's label reaches the button.
    if (Handles(go)) handler = const_cast<GameObject*>(&go);
    Emit(go, rect, handler);
    const auto* grid = go.GetComponent<GridLayoutGroup>();
    const bool gridded = grid && grid->enabled();
    int index = 0;
    for (const Transform* t : go.transform().children()) {
      const GameObject& child = t->gameObject();
      if (!child.activeSelf()) continue;
      Rect r;
      if (gridded) {
        // The index advances for active children only, so hidden ones leave no gap in the grid.
        Vector2 off = grid->CellOffset(index++);
        // The offset is applied from the parent's top edge, then the cell height is taken off to
        // reach the lower-left corner. In a parent spanning 0 to 100, a cell of height 30 with
        // offset 0 starts at y 70.
        r = {rect.x + off.x, rect.y + rect.height + off.y - grid->cellSize.y, grid->cellSize.x,
             grid->cellSize.y};
      } else if (const auto* rt = child.GetComponent<RectTransform>()) {
        r = Place(*rt, rect);
      } else {
        r = rect;
      }
      Walk(child, r, handler);
    }
  }

  // Anchors pick a box inside the parent, sizeDelta grows or shrinks it, and the pivot is the
  // point being positioned. For a parent 800 wide, anchors 0 to 1, sizeDelta -20, pivot 0.5 and no
  // offset, the width is 780 and x is 400 - 390 = 10.
  static Rect Place(const RectTransform& rt, const Rect& p) {
    const float ax0 = p.x + rt.anchorMin.x * p.width, ay0 = p.y + rt.anchorMin.y * p.height;
    const float ax1 = p.x + rt.anchorMax.x * p.width, ay1 = p.y + rt.anchorMax.y * p.height;
    const float w = (ax1 - ax0) + rt.sizeDelta.x, h = (ay1 - ay0) + rt.sizeDelta.y;
    const float px = ax0 + (ax1 - ax0) * rt.pivot.x + rt.anchoredPosition.x;
    const float py = ay0 + (ay1 - ay0) * rt.pivot.y + rt.anchoredPosition.y;
    return {px - w * rt.pivot.x, py - h * rt.pivot.y, w, h};
  }

  void Emit(const GameObject& go, const Rect& rect, GameObject* handler) {
    auto* self = const_cast<GameObject*>(&go);
    const Rect px = ToPixels(rect);
    // Set by enabled graphics only, so a control whose graphics are all disabled still gets the
    // tap area below.
    bool any = false;
    for (const auto& c : go.components()) {
      const auto* g = dynamic_cast<const Graphic*>(c.get());
      if (!g || !g->enabled()) continue;
      HudItem item;
      item.rect = px;
      item.colour = ToRgba(g->color);
      item.raycast = g->raycastTarget;
      item.object = self;
      item.handler = handler;
      if (const auto* img = dynamic_cast<const engine::Image*>(g)) {
        item.kind = HudItem::Image;
        if (img->imageType == ImageType::Filled) item.fill = img->fillAmount();
      } else if (const auto* text = dynamic_cast<const engine::Text*>(g)) {
        item.kind = HudItem::Text;
        item.text = text->text;
        item.fontPixels = std::max(1.0f, text->fontSize * scale);
      } else {
        item.kind = HudItem::Panel;
      }
      out.items.push_back(std::move(item));
      any = true;
    }
    // A control without a graphic of its own still takes taps over its rectangle.
    if (!any && handler == self) {
      HudItem item;
      item.kind = HudItem::Panel;
      item.rect = px;
      // Zero alpha: the item exists for hit testing, not to be seen.
      item.colour = {0, 0, 0, 0};
      item.raycast = true;
      item.object = self;
      item.handler = handler;
      out.items.push_back(std::move(item));
    }
  }
};

}  // namespace

namespace {

void Lay(std::vector<Canvas*> canvases, int width, int height, HudFrame& out) {
  out.items.clear();
  std::erase_if(canvases, [](Canvas* c) {
    if (!c->isActiveAndEnabled() || c->renderMode == RenderMode::WorldSpace) return true;
    // A canvas inside another lays out as part of it.
    for (const Transform* p = c->gameObject().transform().parent(); p; p = p->parent())
      if (p->gameObject().GetComponent<Canvas>()) return true;
    return false;
  });
  // Stable, so canvases with equal sortingOrder keep the order they came in.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  for (Canvas* c : canvases) {
    const auto* rt = c->gameObject().GetComponent<RectTransform>();
    const Vector2 size =
        rt ? rt->sizeDelta : Vector2{static_cast<float>(width), static_cast<float>(height)};
    // An empty canvas would divide by zero in the scale.
    if (size.x <= 0 || size.y <= 0) continue;
    // The smaller ratio keeps the whole canvas visible, and the spare space is split evenly. A
    // 1920x1080 canvas in a 1280x960 window scales by 2/3 to 1280x720, leaving 120 pixels above
    // and below, so originY is 840.
    const float scale = std::min(width / size.x, height / size.y);
    out.scale = scale;
    Layout layout{out, scale, (width - size.x * scale) * 0.5f,
                  height - (height - size.y * scale) * 0.5f, height};
    layout.Walk(c->gameObject(), Rect{0, 0, size.x, size.y}, nullptr);
  }
}

}  // namespace

void BuildHud(World& world, int width, int height, HudFrame& out) {
  Lay(world.FindObjectsOfType<Canvas>(), width, height, out);
}

// Picks up canvases that already exist, then observes for new ones. The world must outlive the
// model, whose destructor unregisters from it.
HudModel::HudModel(World& world) : world_(world) {
  for (GameObject* go : world_.AllObjects()) ObjectCreated(*go);
  world_.AddObserver(this);
}

HudModel::~HudModel() {
  world_.RemoveObserver(this);
}

void HudModel::ObjectCreated(const GameObject& go) {
  for (const auto& c : go.components()) ComponentAdded(*c);
}

void HudModel::ComponentAdded(const Component& c) {
  if (auto* canvas = dynamic_cast<const Canvas*>(&c))
    canvases_.emplace_back(const_cast<Canvas*>(canvas));
}

// Emptied references are dropped first, so Lay, which dereferences each pointer, gets no null.
void HudModel::Build(int width, int height, HudFrame& out) {
  std::erase_if(canvases_, [](const Ref<Canvas>& r) { return !r; });
  std::vector<Canvas*> live;
  live.reserve(canvases_.size());
  for (const Ref<Canvas>& r : canvases_) live.push_back(r.get());
  Lay(std::move(live), width, height, out);
}

// The topmost raycast item decides even when its handler is null, so a plain panel blocks the
// controls beneath it. The point is in frame pixels, y down.
GameObject* HudHit(const HudFrame& frame, Vector2 at) {
  for (auto it = frame.items.rbegin(); it != frame.items.rend(); ++it)
    if (it->raycast && it->rect.Contains(at)) return it->handler;
  return nullptr;
}

}  // namespace engine::render
