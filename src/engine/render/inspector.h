#pragma once
// The inspector's model: what the side panel lists for one object, read live through the
// reflection registry. Each field carries the address a playtest names it by
// ("/Path/To/Object#Type.field"), so the panel can hand it on.
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace engine::render {

struct InspectedField {
  std::string name;
  std::string value;    // the field's value as JSON text, cut at `max_value_chars`
  std::string address;  // "/Path#Type.field"
};

struct InspectedComponent {
  std::string type;
  bool enabled = true;                 // false for a disabled behaviour
  std::vector<InspectedField> fields;  // the type's own fields after its bases', as described
};

struct Inspection {
  std::string path;
  std::string tag;
  int layer = 0;
  std::string layerName;  // empty when the layer has no name
  bool activeSelf = false;
  bool activeInHierarchy = false;
  std::vector<InspectedComponent> components;  // in the object's order
};

// Reads `go` now; do not keep pointers from the World in the result, it holds text only.
Inspection Inspect(const GameObject& go, size_t max_value_chars = 120);

// The inspection as lines of text, one a row of the panel ("Type", "  field = value").
std::vector<std::string> InspectionLines(const Inspection& inspection);

}  // namespace engine::render
