/*
 * Draws a whole picture through SDL: the map, the HUD and status lines over it, and the panel to
 * its right. SDL paints in call order, so the order of the calls decides what covers what. Fill
 * and Disc only collect geometry, which FlushGeometry sends; lines, Rect and Text draw at once, so
 * pending batches must be flushed before them. Text keeps its rendered textures between frames,
 * and Draw drops the ones that fall out of use.
 */
#include "engine/render/painter.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace engine::render {

namespace {

constexpr int kDiscSides = 12;
constexpr uint64_t kTextKeptFrames = 90;  // a text unused this long is dropped
// Trimming starts above half of this, 1024 texts.
constexpr size_t kTextCacheLimit = 2048;

uint32_t Pack(Rgba c) {
  return (c.r << 24) | (c.g << 16) | (c.b << 8) | c.a;
}

SDL_Color ToSdl(Rgba c) {
  return {c.r, c.g, c.b, c.a};
}

void SetColour(SDL_Renderer* r, Rgba c) {
  SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
}

Rgba Darker(Rgba c) {
  return {static_cast<uint8_t>(c.r * 0.55f), static_cast<uint8_t>(c.g * 0.55f),
          static_cast<uint8_t>(c.b * 0.55f), c.a};
}

}  // namespace

std::string DefaultFontPath() {
  static const char* candidates[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                     "/usr/share/fonts/TTF/DejaVuSans.ttf",
                                     "/usr/share/fonts/dejavu/DejaVuSans.ttf"};
  // The error_code overload keeps an unreadable path from throwing; it just counts as not found.
  std::error_code ec;
  for (const char* p : candidates)
    if (std::filesystem::is_regular_file(p, ec)) return p;
  return {};
}

// If the font library fails to start, font_path_ stays empty, Font returns null and Text draws
// nothing, while shapes still work.
Painter::Painter(SDL_Renderer* renderer) : renderer_(renderer) {
  if (!TTF_WasInit() && TTF_Init() != 0) return;
  font_path_ = DefaultFontPath();
}

// The renderer is not owned, but it must still exist here because the textures belong to it.
Painter::~Painter() {
  for (auto& [key, t] : texts_) SDL_DestroyTexture(t.texture);
  for (auto& [px, f] : fonts_) TTF_CloseFont(f);
}

TTF_Font* Painter::Font(int pixels) {
  // Sizes outside the range share the nearest font: 4 opens size 6 and 120 opens size 96.
  pixels = std::clamp(pixels, 6, 96);
  if (auto it = fonts_.find(pixels); it != fonts_.end()) return it->second;
  TTF_Font* f = font_path_.empty() ? nullptr : TTF_OpenFont(font_path_.c_str(), pixels);
  // A null result is stored as well, so a font that fails to open is not tried again on every
  // draw.
  fonts_[pixels] = f;
  return f;
}

void Painter::Draw(const Picture& p) {
  // Advanced before any drawing, so the texts used below carry this frame's number when the cache
  // is trimmed.
  ++frame_;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SetColour(renderer_, p.style ? p.style->background : Rgba{0, 0, 0, 255});
  SDL_RenderClear(renderer_);
  SDL_Rect map{0, 0, p.camera.width, p.camera.height};
  // Keeps the map, HUD and status lines out of the panel's area; the clip is lifted before the
  // panel is drawn.
  SDL_RenderSetClipRect(renderer_, &map);
  if (p.map && p.style) Map(p);
  if (p.hud) Hud(*p.hud);
  float y = 4;
  for (const std::string& line : p.status) {
    Text(line, 6, y, 14, {255, 255, 255, 255});
    y += 17;
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (p.panelWidth > 0) Panel(p);
  // Texts not drawn for a while give their textures back.
  if (texts_.size() > kTextCacheLimit / 2)
    std::erase_if(texts_, [&](auto& kv) {
      // Below the limit only texts idle for more than 90 frames go. At the limit recently used
      // ones are dropped too, and Text renders them again when next needed.
      if (frame_ - kv.second.used <= kTextKeptFrames && texts_.size() < kTextCacheLimit)
        return false;
      SDL_DestroyTexture(kv.second.texture);
      return true;
    });
}

void Painter::Fill(const std::array<Vector2, 4>& q, Rgba c) {
  // Corners in order around the quad: an axis-aligned one has its edges alternately level and
  // upright, starting with either.
  auto level = [&](int a, int b) { return q[a].y == q[b].y; };
  auto upright = [&](int a, int b) { return q[a].x == q[b].x; };
  const bool aligned = (level(0, 1) && upright(1, 2) && level(2, 3) && upright(3, 0)) ||
                       (upright(0, 1) && level(1, 2) && upright(2, 3) && level(3, 0));
  // Only opaque quads may take the rectangle path, because FlushGeometry draws rectangles with
  // blending off.
  if (aligned && c.a == 255) {
    // Only one batch may hold geometry at a time: sending the other kind first keeps shapes in the
    // order they were requested.
    if (!indices_.empty()) FlushGeometry();
    // Corners 0 and 2 are opposite whichever edge comes first, so they span the rectangle.
    const float x0 = std::min(q[0].x, q[2].x), x1 = std::max(q[0].x, q[2].x);
    const float y0 = std::min(q[0].y, q[2].y), y1 = std::max(q[0].y, q[2].y);
    rects_.push_back({c, SDL_FRect{x0, y0, x1 - x0, y1 - y0}});
    return;
  }
  if (!rects_.empty()) FlushGeometry();
  const int base = static_cast<int>(vertices_.size());
  for (const Vector2& v : q) vertices_.push_back({{v.x, v.y}, ToSdl(c), {0, 0}});
  // Two triangles sharing the diagonal from corner 0 to 2 cover a convex quad; `base` shifts the
  // indices past vertices already waiting.
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

// Adds a fan of 12 triangles around the centre: 13 vertices and 36 indices. The modulo closes it,
// joining rim point 11 back to rim point 0.
void Painter::Disc(Vector2 centre, float radius, Rgba c) {
  if (!rects_.empty()) FlushGeometry();
  const int base = static_cast<int>(vertices_.size());
  vertices_.push_back({{centre.x, centre.y}, ToSdl(c), {0, 0}});
  for (int i = 0; i < kDiscSides; ++i) {
    float a = 6.2831853f * i / kDiscSides;
    vertices_.push_back(
        {{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)}, ToSdl(c), {0, 0}});
  }
  for (int i = 0; i < kDiscSides; ++i) {
    indices_.push_back(base);
    indices_.push_back(base + 1 + i);
    indices_.push_back(base + 1 + (i + 1) % kDiscSides);
  }
}

// Sends whichever batch is pending and leaves both empty, with blending on again for later calls.
void Painter::FlushGeometry() {
  if (!rects_.empty()) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    std::vector<SDL_FRect> run;
    for (size_t i = 0; i < rects_.size(); ++i) {
      run.push_back(rects_[i].second);
      // Only neighbours of equal colour are merged, since sorting by colour would change what
      // covers what. Colours A, A, B, A make three calls.
      if (i + 1 == rects_.size() || !(rects_[i + 1].first == rects_[i].first)) {
        SetColour(renderer_, rects_[i].first);
        SDL_RenderFillRectsF(renderer_, run.data(), static_cast<int>(run.size()));
        run.clear();
      }
    }
    rects_.clear();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  if (!indices_.empty())
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
  vertices_.clear();
  indices_.clear();
}

// Relies on the shapes being sorted by layer: `i` stops at the first shape that is not a surface,
// and the later loop carries on from there.
void Painter::Map(const Picture& p) {
  const MapCamera& cam = p.camera;
  const MapStyle& style = *p.style;
  const MapFrame& f = *p.map;
  auto screen = [&](Vector2 w) { return cam.ToScreen(w); };
  const float min_r = style.minBodyPixels;

  auto shape_px = [&](const MapShape& s, std::array<Vector2, 4>& q) {
    for (int i = 0; i < 4; ++i) q[i] = screen(s.corner[i]);
  };
  // Surfaces, then the path lines over them, then everything standing on them.
  size_t i = 0;
  for (; i < f.shapes.size() && f.shapes[i].layer == MapLayer::Surface; ++i) {
    const MapShape& s = f.shapes[i];
    if (s.disc) {
      // At least one pixel, so that small surfaces do not vanish when zoomed out.
      Disc(screen(s.corner[0]), std::max(s.radius * cam.pixelsPerMetre, 1.0f), s.colour);
    } else {
      std::array<Vector2, 4> q;
      shape_px(s, q);
      Fill(q, s.colour);
    }
  }
  // The path lines draw at once, so the surfaces must reach the renderer before them.
  FlushGeometry();
  // A path's segments join end to start: each run of them is one polyline call.
  std::vector<SDL_FPoint> run;
  for (size_t k = 0; k < f.lines.size(); ++k) {
    const MapLine& l = f.lines[k];
    if (run.empty()) {
      Vector2 a = screen(l.a);
      run.push_back({a.x, a.y});
    }
    Vector2 b = screen(l.b);
    run.push_back({b.x, b.y});
    // Exact equality is enough because both ends are copies of the same node position. Two joined
    // segments give one run of three points; a culled segment or a change of colour starts a new
    // run.
    const bool joins =
        k + 1 < f.lines.size() && f.lines[k + 1].a == l.b && f.lines[k + 1].colour == l.colour;
    if (!joins) {
      SetColour(renderer_, l.colour);
      SDL_RenderDrawLinesF(renderer_, run.data(), static_cast<int>(run.size()));
      run.clear();
    }
  }
  if (f.hasCone) {
    Vector2 a = screen(f.cone[0]), b = screen(f.cone[1]), c = screen(f.cone[2]);
    SDL_Vertex v[3] = {{{a.x, a.y}, ToSdl(style.cone), {0, 0}},
                       {{b.x, b.y}, ToSdl(style.cone), {0, 0}},
                       {{c.x, c.y}, ToSdl(style.cone), {0, 0}}};
    // The cone is translucent by default and comes before the bodies, so it tints the ground and
    // the paths but not what stands on them.
    SDL_RenderGeometry(renderer_, nullptr, v, 3, nullptr, 0);
  }
  std::vector<const MapShape*> outlines;
  for (; i < f.shapes.size(); ++i) {
    const MapShape& s = f.shapes[i];
    // Outlines draw at once while the other shapes are batched, so they wait until the batch has
    // been flushed.
    if (s.layer == MapLayer::Trigger) {
      outlines.push_back(&s);
      continue;
    }
    if (s.disc && s.part) {
      // Wheels and bones: as large as they are, a shade darker than their body.
      Disc(screen(s.corner[0]), std::max(s.radius * cam.pixelsPerMetre, 1.0f), Darker(s.colour));
    } else if (s.disc) {
      // A body of radius 0.3 m at 4 pixels per metre would be 1.2 pixels, so the default minimum
      // of 3.5 applies.
      float r = std::max(s.radius * cam.pixelsPerMetre, min_r);
      // A disc one pixel larger underneath leaves a dark rim around bodies; pickups go without.
      if (s.layer != MapLayer::Pickup) Disc(screen(s.corner[0]), r + 1, Darker(s.colour));
      Disc(screen(s.corner[0]), r, s.colour);
    } else {
      std::array<Vector2, 4> q;
      shape_px(s, q);
      Fill(q, s.colour);
    }
  }
  FlushGeometry();
  // Repeats the first point at the end to close the loop: 13 points for a disc, 5 for a quad. A
  // disc's outline runs two pixels outside its drawn radius.
  auto outline = [&](const MapShape& s, Rgba c) {
    SetColour(renderer_, c);
    if (s.disc) {
      Vector2 o = screen(s.corner[0]);
      float r = std::max(s.radius * cam.pixelsPerMetre, min_r) + 2;
      SDL_FPoint pts[kDiscSides + 1];
      for (int k = 0; k <= kDiscSides; ++k) {
        float a = 6.2831853f * k / kDiscSides;
        pts[k] = {o.x + r * std::cos(a), o.y + r * std::sin(a)};
      }
      SDL_RenderDrawLinesF(renderer_, pts, kDiscSides + 1);
    } else {
      SDL_FPoint pts[5];
      for (int k = 0; k < 5; ++k) {
        Vector2 v = screen(s.corner[k % 4]);
        pts[k] = {v.x, v.y};
      }
      SDL_RenderDrawLinesF(renderer_, pts, 5);
    }
  };
  for (const MapShape* s : outlines) outline(*s, s->colour);
  if (f.hasPlayer) {
    Vector2 at = screen(f.player);
    // With the default style the marker is 7 pixels at 4 pixels per metre, and 10 at 20 pixels per
    // metre, where half a metre is larger.
    const float r = std::max(min_r * 2.0f, 0.5f * cam.pixelsPerMetre);
    Disc(at, r + 1.5f, {0, 0, 0, 255});
    Disc(at, r, style.player);
    // Without this flush the heading line would end up under the marker's discs.
    FlushGeometry();
    // The heading line is at least 2 m and at least 10 pixels long: 2.5 m at 4 pixels per metre, 2
    // m at 10.
    Vector2 tip = screen(f.player + f.playerForward * std::max(2.0f, 10.0f / cam.pixelsPerMetre));
    SetColour(renderer_, {0, 0, 0, 255});
    SDL_RenderDrawLineF(renderer_, at.x, at.y, tip.x, tip.y);
  }
  // A body's child colliders carry the same object, so they are all outlined with it.
  if (p.selected)
    for (const MapShape& s : f.shapes)
      if (s.object == p.selected) outline(s, style.selection);
}

// Draws at once with the current blend mode, bypassing the batches, so none may be pending; Map
// ends with them flushed.
void Painter::Rect(const engine::Rect& r, Rgba c, bool filled) {
  SetColour(renderer_, c);
  SDL_FRect fr{r.x, r.y, r.width, r.height};
  if (filled)
    SDL_RenderFillRectF(renderer_, &fr);
  else
    SDL_RenderDrawRectF(renderer_, &fr);
}

void Painter::Hud(const HudFrame& hud) {
  for (const HudItem& item : hud.items) {
    switch (item.kind) {
      case HudItem::Panel:
        if (item.colour.a > 0) Rect(item.rect, item.colour, true);
        break;
      case HudItem::Image: {
        // Images show as their colour, see-through so that the map stays readable under them.
        engine::Rect r = item.rect;
        Rgba colour = item.colour;
        // An opaque colour goes from 255 to 153, and the back of a partly filled image to a third
        // of that, 51.
        colour.a = static_cast<uint8_t>(colour.a * 0.6f);
        if (item.fill < 1.0f) {
          Rgba back = colour;
          back.a = static_cast<uint8_t>(back.a / 3);
          Rect(item.rect, back, true);
          // The full rectangle stays behind as a faint track: a fill of 0.25 on 200 pixels draws
          // 50 in the stronger colour.
          r.width *= std::clamp(item.fill, 0.0f, 1.0f);
        }
        Rect(r, colour, true);
        if (item.handler == item.object) Rect(item.rect, {0, 0, 0, 160}, false);
        break;
      }
      case HudItem::Text: {
        const int px = static_cast<int>(std::lround(item.fontPixels));
        // A dark shadow keeps light texts readable over light images and the map.
        const float y = item.rect.y + (item.rect.height - px) * 0.5f;
        Text(item.text, item.rect.x + 3, y + 1, px, {0, 0, 0, item.colour.a}, item.rect.width);
        Text(item.text, item.rect.x + 2, y, px, item.colour, item.rect.width);
        break;
      }
    }
  }
  // A button's name when it shows no text of its own, so that every control can be told apart.
  for (size_t k = 0; k < hud.items.size(); ++k) {
    const HudItem& item = hud.items[k];
    if (item.kind != HudItem::Image || item.handler != item.object) continue;
    bool labelled = false;
    for (const HudItem& other : hud.items)
      if (other.kind == HudItem::Text && other.handler == item.object && !other.text.empty())
        labelled = true;
    if (!labelled)
      Text(item.object->name(), item.rect.x + 3, item.rect.y + 3,
           std::clamp(static_cast<int>(item.rect.height * 0.22f), 8, 16), {0, 0, 0, 255},
           item.rect.width - 4);
  }
}

void Painter::Panel(const Picture& p) {
  // The panel starts where the map's viewport ends, so the window has to be camera width plus
  // panel width wide.
  const float x = static_cast<float>(p.camera.width);
  Rect({x, 0, static_cast<float>(p.panelWidth), static_cast<float>(p.camera.height)},
       {24, 24, 28, 255}, true);
  const float line_h = kPanelLine;
  float y = kPanelTop;
  // A negative scroll counts as 0, and one past the end shows no rows.
  for (size_t k = std::max(0, p.panelScroll); k < p.panel.size(); ++k) {
    // Stops before a row that would not fit whole.
    if (y > p.camera.height - line_h) break;
    if (static_cast<int>(k) == p.panelHighlight)
      Rect({x, y, static_cast<float>(p.panelWidth), line_h}, {70, 70, 120, 255}, true);
    const bool heading = !p.panel[k].starts_with("  ");
    float indent = 6;
    // A swatch with zero alpha means none for this row.
    if (k < p.panelSwatches.size() && p.panelSwatches[k].a > 0) {
      Rect({x + 8, y + 2, 11, 11}, p.panelSwatches[k], true);
      indent = 16;
    }
    Text(p.panel[k], x + indent, y, 12,
         heading ? Rgba{255, 230, 150, 255} : Rgba{220, 220, 220, 255}, p.panelWidth - 10);
    y += line_h;
  }
}

// Renders a text once for each combination of words, size and colour, then copies the stored
// texture. A shadow and its text are therefore two entries, and a text whose colour or content
// keeps changing fills the cache.
void Painter::Text(const std::string& text, float x, float y, int pixels, Rgba c, float max_width) {
  if (text.empty() || pixels < 4) return;
  auto key = std::make_tuple(text, pixels, Pack(c));
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    TTF_Font* font = Font(pixels);
    if (!font) return;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), ToSdl(c));
    if (!s) return;
    CachedText t;
    t.texture = SDL_CreateTextureFromSurface(renderer_, s);
    t.w = s->w;
    t.h = s->h;
    SDL_FreeSurface(s);
    // Failures are not stored, so the text is tried again on the next draw.
    if (!t.texture) return;
    it = texts_.emplace(key, t).first;
  }
  // Marks the text as in use, which keeps Draw from dropping it as idle.
  it->second.used = frame_;
  int w = it->second.w;
  // Long texts are cut at the right, not squeezed: 120 pixels with a limit of 80 show their left
  // 80. A limit of zero or less means none.
  if (max_width > 0) w = std::min(w, static_cast<int>(max_width));
  SDL_Rect src{0, 0, w, it->second.h};
  SDL_FRect dst{x, y, static_cast<float>(w), static_cast<float>(it->second.h)};
  SDL_RenderCopyF(renderer_, it->second.texture, &src, &dst);
}

}  // namespace engine::render
