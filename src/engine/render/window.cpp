/*
 * Opens an SDL window, draws Pictures in it through a Painter and turns SDL's event queue into
 * WindowEvents. Open starts the video subsystem, then makes window, renderer and Painter, each
 * needing the one before; Impl owns them and undoes all of it. Poll and Show are independent, and
 * a caller drains Poll until it returns false.
 */
#include "engine/render/window.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/render/painter.h"

namespace engine::render {

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<Painter> painter;
  // The Painter goes first because it works through the renderer, and the renderer before its
  // window. Open creates an Impl after SDL_InitSubSystem has succeeded, so this quit matches
  // exactly one init, also when Open fails halfway.
  ~Impl() {
    painter.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height,
                                     std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no video: ") + SDL_GetError();
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  width, height, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
  if (!impl->window) {
    error = std::string("no window: ") + SDL_GetError();
    return nullptr;
  }
  // Headless drivers show nobody anything: the software renderer serves them without loading
  // a GL stack.
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool headless =
      driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy");
  // SDL reads the hint while creating a renderer, so it has to be set before the call below.
  if (headless) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED);
  // Second try for machines without an accelerated renderer.
  if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
  if (!impl->renderer) {
    error = std::string("no renderer: ") + SDL_GetError();
    return nullptr;
  }
  impl->painter = std::make_unique<Painter>(impl->renderer);
  return std::unique_ptr<Window>(new Window(std::move(impl)));
}

bool Window::Poll(WindowEvent& e) {
  SDL_Event ev;
  // Events of other types fall through to the next one, so false means the queue is empty and not
  // that an event was skipped.
  while (SDL_PollEvent(&ev)) {
    // Cleared for each event, so a reused WindowEvent carries no key or motion over from the last
    // one.
    e = WindowEvent{};
    const SDL_Keymod mods = SDL_GetModState();
    e.shift = (mods & KMOD_SHIFT) != 0;
    e.ctrl = (mods & KMOD_CTRL) != 0;
    switch (ev.type) {
      case SDL_QUIT:
        e.kind = WindowEvent::Quit;
        return true;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        e.kind = ev.type == SDL_KEYDOWN ? WindowEvent::KeyDown : WindowEvent::KeyUp;
        e.repeat = ev.key.repeat != 0;
        e.key = SDL_GetKeyName(ev.key.keysym.sym);
        // "Left Shift" becomes "left shift". The unsigned char parameter matters: tolower is
        // undefined for negative values, which bytes of a non-ASCII name can be.
        std::transform(e.key.begin(), e.key.end(), e.key.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return true;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        e.kind = ev.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::ButtonDown : WindowEvent::ButtonUp;
        e.button = ev.button.button;
        e.x = static_cast<float>(ev.button.x);
        e.y = static_cast<float>(ev.button.y);
        return true;
      case SDL_MOUSEMOTION:
        e.kind = WindowEvent::Motion;
        e.x = static_cast<float>(ev.motion.x);
        e.y = static_cast<float>(ev.motion.y);
        e.dx = static_cast<float>(ev.motion.xrel);
        e.dy = static_cast<float>(ev.motion.yrel);
        return true;
      case SDL_MOUSEWHEEL: {
        e.kind = WindowEvent::Wheel;
        e.wheel = ev.wheel.preciseY;
        // The pointer's position is asked for separately, so a wheel event has x and y as the
        // button events do.
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        e.x = static_cast<float>(x);
        e.y = static_cast<float>(y);
        return true;
      }
      default:
        break;
    }
  }
  return false;
}

void Window::Show(const Picture& picture) {
  impl_->painter->Draw(picture);
  SDL_RenderPresent(impl_->renderer);
}

int Window::width() const {
  int w = 0, h = 0;
  // The renderer's output size is in pixels and can differ from the window's size on high-DPI
  // displays.
  SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
  return w;
}

int Window::height() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
  return h;
}

void Window::SetClipboard(const std::string& text) {
  SDL_SetClipboardText(text.c_str());
}

std::string Window::videoDriver() const {
  const char* d = SDL_GetCurrentVideoDriver();
  // SDL returns null when no video driver is running, and a std::string must not be built from
  // null.
  return d ? d : "";
}

std::string Window::rendererName() const {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(impl_->renderer, &info) == 0 ? info.name : "";
}

}  // namespace engine::render
