#pragma once
// Names of scenes, prefabs and assets become file names under data/: they must stay inside it.
#include <string_view>

namespace engine {

// Not empty, not "." or "..", no path separators and no control characters.
inline bool IsSafeFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

}  // namespace engine
