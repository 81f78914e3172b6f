#include "app/view.h"

#include <chrono>
#include <cmath>
#include <deque>
#include <optional>
#include <ostream>
#include <thread>

#include <fmt/format.h>

#include "app/autopilot.h"
#include "app/data_lock.h"
#include "app/interrupt.h"
#include "app/recording.h"
#include "app/session.h"
#include "app/ui_bridge.h"
#include "app/view_input.h"
#include "app/view_scene.h"
#include "engine/render/inspector.h"
#include "engine/render/window.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/ui.h"

namespace app {

const char* const kViewKeys = R"(Keys:
  W A S D / arrows   move (the move joystick)       Shift  run      Space  jump
  left mouse drag    look and aim (the look joystick)
  click a HUD button press it; 1..9, 0, F1..F12 press the HUD control labelled with that key
  right click        select an object on the map (Ctrl + left click too); Esc clears it
  , .                previous / next field of the inspector; C copies its address
  Page Up / Down     scroll the inspector
  wheel, + -         zoom; middle drag pans; F follows the player again
  P pause, N one frame while paused, [ ] slower / faster, Backspace normal speed
  G path loops, T triggers, H the HUD; Q or closing the window quits)";

namespace {

using engine::render::WindowEvent;

constexpr double kFrameBudget = 1.0 / 60.0;
constexpr float kMinZoom = 0.25f, kMaxZoom = 40.0f;  // pixels per metre
const std::vector<std::string> kHudKeys = {"1",  "2",  "3",  "4",   "5",   "6",  "7",  "8",
                                           "9",  "0",  "f1", "f2",  "f3",  "f4", "f5", "f6",
                                           "f7", "f8", "f9", "f10", "f11", "f12"};
const std::vector<float> kSpeeds = {0.125f, 0.25f, 0.5f, 1, 2, 4, 8};

struct Tap {
  std::string kind;  // "click", "down", "up"
  engine::Ref<engine::GameObject> target;
};

// The HUD's controls in drawing order, one entry each.
std::vector<engine::GameObject*> HudControls(const engine::render::HudFrame& hud) {
  std::vector<engine::GameObject*> out;
  for (const auto& item : hud.items)
    if (item.handler && item.raycast &&
        std::find(out.begin(), out.end(), item.handler) == out.end())
      out.push_back(item.handler);
  return out;
}

bool HoldOnly(const engine::GameObject& go) {
  return go.GetComponent<engine::EventTrigger>() && !go.GetComponent<engine::Selectable>();
}

// Labels each of the first controls with the key that presses it.
void LabelControls(engine::render::HudFrame& hud) {
  const auto controls = HudControls(hud);
  for (size_t i = 0; i < controls.size() && i < kHudKeys.size(); ++i) {
    for (const auto& item : hud.items) {
      if (item.object != controls[i]) continue;
      engine::render::HudItem box;
      box.kind = engine::render::HudItem::Panel;
      box.rect = {item.rect.x + item.rect.width - 24, item.rect.y, 24, 16};
      box.colour = {0, 0, 0, 200};
      engine::render::HudItem label;
      label.kind = engine::render::HudItem::Text;
      label.rect = box.rect;
      label.text = kHudKeys[i];
      label.font_pixels = 11;
      label.colour = {255, 230, 90, 255};
      hud.items.push_back(box);
      hud.items.push_back(label);
      break;
    }
  }
}

// The rows of the panel that name a field, and the address each one copies.
struct PanelRows {
  std::vector<std::string> lines;
  std::vector<int> field_rows;
  std::vector<std::string> addresses;
};

PanelRows Inspect(engine::GameObject* go) {
  PanelRows rows;
  if (!go) {
    rows.lines = {"Nothing selected.", "", "Right click an object on the map",
                  "(or Ctrl + left click)."};
    std::string keys = kViewKeys;
    size_t start = 0;
    rows.lines.push_back("");
    while (start < keys.size()) {
      size_t end = keys.find('\n', start);
      if (end == std::string::npos) end = keys.size();
      rows.lines.push_back(keys.substr(start, end - start));
      start = end + 1;
    }
    return rows;
  }
  const engine::render::Inspection in = engine::render::Inspect(*go, 60);
  rows.lines = engine::render::InspectionLines(in);
  int line = 3;
  for (const auto& c : in.components) {
    ++line;
    for (const auto& f : c.fields) {
      rows.field_rows.push_back(line++);
      rows.addresses.push_back(f.address);
    }
  }
  return rows;
}

}  // namespace

int ViewGame(const ViewOptions& o, std::ostream& out, std::ostream& err) {
  SessionConfig config;
  config.seed = o.seed;
  config.scene = o.scene;
  config.data_dir = o.data_dir.empty() ? engine::DefaultPersistentDataPath() : o.data_dir;
  DataLock lock;
  if (std::string error; !lock.Acquire(config.data_dir, error)) {
    err << "borough view: " << error << "\n";
    return kExitLocked;
  }
  std::string error;
  auto window =
      engine::render::Window::Open("Borough", kViewWidth + kPanelWidth, kViewHeight, error);
  if (!window) {
    err << "borough view: " << error << "\n";
    return 1;
  }
  EventLog log;
  Session session(config, &log);
  std::optional<RunRecorder> recorder;
  if (!o.record_file.empty()) recorder.emplace();
  if (engine::Status s = session.Start([&](engine::World& w) {
        if (recorder) recorder->Found(session.config(), w);
      });
      !s) {
    err << "borough view: " << s.message << "\n";
    return 1;
  }
  if (recorder && !recorder->Open(o.record_file, session.world())) {
    err << "borough view: cannot write the recording " << o.record_file << "\n";
    return 1;
  }

  std::optional<ViewScene> view_scene;
  view_scene.emplace(session.world());
  ViewScene& scene = *view_scene;
  ViewControls controls;
  Autopilot pilot(o.seed);
  std::deque<Tap> taps;
  engine::Ref<engine::GameObject> held;  // a hold-only control under the pressed mouse button
  bool paused = false, step_once = false, quit = false, panning = false;
  size_t speed = 3;  // kSpeeds[3] == 1
  double owed = 0;   // frames owed at slow speeds
  int panel_scroll = 0, field = -1;
  PanelRows rows;
  int64_t shown = 0, done = 0;
  double draw_seconds = 0, step_seconds = 0;
  std::string note;  // the last message of the viewer on the status line
  const std::string driver = window->video_driver();
  const bool paced = driver != "offscreen" && driver != "dummy";

  auto pick = [&](float x, float y) {
    const auto& cam = scene.camera();
    const float tolerance = 6.0f / cam.pixels_per_metre;
    engine::GameObject* go =
        engine::render::MapModel::Pick(scene.map(), cam.ToWorld({x, y}), tolerance);
    scene.selected = go;
    field = -1;
    panel_scroll = 0;
    note = go ? "selected " + go->path() : "nothing there";
  };
  auto press = [&](engine::GameObject* control, const std::string& kind) {
    taps.push_back({kind, engine::Ref<engine::GameObject>(control)});
  };

  while (!quit && !Interrupted() && (o.frames <= 0 || shown < o.frames)) {
    auto frame_start = std::chrono::steady_clock::now();
    WindowEvent e;
    while (window->Poll(e)) {
      const bool in_map = e.x < kViewWidth;
      switch (e.kind) {
        case WindowEvent::Quit:
          quit = true;
          break;
        case WindowEvent::KeyDown:
        case WindowEvent::KeyUp: {
          const bool down = e.kind == WindowEvent::KeyDown;
          if (!o.autopilot && controls.Key(e.key, down)) break;
          if (!down || e.repeat) break;
          if (auto k = std::find(kHudKeys.begin(), kHudKeys.end(), e.key); k != kHudKeys.end()) {
            const auto list = HudControls(scene.hud());
            const size_t i = static_cast<size_t>(k - kHudKeys.begin());
            if (i < list.size()) press(list[i], "click");
          } else if (e.key == "q") {
            quit = true;
          } else if (e.key == "escape") {
            scene.selected = nullptr;
          } else if (e.key == "p") {
            paused = !paused;
          } else if (e.key == "n") {
            step_once = true;
          } else if (e.key == "[") {
            speed = speed > 0 ? speed - 1 : 0;
          } else if (e.key == "]") {
            speed = std::min(speed + 1, kSpeeds.size() - 1);
          } else if (e.key == "backspace") {
            speed = 3;
          } else if (e.key == "=" || e.key == "+" || e.key == "keypad +") {
            scene.camera().pixels_per_metre =
                std::min(scene.camera().pixels_per_metre * 1.25f, kMaxZoom);
          } else if (e.key == "-" || e.key == "keypad -") {
            scene.camera().pixels_per_metre =
                std::max(scene.camera().pixels_per_metre / 1.25f, kMinZoom);
          } else if (e.key == "f") {
            scene.follow = true;
          } else if (e.key == "g") {
            scene.model().style().show_paths = !scene.model().style().show_paths;
          } else if (e.key == "t") {
            scene.model().style().show_triggers = !scene.model().style().show_triggers;
          } else if (e.key == "h") {
            scene.show_hud = !scene.show_hud;
          } else if (e.key == "," || e.key == ".") {
            const int n = static_cast<int>(rows.field_rows.size());
            if (n > 0) field = e.key == "." ? (field + 1) % n : (field <= 0 ? n - 1 : field - 1);
            if (field >= 0) {
              const int row = rows.field_rows[field];
              if (row < panel_scroll + 2 || row > panel_scroll + 40)
                panel_scroll = std::max(0, row - 10);
            }
          } else if (e.key == "c") {
            std::string text = field >= 0 && field < static_cast<int>(rows.addresses.size())
                                   ? rows.addresses[field]
                               : scene.selected ? scene.selected->path()
                                                : std::string();
            if (!text.empty()) {
              window->SetClipboard(text);
              note = "copied " + text;
            }
          } else if (e.key == "pageup") {
            panel_scroll = std::max(0, panel_scroll - 20);
          } else if (e.key == "pagedown") {
            panel_scroll += 20;
          }
          break;
        }
        case WindowEvent::ButtonDown:
          if (!in_map) break;
          if (e.button == 1 && !e.ctrl) {
            if (engine::GameObject* control =
                    scene.show_hud ? engine::render::HudHit(scene.hud(), {e.x, e.y}) : nullptr) {
              if (HoldOnly(*control)) {
                held = control;
                press(control, "down");
              } else {
                press(control, "click");
              }
            } else if (!o.autopilot) {
              controls.LookButton(true);
            }
          } else if (e.button == 3 || (e.button == 1 && e.ctrl)) {
            pick(e.x, e.y);
          } else if (e.button == 2) {
            panning = true;
          }
          break;
        case WindowEvent::ButtonUp:
          if (e.button == 1) {
            controls.LookButton(false);
            if (held) press(held.get(), "up");
            held = nullptr;
          }
          if (e.button == 2) panning = false;
          break;
        case WindowEvent::Motion:
          controls.Drag(e.dx, e.dy);
          if (panning) {
            auto& cam = scene.camera();
            scene.follow = false;
            cam.centre = {cam.centre.x - e.dx / cam.pixels_per_metre,
                          cam.centre.y + e.dy / cam.pixels_per_metre};
          }
          break;
        case WindowEvent::Wheel:
          if (in_map) {
            auto& cam = scene.camera();
            cam.pixels_per_metre =
                std::clamp(cam.pixels_per_metre * std::pow(1.2f, e.wheel), kMinZoom, kMaxZoom);
          }
          break;
      }
    }

    // The game's frames for this shown frame: none while paused (one when stepping), more or
    // fewer than one at other speeds.
    int steps = 0;
    if (paused) {
      steps = step_once ? 1 : 0;
    } else {
      owed += kSpeeds[speed];
      steps = static_cast<int>(owed);
      owed -= steps;
    }
    step_once = false;
    auto step_start = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i) {
      engine::World& w = session.world();
      BetweenFrames(w);
      if (recorder) recorder->BeforeFrame(done, w);
      for (const Tap& t : taps) {
        engine::GameObject* go = t.target.get();
        if (!go) continue;
        const std::string why = t.kind == "down" ? UiBridge::PointerDown(*go)
                                : t.kind == "up" ? UiBridge::PointerUp(*go)
                                                 : UiBridge::Click(*go);
        note = why.empty() ? t.kind + " " + go->name() : go->name() + ": " + why;
      }
      taps.clear();
      const InputState input = o.autopilot ? pilot.Next(w) : controls.Next();
      if (recorder) recorder->Input(done, input);
      BetweenFrames(w);
      session.Frame(input);
      ++done;
      if (w.app.quitRequested || session.platform().app_services().quit_requested()) quit = true;
    }
    if (steps > 0)
      step_seconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - step_start).count() /
          steps;

    auto draw_start = std::chrono::steady_clock::now();
    engine::render::Picture picture;
    scene.Compose(kViewWidth, kViewHeight, picture);
    engine::render::HudFrame labelled = scene.hud();
    LabelControls(labelled);
    picture.hud = scene.show_hud ? &labelled : nullptr;
    rows = Inspect(scene.selected.get());
    if (field >= static_cast<int>(rows.field_rows.size())) field = -1;
    picture.panel = rows.lines;
    picture.panel_width = kPanelWidth;
    picture.panel_scroll =
        std::min(panel_scroll, std::max(0, static_cast<int>(rows.lines.size()) - 5));
    picture.panel_highlight = field >= 0 ? rows.field_rows[field] : -1;
    const engine::World& w = session.world();
    picture.status.push_back(
        fmt::format("{:.1f} s  x{:g}{}{}  {:.1f} px/m  game {:.2f} ms  draw {:.2f} ms", w.time.time,
                    kSpeeds[speed], paused ? "  PAUSED" : "", o.autopilot ? "  autopilot" : "",
                    scene.camera().pixels_per_metre, step_seconds * 1e3, draw_seconds * 1e3));
    if (!note.empty()) picture.status.push_back(note);
    window->Show(picture);
    draw_seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - draw_start).count();
    ++shown;
    if (paced) {
      const double spent =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - frame_start).count();
      if (spent < kFrameBudget)
        std::this_thread::sleep_for(std::chrono::duration<double>(kFrameBudget - spent));
    }
  }
  if (recorder && !recorder->End(done, session.world())) {
    err << "borough view: the recording " << o.record_file << " could not be written in full\n";
    return 1;
  }
  view_scene.reset();  // it observes the World, which Stop ends
  session.Stop();
  out << fmt::format("view: {} frames shown, {} game frames, {:.2f} game seconds ({} video)\n",
                     shown, done, done / 60.0, driver);
  return InterruptExitStatus();
}

}  // namespace app
