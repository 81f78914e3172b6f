#pragma once
// Tags and the 32 named layers with name, index and mask conversion.
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

namespace LayerMask {
// -1 when the name is unknown.
int NameToLayer(std::string_view name);
// Empty when the layer has no name.
std::string LayerToName(int layer);
int GetMask(std::initializer_list<std::string_view> names);
inline int Bit(int layer) {
  return layer >= 0 && layer < 32 ? (1 << layer) : 0;
}
inline constexpr int kAll = ~0;
// Names a layer (project settings); false when the index is out of range.
bool SetLayerName(int layer, std::string name);
// The built-in names (Default 0, TransparentFX 1, Ignore Raycast 2, Water 4, UI 5) plus the
// game's own from 8 on, read from layers.json in the data folder ({"8": "Player", ...}).
void ResetToDefaults();
// Names the game's layers from a file of {"index": "name"}; entries outside 8..31 or without a
// name are refused with a log line. False when the file cannot be read or is no JSON object.
bool LoadNames(const std::string& path);
}  // namespace LayerMask

}  // namespace engine
