#include "engine/core/layers.h"

#include <array>

namespace engine::LayerMask {

namespace {
std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n;
    return n;
  }();
  return names;
}
struct Init {
  Init() { ResetToDefaults(); }
} init;
}  // namespace

void ResetToDefaults() {
  auto& n = Names();
  for (auto& s : n) s.clear();
  n[0] = "Default";
  n[1] = "TransparentFX";
  n[2] = "Ignore Raycast";
  n[4] = "Water";
  n[5] = "UI";
  // The game's layers.
  const char* game[] = {"Player",    "Enemy",     "RagdollLayer", "five_star_cop",
                        "Ground",    "Buildings", "Vehicles",     "Pickups",
                        "PathNodes", "Minimap",   "Props",        "Trigger"};
  int i = 8;
  for (const char* g : game) n[i++] = g;
}

int NameToLayer(std::string_view name) {
  const auto& n = Names();
  for (int i = 0; i < 32; ++i)
    if (!n[i].empty() && n[i] == name) return i;
  return -1;
}

std::string LayerToName(int layer) {
  return layer >= 0 && layer < 32 ? Names()[layer] : std::string();
}

int GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (auto name : names) mask |= Bit(NameToLayer(name));
  return mask;
}

bool SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer > 31) return false;
  Names()[layer] = std::move(name);
  return true;
}

}  // namespace engine::LayerMask
