/*
 * Keeps one table of 32 layer names and converts between names, indexes and masks. Init fills it
 * during static initialisation, first with the fixed names and then from layers.json; LoadNames
 * and SetLayerName can change it later. A mask holds only bits, so renaming a layer doesn't alter
 * masks already built.
 */
#include "engine/core/layers.h"

#include <array>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/log.h"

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
  LoadNames(DefaultDataPath() + "/layers.json");
}

bool LoadNames(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    Log::Errorf("{}: cannot be read; only the built-in layers are named", path);
    return false;
  }
  // With exceptions off, bad JSON gives a discarded value, which the object test below refuses.
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (!doc.is_object()) {
    Log::Errorf("{}: must hold a JSON object of \"index\": \"name\"", path);
    return false;
  }
  auto& n = Names();
  for (const auto& [key, name] : doc.items()) {
    int layer = -1;
    try {
      size_t used = 0;
      layer = std::stoi(key, &used);
      // stoi stops at the first non-digit: "8x" reads as 8 with 1 of 2 characters used, so it is
      // refused.
      if (used != key.size()) layer = -1;
    } catch (const std::exception&) {
      layer = -1;
    }
    if (layer < 8 || layer > 31 || !name.is_string() || name.get<std::string>().empty()) {
      Log::Errorf("{}: \"{}\": the game's layers are 8..31, each with a non-empty name", path, key);
      continue;
    }
    n[static_cast<size_t>(layer)] = name.get<std::string>();
  }
  return true;
}

int NameToLayer(std::string_view name) {
  const auto& n = Names();
  // The lowest index wins when two layers share a name, and an empty name finds nothing.
  for (int i = 0; i < 32; ++i)
    if (!n[i].empty() && n[i] == name) return i;
  return -1;
}

std::string LayerToName(int layer) {
  return layer >= 0 && layer < 32 ? Names()[layer] : std::string();
}

int GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  // An unknown name gives -1, whose bit is 0. "Default" and "UI" give 1 | 32 = 33.
  for (auto name : names) mask |= Bit(NameToLayer(name));
  return mask;
}

bool SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer > 31) return false;
  Names()[layer] = std::move(name);
  return true;
}

}  // namespace engine::LayerMask
