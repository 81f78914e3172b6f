/*
 * Picks map colours from names. Tags use an exact table and fall back to a hash, so an unlisted
 * tag keeps its colour between runs; surfaces take the first matching rule, so specific rules must
 * stand before general ones.
 */
#include "engine/render/map_style.h"

#include <array>

namespace engine::render {

Rgba MapStyle::TagColour(std::string_view tag) const {
  if (auto it = tags.find(tag); it != tags.end()) return it->second;
  // FNV-1a of the name picks one of a set of colours that read well on the ground colours.
  static constexpr std::array<Rgba, 12> kSet{{{230, 25, 75, 255},
                                              {60, 180, 75, 255},
                                              {255, 225, 25, 255},
                                              {0, 130, 200, 255},
                                              {245, 130, 48, 255},
                                              {145, 30, 180, 255},
                                              {70, 240, 240, 255},
                                              {240, 50, 230, 255},
                                              {210, 245, 60, 255},
                                              {250, 190, 212, 255},
                                              {0, 128, 128, 255},
                                              {170, 110, 40, 255}}};
  // Unsigned overflow wraps as the hash needs. The tag "a" hashes to 3826002220, and modulo 12
  // that is 4, the fifth colour. Reordering or resizing the set changes the colours of unlisted
  // tags.
  uint32_t h = 2166136261u;
  for (unsigned char c : tag) h = (h ^ c) * 16777619u;
  return kSet[h % kSet.size()];
}

Rgba MapStyle::SurfaceColour(std::string_view layer, std::string_view name) const {
  for (const SurfaceRule& r : surfaces)
    if ((r.layer.empty() || r.layer == layer) && name.starts_with(r.namePrefix)) return r.colour;
  return surfaceDefault;
}

}  // namespace engine::render
