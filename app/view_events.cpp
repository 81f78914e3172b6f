/*
 * Turns the text of an event script into window events filed by the number of frames shown before
 * they are due, and hands them out one frame at a time. Parse checks the frame, the verb and its
 * arguments line by line and gives up at the first bad line. The pointer position carries over
 * from line to line, so drags, releases and wheel turns depend on the order of the lines in the
 * text, whatever their frame numbers say.
 */
#include "app/view_events.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace app {

namespace {

using engine::render::WindowEvent;

// strtod stops at the first character it cannot use, so asking for the end of the word there
// rejects "12px". It also accepts "inf" and "nan", which the finite test turns away.
bool Number(const std::string& word, double& out) {
  if (word.empty()) return false;
  char* end = nullptr;
  out = std::strtod(word.c_str(), &end);
  return *end == '\0' && std::isfinite(out);
}

// The rest of the line after `in`'s position, without the blanks around it.
std::string Rest(std::istringstream& in) {
  std::string rest;
  std::getline(in, rest);
  const size_t first = rest.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return rest.substr(first, rest.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

std::optional<ViewEvents> ViewEvents::Parse(const std::string& text, std::string& error) {
  ViewEvents out;
  std::istringstream lines(text);
  std::string line;
  float x = 0, y = 0;  // where the pointer is, for drags
  for (int number = 1; std::getline(lines, line); ++number) {
    auto fail = [&](const std::string& what) {
      error = "line " + std::to_string(number) + ": " + what;
      return std::nullopt;
    };
    std::istringstream in(line);
    std::string frame_word, verb;
    if (!(in >> frame_word) || frame_word.starts_with("#")) continue;
    double frame = 0;
    // Reading the frame as a double lets "1e3" stand for 1000 while "2.5" fails the floor test.
    // The upper bound keeps the cast to an integer exact.
    if (!Number(frame_word, frame) || frame < 0 || frame != std::floor(frame) || frame > 1e9)
      return fail("a frame number (0 or more) is needed, got \"" + frame_word + "\"");
    const auto at = static_cast<int64_t>(frame);
    if (!(in >> verb)) return fail("an event is needed after the frame");
    std::vector<double> args;
    std::string name;
    const bool takes_key = verb == "press" || verb == "down" || verb == "up";
    const size_t wanted =
        verb == "click" || verb == "rclick" || verb == "mousedown" || verb == "drag" ? 2
        : verb == "wheel"                                                            ? 1
                                                                                     : 0;
    // A key name is the whole rest of the line, because names such as "left shift" hold a blank.
    // It is not checked against any list of keys.
    if (takes_key) {
      name = Rest(in);
      if (name.empty()) return fail(verb + " needs a key name");
    } else {
      for (std::string word; in >> word;) {
        double v = 0;
        if (!Number(word, v)) return fail(verb + ": \"" + word + "\" is no number");
        args.push_back(v);
      }
      if (verb != "click" && verb != "rclick" && verb != "mousedown" && verb != "drag" &&
          verb != "wheel" && verb != "mouseup" && verb != "quit")
        return fail("unknown event \"" + verb +
                    "\" (press, down, up, click, rclick, mousedown, drag, mouseup, wheel, quit)");
      if (args.size() != wanted)
        return fail(verb + " takes " + std::to_string(wanted) + " number" +
                    (wanted == 1 ? "" : "s") + ", got " + std::to_string(args.size()));
    }
    // Events append in the order of the lines, so after "5 press w" and "6 down w" frame 6 holds
    // the release first and then the new press.
    auto add = [&](int64_t when, WindowEvent e) { out.by_frame_[when].push_back(std::move(e)); };
    WindowEvent e;
    if (takes_key) {
      e.key = name;
      e.kind = verb == "up" ? WindowEvent::KeyUp : WindowEvent::KeyDown;
      add(at, e);
      if (verb == "press") {
        e.kind = WindowEvent::KeyUp;
        add(at + 1, e);
      }
    } else if (verb == "click" || verb == "rclick" || verb == "mousedown") {
      x = static_cast<float>(args[0]);
      y = static_cast<float>(args[1]);
      e.kind = WindowEvent::ButtonDown;
      e.button = verb == "rclick" ? 3 : 1;
      e.x = x;
      e.y = y;
      add(at, e);
      if (verb != "mousedown") {
        e.kind = WindowEvent::ButtonUp;
        add(at + 1, e);
      }
    } else if (verb == "drag") {
      e.kind = WindowEvent::Motion;
      e.dx = static_cast<float>(args[0]);
      e.dy = static_cast<float>(args[1]);
      // Drags are relative and add up: "click 100 50", "drag 10 -5" and "drag 10 0" leave the
      // pointer at (120, 45), where a later mouseup or wheel takes place.
      x += e.dx;
      y += e.dy;
      e.x = x;
      e.y = y;
      add(at, e);
    } else if (verb == "mouseup") {
      e.kind = WindowEvent::ButtonUp;
      e.button = 1;
      e.x = x;
      e.y = y;
      add(at, e);
    } else if (verb == "wheel") {
      e.kind = WindowEvent::Wheel;
      e.wheel = static_cast<float>(args[0]);
      e.x = x;
      e.y = y;
      add(at, e);
    } else {
      e.kind = WindowEvent::Quit;
      add(at, e);
    }
  }
  return out;
}

// The shared empty list lets a frame without events return a reference too, without adding an
// entry to the map, which would change last_frame().
const std::vector<engine::render::WindowEvent>& ViewEvents::At(int64_t shown) const {
  static const std::vector<engine::render::WindowEvent> none;
  auto it = by_frame_.find(shown);
  return it == by_frame_.end() ? none : it->second;
}

}  // namespace app
