#pragma once
// A window that shows Pictures and reports the keyboard and the mouse as plain events. It works
// under any SDL video driver, the offscreen and dummy ones included (SDL_VIDEODRIVER). The user
// may resize it: width() and height() say its size now.
#include <memory>
#include <string>

#include "engine/render/picture.h"

namespace engine::render {

struct WindowEvent {
  enum Kind { Quit, KeyDown, KeyUp, ButtonDown, ButtonUp, Motion, Wheel };
  Kind kind = Quit;
  std::string key;      // keys: lower-case names ("w", "left", "left shift", "space", "f1")
  bool repeat = false;  // a key held down repeating
  bool shift = false, ctrl = false;
  int button = 0;        // 1 left, 2 middle, 3 right
  float x = 0, y = 0;    // the pointer, pixels
  float dx = 0, dy = 0;  // Motion: since the last one
  float wheel = 0;       // Wheel: up is positive
};

class Window {
 public:
  // Null with `error` set when no window can be opened.
  static std::unique_ptr<Window> Open(const std::string& title, int width, int height,
                                      std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The next pending event; false when there is none.
  bool Poll(WindowEvent& event);
  // Draws the picture and shows it.
  void Show(const Picture& picture);
  int width() const;
  int height() const;
  void SetClipboard(const std::string& text);
  std::string videoDriver() const;
  std::string rendererName() const;

 private:
  struct Impl;
  explicit Window(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::render
