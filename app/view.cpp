/*
 * Runs the game in a window from start to exit status. The parts are set up in order: scripted
 * events, the lock on the data folder, the window, then the session and its recording. Each frame
 * then handles real and scripted input, advances the loop, draws, and waits out the rest of its
 * 1/60 s. A failed step prints one line to err and returns 1, or kExitLocked when the folder's
 * lock is not obtained.
 */
#include "app/view.h"

#include <chrono>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <thread>

#include <fmt/format.h>

#include "app/data_lock.h"
#include "app/interrupt.h"
#include "app/recording.h"
#include "app/session.h"
#include "app/view_events.h"
#include "app/view_loop.h"
#include "engine/render/window.h"

namespace app {

namespace {
constexpr double kFrameBudget = 1.0 / 60.0;
}  // namespace

int ViewGame(const ViewOptions& o, std::ostream& out, std::ostream& err) {
  std::optional<ViewEvents> events;
  if (!o.events_file.empty()) {
    std::ifstream file(o.events_file, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    std::string error;
    if (!file) {
      err << "borough view: cannot read the events file " << o.events_file << "\n";
      return 1;
    }
    events = ViewEvents::Parse(text.str(), error);
    if (!events) {
      err << "borough view: " << o.events_file << ": " << error << "\n";
      return 1;
    }
  }
  SessionConfig config;
  config.seed = o.seed;
  config.scene = o.scene;
  config.data_dir = o.data_dir.empty() ? engine::DefaultPersistentDataPath() : o.data_dir;
  // Acquired before the Session starts on the folder, and declared before it, so the lock object
  // is destroyed after the session.
  DataLock lock;
  if (std::string error; !lock.Acquire(config.data_dir, error)) {
    err << "borough view: " << error << "\n";
    return kExitLocked;
  }
  std::string error;
  auto window = engine::render::Window::Open("Borough", kWindowMapWidth + kPanelWidth,
                                             kWindowMapHeight, error);
  if (!window) {
    err << "borough view: " << error << "\n";
    return 1;
  }
  EventLog log;
  Session session(config, &log);
  std::optional<RunRecorder> recorder;
  if (!o.record_file.empty()) recorder.emplace(o.record_detail);
  // Found runs in Start's hook, after the World is built and before the scene loads, so the
  // recorder sees the state the scene starts from.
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
  const std::string driver = window->videoDriver();
  // Headless drivers show nothing: there is no one to hold the frame rate for.
  const bool paced = driver != "offscreen" && driver != "dummy";
  int64_t shown = 0;
  {
    ViewLoop loop(session, o.autopilot, o.seed, recorder ? &*recorder : nullptr);
    loop.clipboard = [&](const std::string& text) { window->SetClipboard(text); };
    double draw_ms = 0, draw_total_ms = 0;
    // A frame count of 0 or less means no limit.
    while (!loop.quit() && !Interrupted() && (o.frames <= 0 || shown < o.frames)) {
      const auto frame_start = std::chrono::steady_clock::now();
      engine::render::WindowEvent e;
      loop.SetWindowSize(window->width(), window->height());
      while (window->Poll(e)) loop.Handle(e);
      // Scripted events are keyed by the number of frames already shown, so the first frame takes
      // those at 0, after the window's own events.
      if (events)
        for (const engine::render::WindowEvent& scripted : events->At(shown)) loop.Handle(scripted);
      loop.Advance();
      const auto draw_start = std::chrono::steady_clock::now();
      // Compose gets the previous frame's draw time, 0 on the first, as this one is not known
      // until Show returns.
      window->Show(loop.Compose(draw_ms));
      const auto end = std::chrono::steady_clock::now();
      draw_ms = std::chrono::duration<double, std::milli>(end - draw_start).count();
      draw_total_ms += draw_ms;
      ++shown;
      const double spent = std::chrono::duration<double>(end - frame_start).count();
      // A frame that took 10 ms sleeps about 6.7 ms; one slower than 16.7 ms goes straight on, and
      // the lost time is not made up.
      if (paced && spent < kFrameBudget)
        std::this_thread::sleep_for(std::chrono::duration<double>(kFrameBudget - spent));
    }
    // An interrupt only ends the loop, so the recording is still finished here.
    if (recorder && !recorder->End(loop.game_frames(), session.world())) {
      err << "borough view: the recording " << o.record_file << " could not be written in full\n";
      return 1;
    }
    out << fmt::format(
        "view: {} frames shown, {} game frames, {:.2f} game seconds; drawing {:.2f} ms a frame "
        "({} video, {} renderer)\n",
        shown, loop.game_frames(), loop.game_frames() / 60.0, shown ? draw_total_ms / shown : 0.0,
        driver, window->rendererName());
  }  // the loop observes the World, which Stop ends
  session.Stop();
  return InterruptExitStatus();
}

}  // namespace app
