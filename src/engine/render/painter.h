#pragma once
// Draws a Picture with an SDL renderer (a window's or the software renderer over a surface).
// Internal to the render library: nothing outside it sees SDL.
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/picture.h"

namespace engine::render {

class Painter {
 public:
  explicit Painter(SDL_Renderer* renderer);  // not owned
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  void Draw(const Picture& picture);
  // The DejaVu font could be opened (texts are left out otherwise).
  bool hasFont() const { return !font_path_.empty(); }

 private:
  struct CachedText {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    uint64_t used = 0;
  };
  void Map(const Picture& p);
  void Hud(const HudFrame& hud);
  void Panel(const Picture& p);
  void Fill(const std::array<Vector2, 4>& q, Rgba c);
  void Disc(Vector2 centre, float radius, Rgba c);
  void FlushGeometry();
  void Rect(const engine::Rect& r, Rgba c, bool filled);
  void Text(const std::string& text, float x, float y, int pixels, Rgba c, float max_width = 0);
  TTF_Font* Font(int pixels);

  SDL_Renderer* renderer_;
  std::string font_path_;
  std::map<int, TTF_Font*> fonts_;
  std::map<std::tuple<std::string, int, uint32_t>, CachedText> texts_;
  uint64_t frame_ = 0;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  // Axis-aligned opaque quads go to the renderer's rectangle fill, far cheaper than triangles
  // in the software renderer; a run of one colour is one call.
  std::vector<std::pair<Rgba, SDL_FRect>> rects_;
};

}  // namespace engine::render
