#pragma once
// What `borough view` does with each window event and each shown frame, apart from the window:
// keys and the mouse become the touch controls, HUD taps, selection, zoom and pan; a shown frame
// steps the Session zero or more game frames (pause, single step, speeds) through the same input
// and UI bridges as `borough run`, and composes the picture.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "app/autopilot.h"
#include "app/recording.h"
#include "app/session.h"
#include "app/view_input.h"
#include "app/view_scene.h"
#include "engine/render/window.h"

namespace app {

// The keys of the viewer, for --help, the panel and the README.
extern const char* const kViewKeys;

class ViewLoop {
 public:
  // `recorder`, when given, records every game frame's input and taps; it must outlive the loop.
  ViewLoop(Session& session, bool autopilot, uint32_t seed, RunRecorder* recorder = nullptr);

  void Handle(const engine::render::WindowEvent& e);
  // The window's size in pixels: the map takes what the panel leaves (the opening size until
  // told otherwise).
  void SetWindowSize(int width, int height);
  // The game frames owed for one shown frame: none while paused (one after N), else as many as
  // the speed gives (fractions carry over).
  void Advance();
  // The picture of this frame, valid until the next call; `draw_ms` is shown on the status line.
  const engine::render::Picture& Compose(double draw_ms = 0);

  bool quit() const { return quit_; }
  int64_t game_frames() const { return done_; }
  bool paused() const { return paused_; }
  float speed() const;
  const std::string& note() const { return note_; }
  ViewScene& scene() { return scene_; }
  // Where C puts the highlighted address (the window's clipboard).
  std::function<void(const std::string&)> clipboard;

  // The HUD controls that keys press, in order ("1" the first).
  static const std::vector<std::string>& HudKeys();

 private:
  struct Tap {
    std::string kind;  // "click", "down", "up", "drag"
    engine::Ref<engine::GameObject> target;
    float value = 0;  // a drag's slider value
  };
  struct PanelRows {
    std::vector<std::string> lines;
    std::vector<engine::render::Rgba> swatches;  // per line (the legend's colours)
    // The rows , and . move over: each field (its address, copied by C; Enter follows a
    // reference), and each object listed (a scene root, a child: Enter selects it).
    std::vector<int> field_rows;  // the line of each
    std::vector<std::string> addresses;
    std::vector<engine::Ref<engine::GameObject>> objects;  // null for a field
  };
  void Key(const std::string& key);
  void Pick(float x, float y);
  void Select(engine::GameObject* go);
  // Enter on the highlighted row: an object row selects it, a reference field its object.
  void Follow();
  void Press(engine::GameObject* control, const char* kind);
  // Moves the slider being dragged to the value under the pointer's x.
  void DragSlider(float x);
  void Step();
  PanelRows Rows(engine::GameObject* go) const;

  Session& session_;
  bool autopilot_;
  RunRecorder* recorder_;
  ViewScene scene_;
  ViewControls controls_;
  Autopilot pilot_;
  std::deque<Tap> taps_;
  engine::Ref<engine::GameObject> held_;      // a hold-only control under the pressed button
  engine::Ref<engine::GameObject> dragging_;  // a slider under the pressed button
  bool paused_ = false, step_once_ = false, quit_ = false, panning_ = false;
  size_t speed_;
  double owed_ = 0;
  int panel_scroll_ = 0, shown_scroll_ = 0, field_ = -1;
  int map_width_ = kWindowMapWidth, map_height_ = kWindowMapHeight;
  PanelRows rows_;
  int64_t done_ = 0;
  double step_seconds_ = 0;
  std::string note_;
  engine::render::HudFrame labelled_;
  engine::render::Picture picture_;
};

}  // namespace app
