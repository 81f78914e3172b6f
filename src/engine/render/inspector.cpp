/*
 * Turns one object into text for a side panel. Inspect walks the object's components and AddFields
 * reads their fields through the reflection data, rounding and shortening the JSON.
 * InspectionLines then flattens that result into rows without going back to the World.
 */
#include "engine/render/inspector.h"

#include <cmath>

#include "engine/core/layers.h"
#include "engine/reflect/type_info.h"

namespace engine::render {

namespace {

// Floats read back as doubles show their binary noise ("0.30000001192092896"): the panel rounds
// them to four decimals.
void Round(Value& v) {
  if (v.is_number_float()) {
    const double r = std::round(v.get<double>() * 1e4) / 1e4;
    // Replaces -0.0, which would print with its sign: -0.00001 rounds to -0 and is stored as 0.0.
    v = r == 0 ? 0.0 : r;
  } else if (v.is_structured()) {
    for (auto& e : v) Round(e);
  }
}

void AddFields(const TypeDesc& type, const Component& c, const std::string& address,
               size_t max_chars, std::vector<InspectedField>& out) {
  // Recursing first puts inherited fields ahead of the type's own.
  if (type.base()) AddFields(*type.base(), c, address, max_chars, out);
  for (const FieldInfo& f : type.fields()) {
    InspectedField field;
    field.name = f.name;
    field.address = address + "." + f.name;
    // A field without a writer still gets its row, with an empty value.
    if (f.write) {
      // A field that throws shows its error in place, so the other rows survive.
      try {
        Value v = f.write(&c);
        Round(v);
        field.value = v.dump();
      } catch (const std::exception& e) {
        field.value = std::string("<unreadable: ") + e.what() + ">";
      }
    }
    // With a limit of 120, a 130-character value becomes its first 120 plus three dots; error
    // texts are cut too.
    if (field.value.size() > max_chars) field.value = field.value.substr(0, max_chars) + "...";
    out.push_back(std::move(field));
  }
}

}  // namespace

Inspection Inspect(const GameObject& go, size_t max_value_chars) {
  Inspection in;
  in.path = go.path();
  in.tag = go.tag();
  in.layer = go.layer();
  in.layerName = LayerMask::LayerToName(go.layer());
  in.activeSelf = go.activeSelf();
  in.activeInHierarchy = go.activeInHierarchy();
  for (const auto& c : go.components()) {
    InspectedComponent ic;
    ic.type = c->type().name();
    // Components that are not Behaviours keep the default, enabled.
    if (const auto* b = dynamic_cast<const Behaviour*>(c.get())) ic.enabled = b->enabled();
    AddFields(c->type(), *c, in.path + "#" + ic.type, max_value_chars, ic.fields);
    in.components.push_back(std::move(ic));
  }
  return in;
}

std::vector<std::string> InspectionLines(const Inspection& in) {
  std::vector<std::string> lines;
  lines.push_back(in.path);
  lines.push_back("tag " + in.tag + ", layer " + std::to_string(in.layer) +
                  (in.layerName.empty() ? "" : " (" + in.layerName + ")"));
  lines.push_back(std::string(in.activeInHierarchy ? "active" : "inactive") +
                  (in.activeSelf == in.activeInHierarchy ? ""
                   : in.activeSelf                       ? " (a parent is off)"
                                                         : " (switched off)"));
  for (const InspectedComponent& c : in.components) {
    lines.push_back(c.type + (c.enabled ? "" : " (disabled)"));
    // The two leading spaces matter: Painter::Panel colours rows without them as headings.
    for (const InspectedField& f : c.fields) lines.push_back("  " + f.name + " = " + f.value);
  }
  return lines;
}

}  // namespace engine::render
