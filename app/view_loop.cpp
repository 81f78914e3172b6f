/*
 * Carries window events into game frames and game state back into a picture. Handle changes the
 * camera, the selection and the touch controls at once, but only queues presses of HUD controls.
 * Advance turns the speed into a number of steps, and each Step delivers the queue, takes one
 * input and runs one game frame. Compose then builds the picture and the panel's rows, which the
 * next events are read against, so a click in the panel or a move of the highlight refers to what
 * was last drawn.
 */
#include "app/view_loop.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <fmt/format.h>

#include "app/address.h"
#include "app/ui_bridge.h"
#include "engine/render/inspector.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/ui.h"

namespace app {

// Rows cuts this text at the newlines into panel lines when nothing is selected, so its line
// breaks and indentation show up there as written.
const char* const kViewKeys = R"(Keys:
  WASD / arrows  move        Shift run    Space jump
  left drag      look and aim (the look joystick)
  HUD click, or its key 1..9, 0, F1..F12: press it
  (drag a slider with the left button)
  right click    select on the map or the HUD (or Ctrl + left)
  , . or click   a field;  C copies its address
  Enter          follow a reference or a listed object
  U              the selected object's parent
  PgUp PgDn      scroll this panel (the wheel too)
  wheel + -      zoom    middle drag  pan   F follow
  P pause   N one frame   [ ] speed   Backspace x1
  G paths   T triggers   H HUD   Esc clear   Q quit)";

namespace {

using engine::render::WindowEvent;

constexpr float kMinZoom = 0.25f, kMaxZoom = 40.0f;  // pixels per metre
// An index into kSpeeds, where entry 3 is x1. A slower speed added to the list moves it.
constexpr size_t kNormalSpeed = 3;
const std::vector<float> kSpeeds = {0.125f, 0.25f, 0.5f, 1, 2, 4, 8};

// The HUD's controls that a pointer reaches, one entry each, in reading order (rows of 40
// pixels from the top, left to right in a row), so that their keys stay put as panels come and go.
std::vector<engine::GameObject*> HudControls(const engine::render::HudFrame& hud) {
  std::vector<std::pair<engine::GameObject*, engine::Rect>> found;
  for (const auto& item : hud.items) {
    if (!item.handler || !item.raycast) continue;
    // Several items can share one handler; the first that passes the tests fixes the control's
    // place in the order, and the rest are skipped.
    auto same = [&](const auto& f) { return f.first == item.handler; };
    if (std::find_if(found.begin(), found.end(), same) != found.end()) continue;
    // An item whose centre belongs to another control is passed over, so a key does not press what
    // a click there would miss. A later item of the same handler may still bring it in.
    if (engine::render::HudHit(hud, item.rect.center()) != item.handler) continue;  // covered
    found.push_back({item.handler, item.rect});
  }
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    // Controls at y 10 and y 35 both fall in row 0 and are ordered by x, while one at y 45 is in
    // row 1 and follows them. Small differences in height therefore do not shuffle the keys.
    const int ra = static_cast<int>(a.second.y / 40), rb = static_cast<int>(b.second.y / 40);
    return ra != rb ? ra < rb : a.second.x < b.second.x;
  });
  std::vector<engine::GameObject*> out;
  for (const auto& f : found) out.push_back(f.first);
  return out;
}

// A control that acts while a finger is on it and has no click of its own.
bool HoldOnly(const engine::GameObject& go) {
  return go.GetComponent<engine::EventTrigger>() && !go.GetComponent<engine::Selectable>();
}

// Labels each of the first controls with the key that presses it.
void LabelControls(engine::render::HudFrame& hud) {
  // Taken once, before any label is added. Key builds its list with the same function, so the
  // label on a control and the key that presses it agree.
  const auto controls = HudControls(hud);
  const auto& keys = ViewLoop::HudKeys();
  for (size_t i = 0; i < controls.size() && i < keys.size(); ++i) {
    for (const auto& item : hud.items) {
      if (item.object != controls[i]) continue;
      engine::render::HudItem box;
      box.kind = engine::render::HudItem::Panel;
      box.rect = {item.rect.x + item.rect.width - 24, item.rect.y, 24, 16};
      box.colour = {0, 0, 0, 200};
      engine::render::HudItem label;
      label.kind = engine::render::HudItem::Text;
      label.rect = box.rect;
      label.text = keys[i];
      label.fontPixels = 11;
      label.colour = {255, 230, 90, 255};
      // Adding to hud.items may move its storage and invalidate the loop over it, so the loop has
      // to end right after these two additions. Everything needed from the item is already copied
      // into the box.
      hud.items.push_back(box);
      hud.items.push_back(label);
      break;
    }
  }
}

}  // namespace

const std::vector<std::string>& ViewLoop::HudKeys() {
  static const std::vector<std::string> keys = {"1",  "2",  "3",  "4",   "5",   "6",  "7",  "8",
                                                "9",  "0",  "f1", "f2",  "f3",  "f4", "f5", "f6",
                                                "f7", "f8", "f9", "f10", "f11", "f12"};
  return keys;
}

ViewLoop::ViewLoop(Session& session, bool autopilot, uint32_t seed, RunRecorder* recorder)
    : session_(session),
      autopilot_(autopilot),
      recorder_(recorder),
      scene_(session.world()),
      pilot_(seed),
      speed_(kNormalSpeed) {}

float ViewLoop::speed() const {
  return kSpeeds[speed_];
}

void ViewLoop::SetWindowSize(int width, int height) {
  // The lower bounds keep the map's size positive even when the window is narrower than the panel.
  map_width_ = std::max(width - kPanelWidth, 160);
  map_height_ = std::max(height, 120);
}

// A press waits in the queue until the next Step, which may be a while when paused. The control is
// kept as a Ref because game frames can remove it in the meantime.
void ViewLoop::Press(engine::GameObject* control, const char* kind) {
  taps_.push_back({kind, engine::Ref<engine::GameObject>(control)});
}

void ViewLoop::DragSlider(float x) {
  engine::GameObject* go = dragging_.get();
  if (!go) return;
  const auto* slider = go->GetComponent<engine::Slider>();
  for (const auto& item : scene_.hud().items) {
    if (item.object != go || item.rect.width <= 0) continue;
    // With the item at x 100 and 200 pixels wide, a pointer at 150 gives t 0.25, or 2.5 on a
    // slider from 0 to 10. A pointer past either end gives that end's value.
    const float t = std::clamp((x - item.rect.x) / item.rect.width, 0.0f, 1.0f);
    const float value = slider->minValue() + t * (slider->maxValue() - slider->minValue());
    // One drag a frame is enough: a newer pointer position replaces a pending one.
    if (!taps_.empty() && taps_.back().kind == "drag" && taps_.back().target == dragging_)
      taps_.back().value = value;
    else
      taps_.push_back({"drag", dragging_, value});
    return;
  }
}

void ViewLoop::Pick(float x, float y) {
  const auto& cam = scene_.camera();
  // Six pixels expressed in metres, so picking is equally forgiving at any zoom: at 12 pixels per
  // metre it is half a metre.
  const float tolerance = 6.0f / cam.pixelsPerMetre;
  engine::GameObject* go =
      engine::render::MapModel::Pick(scene_.map(), cam.ToWorld({x, y}), tolerance);
  Select(go);
  if (!go) note_ = "nothing there";
}

// The highlight and the scroll belong to the former object's rows, so both start over. Passing
// null clears the selection and leaves the note alone, which lets Pick write its own.
void ViewLoop::Select(engine::GameObject* go) {
  scene_.selected = go;
  field_ = -1;
  panel_scroll_ = 0;
  if (go) note_ = "selected " + go->path();
}

void ViewLoop::Follow() {
  if (field_ < 0 || field_ >= static_cast<int>(rows_.addresses.size())) return;
  const size_t k = static_cast<size_t>(field_);
  // Rows that list an object carry it directly. A field row carries null and goes on to be read
  // through its address.
  if (engine::GameObject* go = rows_.objects[k].get()) return Select(go);
  // A reference field reads as the path of what it holds.
  Resolver resolver(session_.world());
  std::string error;
  auto value = resolver.Read(rows_.addresses[k], error);
  engine::Object* target = nullptr;
  if (value && value->is_string() && value->get<std::string>().starts_with("/"))
    target = resolver.ResolveObject(value->get<std::string>(), error);
  // A reference to a component selects the object it sits on, since the selection holds game
  // objects only.
  if (auto* go = dynamic_cast<engine::GameObject*>(target)) return Select(go);
  if (auto* c = dynamic_cast<engine::Component*>(target)) return Select(&c->gameObject());
  note_ = rows_.addresses[k] + " holds no object";
}

void ViewLoop::Handle(const WindowEvent& e) {
  const bool in_map = e.x < map_width_;
  auto& cam = scene_.camera();
  switch (e.kind) {
    case WindowEvent::Quit:
      quit_ = true;
      break;
    case WindowEvent::KeyDown:
    case WindowEvent::KeyUp: {
      const bool down = e.kind == WindowEvent::KeyDown;
      // The controls see a key first, and one they take goes no further; under the autopilot they
      // see none. Viewer keys ignore repeats, so holding P does not keep flipping the pause.
      if (!autopilot_ && controls_.Key(e.key, down)) break;
      if (down && !e.repeat) Key(e.key);
      break;
    }
    case WindowEvent::ButtonDown:
      // The row is counted from the scroll as last drawn, which Compose has capped, and not from
      // the scroll asked for. A click on a line that is no field row leaves the highlight as it
      // was.
      if (!in_map) {
        // A click on a field's row of the panel highlights it, for C to copy.
        const int row = shown_scroll_ + static_cast<int>((e.y - engine::render::kPanelTop) /
                                                         engine::render::kPanelLine);
        for (size_t k = 0; k < rows_.field_rows.size(); ++k)
          if (rows_.field_rows[k] == row) field_ = static_cast<int>(k);
        break;
      }
      if (e.button == 1 && !e.ctrl) {
        // With the HUD hidden no control is hit, and the press falls through to the look joystick.
        // A slider is tested first because it needs the pointer's position, then hold-only
        // controls, which need a separate release.
        engine::GameObject* control =
            scene_.show_hud ? engine::render::HudHit(scene_.hud(), {e.x, e.y}) : nullptr;
        if (control && control->GetComponent<engine::Slider>()) {
          dragging_ = control;
          DragSlider(e.x);
        } else if (control && HoldOnly(*control)) {
          held_ = control;
          Press(control, "down");
        } else if (control) {
          Press(control, "click");
        } else if (!autopilot_) {
          controls_.LookButton(true);
        }
      } else if (e.button == 3 || (e.button == 1 && e.ctrl)) {
        // The HUD's widget under the pointer, else what lies on the map there.
        const auto& items = scene_.hud().items;
        // Searching from the back finds the last matching item in the list. Unlike a left press,
        // this takes a widget without a handler too, but passes over fully transparent ones.
        auto on = std::find_if(items.rbegin(), items.rend(), [&](const auto& item) {
          return item.rect.Contains({e.x, e.y}) && item.colour.a > 0;
        });
        if (scene_.show_hud && on != items.rend())
          Select(on->object);
        else
          Pick(e.x, e.y);
      } else if (e.button == 2) {
        panning_ = true;
      }
      break;
    case WindowEvent::ButtonUp:
      if (e.button == 1) {
        // Releases are handled wherever the pointer is, the panel included, so a look, a slider
        // drag or a held control that began on the map still ends. A held control that has since
        // gone gets no "up".
        controls_.LookButton(false);
        dragging_ = nullptr;
        if (held_) Press(held_.get(), "up");
        held_ = nullptr;
      }
      if (e.button == 2) panning_ = false;
      break;
    case WindowEvent::Motion:
      controls_.Drag(e.dx, e.dy);
      if (dragging_) DragSlider(e.x);
      if (panning_) {
        // Following would compete with the pan for the camera's centre, so it goes off until F. At
        // 10 pixels per metre a drag of 20 pixels right moves the centre 2 metres left, and the
        // map stays under the pointer.
        scene_.follow = false;
        cam.centre = {cam.centre.x - e.dx / cam.pixelsPerMetre,
                      cam.centre.y + e.dy / cam.pixelsPerMetre};
      }
      break;
    case WindowEvent::Wheel:
      // One notch up scrolls the panel back three lines, or zooms the map in by a factor of 1.2.
      // Two notches down divide the zoom by 1.44, within the limits.
      if (!in_map)
        panel_scroll_ = std::max(0, panel_scroll_ - static_cast<int>(std::lround(e.wheel * 3)));
      else
        cam.pixelsPerMetre =
            std::clamp(cam.pixelsPerMetre * std::pow(1.2f, e.wheel), kMinZoom, kMaxZoom);
      break;
  }
}

void ViewLoop::Key(const std::string& key) {
  auto& cam = scene_.camera();
  auto& style = scene_.model().style();
  const auto& keys = HudKeys();
  // The list is built afresh from the HUD as it is now, and a key beyond its end does nothing.
  if (auto k = std::find(keys.begin(), keys.end(), key); k != keys.end()) {
    const auto list = HudControls(scene_.hud());
    const size_t i = static_cast<size_t>(k - keys.begin());
    if (i < list.size()) Press(list[i], "click");
  } else if (key == "q") {
    quit_ = true;
  } else if (key == "escape") {
    Select(nullptr);
  } else if (key == "return" || key == "keypad enter") {
    Follow();
  } else if (key == "u") {
    engine::GameObject* go = scene_.selected.get();
    const engine::Transform* parent = go ? go->transform().parent() : nullptr;
    // A root has no parent, so U on it clears the selection and brings back the list of the
    // scene's roots.
    Select(parent ? &parent->gameObject() : nullptr);
  } else if (key == "p") {
    paused_ = !paused_;
  } else if (key == "n") {
    step_once_ = true;
  } else if (key == "[") {
    speed_ = speed_ > 0 ? speed_ - 1 : 0;
  } else if (key == "]") {
    speed_ = std::min(speed_ + 1, kSpeeds.size() - 1);
  } else if (key == "backspace") {
    speed_ = kNormalSpeed;
  } else if (key == "=" || key == "+" || key == "keypad +") {
    cam.pixelsPerMetre = std::min(cam.pixelsPerMetre * 1.25f, kMaxZoom);
  } else if (key == "-" || key == "keypad -") {
    cam.pixelsPerMetre = std::max(cam.pixelsPerMetre / 1.25f, kMinZoom);
  } else if (key == "f") {
    scene_.follow = true;
  } else if (key == "g") {
    style.showPaths = !style.showPaths;
  } else if (key == "t") {
    style.showTriggers = !style.showTriggers;
  } else if (key == "h") {
    scene_.show_hud = !scene_.show_hud;
  } else if (key == "," || key == ".") {
    const int n = static_cast<int>(rows_.field_rows.size());
    // Both directions wrap, and -1 means no highlight. With five rows "." goes from -1 to 0 and
    // from 4 to 0, while "," goes from -1 or 0 to 4.
    if (n > 0) field_ = key == "." ? (field_ + 1) % n : (field_ <= 0 ? n - 1 : field_ - 1);
    if (field_ >= 0) {
      const int row = rows_.field_rows[static_cast<size_t>(field_)];
      // Scrolls only when the row is near or past the edge of a 40-line stretch, and then puts it
      // ten lines down: row 60 gives a scroll of 50.
      if (row < panel_scroll_ + 2 || row > panel_scroll_ + 40)
        panel_scroll_ = std::max(0, row - 10);
    }
  } else if (key == "c") {
    const std::string text = field_ >= 0       ? rows_.addresses[static_cast<size_t>(field_)]
                             : scene_.selected ? scene_.selected->path()
                                               : std::string();
    if (!text.empty()) {
      if (clipboard) clipboard(text);
      note_ = "copied " + text;
    }
  } else if (key == "pageup") {
    panel_scroll_ = std::max(0, panel_scroll_ - 20);
  } else if (key == "pagedown") {
    panel_scroll_ += 20;
  }
}

void ViewLoop::Advance() {
  int steps = 0;
  if (paused_) {
    steps = step_once_ ? 1 : 0;
  } else {
    // At x0.125 seven shown frames run nothing and the eighth runs one game frame; at x4 each runs
    // four. Nothing is added while paused, so resuming does not catch up.
    owed_ += kSpeeds[speed_];
    steps = static_cast<int>(owed_);
    owed_ -= steps;
  }
  // Cleared even when the game is running, so an N pressed then does not turn into a step after a
  // later pause.
  step_once_ = false;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < steps && !quit_; ++i) Step();
  if (steps > 0)
    step_seconds_ =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / steps;
}

void ViewLoop::Step() {
  engine::World& w = session_.world();
  // The same order as `borough run`, so that a recording replays: the hash, the taps of this
  // frame, its input, then the frame.
  BetweenFrames(w);
  if (recorder_) recorder_->BeforeFrame(done_, w);
  for (const Tap& t : taps_) {
    engine::GameObject* go = t.target.get();
    // The control may have gone since it was queued; its tap is then dropped without a note.
    if (!go) continue;
    const std::string why = t.kind == "down"   ? UiBridge::PointerDown(*go)
                            : t.kind == "up"   ? UiBridge::PointerUp(*go)
                            : t.kind == "drag" ? UiBridge::Drag(*go, t.value)
                                               : UiBridge::Click(*go);
    note_ = why.empty() ? t.kind + " " + go->name() : go->name() + ": " + why;
  }
  taps_.clear();
  // Called once per game frame, not per shown frame. At x2 the first step uses up the whole drag
  // and the second gets none, while held keys count in both.
  const InputState input = autopilot_ ? pilot_.Next(w) : controls_.Next();
  if (recorder_) recorder_->Input(done_, input);
  BetweenFrames(w);
  session_.Frame(input);
  // The count goes up after the frame, so the recorder's two calls above carry the same frame
  // number, starting at 0.
  ++done_;
  if (w.app.quitRequested || session_.platform().appServices().quitRequested()) quit_ = true;
}

// The field rows, addresses and objects are parallel lists that field_ indexes, so every row added
// must go into all three.
ViewLoop::PanelRows ViewLoop::Rows(engine::GameObject* go) const {
  PanelRows rows;
  if (!go) {
    rows.lines = {"Nothing selected.", "", "Right click an object on the map or the HUD",
                  "(or Ctrl + left click), or pick one from the scene below.", ""};
    const std::string keys = kViewKeys;
    for (size_t start = 0; start < keys.size();) {
      size_t end = keys.find('\n', start);
      if (end == std::string::npos) end = keys.size();
      rows.lines.push_back(keys.substr(start, end - start));
      start = end + 1;
    }
    // The legend: each tag drawn on the map now, in its colour.
    rows.lines.push_back("");
    rows.lines.push_back("On the map:");
    // Swatches are matched to lines by index, so the lines so far get transparent ones before the
    // tags add theirs. The lines after the legend have none.
    rows.swatches.resize(rows.lines.size(), engine::render::Rgba{0, 0, 0, 0});
    std::vector<std::string> seen;
    for (const auto& shape : scene_.map().shapes) {
      using engine::render::MapLayer;
      if (shape.layer != MapLayer::Body && shape.layer != MapLayer::Pickup) continue;
      if (!shape.object) continue;
      const std::string& tag = shape.object->tag();
      if (std::find(seen.begin(), seen.end(), tag) != seen.end()) continue;
      seen.push_back(tag);
      rows.lines.push_back("  " + tag);
      rows.swatches.push_back(scene_.model().style().TagColour(tag));
    }
    // Every object is reachable from the roots of the scene, through their children.
    rows.lines.push_back("Scene (, . and Enter):");
    for (engine::GameObject* root : session_.world().RootsOfLoadedScenes()) {
      rows.field_rows.push_back(static_cast<int>(rows.lines.size()));
      rows.addresses.push_back(root->path());
      rows.objects.emplace_back(root);
      rows.lines.push_back("  " + root->name() + (root->activeSelf() ? "" : " (off)"));
    }
    return rows;
  }
  const engine::render::Inspection in = engine::render::Inspect(*go, 60);
  rows.lines = engine::render::InspectionLines(in);
  int line = 3;  // path, tag and layer, activity
  for (const auto& c : in.components) {
    ++line;
    for (const auto& f : c.fields) {
      rows.field_rows.push_back(line++);
      rows.addresses.push_back(f.address);
      rows.objects.emplace_back(nullptr);
    }
  }
  const auto& children = go->transform().children();
  rows.lines.push_back("Children (Enter selects, U the parent): " +
                       std::to_string(children.size()));
  for (engine::Transform* child : children) {
    engine::GameObject& c = child->gameObject();
    rows.field_rows.push_back(static_cast<int>(rows.lines.size()));
    rows.addresses.push_back(c.path());
    rows.objects.emplace_back(&c);
    rows.lines.push_back("  " + c.name() + (c.activeSelf() ? "" : " (off)"));
  }
  return rows;
}

const engine::render::Picture& ViewLoop::Compose(double draw_ms) {
  picture_ = {};
  scene_.Compose(map_width_, map_height_, picture_);
  // Labels go on a copy, so the HUD that clicks and keys are tested against stays free of them.
  // The picture points at this member, which therefore has to last beyond the call.
  labelled_ = scene_.hud();
  LabelControls(labelled_);
  picture_.hud = scene_.show_hud ? &labelled_ : nullptr;
  rows_ = Rows(scene_.selected.get());
  // The rows are rebuilt for each picture and may have become fewer, so a highlight past the end
  // is dropped before it is used as an index.
  if (field_ >= static_cast<int>(rows_.field_rows.size())) field_ = -1;
  picture_.panel = rows_.lines;
  picture_.panelSwatches = rows_.swatches;
  picture_.panelWidth = kPanelWidth;
  // Keeps at least the last five lines in view: with 30 lines the scroll stops at 25, and with
  // five or fewer it stays at 0.
  picture_.panelScroll =
      std::min(panel_scroll_, std::max(0, static_cast<int>(rows_.lines.size()) - 5));
  shown_scroll_ = picture_.panelScroll;
  picture_.panelHighlight = field_ >= 0 ? rows_.field_rows[static_cast<size_t>(field_)] : -1;
  const engine::World& w = session_.world();
  picture_.status.push_back(
      fmt::format("{:.1f} s  x{:g}{}{}  {:.1f} px/m  game {:.2f} ms  draw {:.2f} ms", w.time.time,
                  kSpeeds[speed_], paused_ ? "  PAUSED" : "", autopilot_ ? "  autopilot" : "",
                  scene_.camera().pixelsPerMetre, step_seconds_ * 1e3, draw_ms));
  if (!note_.empty()) picture_.status.push_back(note_);
  return picture_;
}

}  // namespace app
