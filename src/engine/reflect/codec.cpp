/*
 * Converts rotations and colours from and to JSON, writes object references as paths, and holds
 * the error wording and float reading that the codecs in the header share. The shape of the JSON
 * value, its type and length, picks the format to read; a mismatch comes back as a Status saying
 * what was expected.
 */
#include "engine/reflect/codec.h"

#include <cstdio>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/reflect/type_info.h"

namespace engine {

namespace detail {

std::string JsonKind(const Value& v) {
  switch (v.type()) {
    case Value::value_t::null:
      return "null";
    case Value::value_t::boolean:
      return "a bool";
    case Value::value_t::number_integer:
    case Value::value_t::number_unsigned:
      return "an integer";
    case Value::value_t::number_float:
      return "a number";
    case Value::value_t::string:
      return "a string";
    case Value::value_t::array:
      return "an array";
    case Value::value_t::object:
      return "an object";
    default:
      return "something else";
  }
}

// Fills n consecutive floats from `out`, so callers pass the address of a first member. Elements
// are stored as they are checked: a bad third one leaves the first two written.
Status ReadFloats(const Value& v, float* out, int n, const char* what) {
  if (!v.is_array() || static_cast<int>(v.size()) != n) return WrongType(what, v);
  for (int i = 0; i < n; ++i) {
    if (!v[i].is_number()) return WrongType(what, v);
    out[i] = static_cast<float>(v[i].get<double>());
  }
  return {};
}

}  // namespace detail

Status Codec<Quaternion>::Read(const Value& v, Quaternion& out, ResolveContext&) {
  if (v.is_array() && v.size() == 3) {
    // Read into a temporary so that a failure leaves `out` as it was.
    Vector3 e;
    Status s = detail::ReadFloats(v, &e.x, 3, "Euler angles [x, y, z]");
    if (s) out = Quaternion::Euler(e);
    return s;
  }
  if (v.is_array() && v.size() == 4) {
    Quaternion q;
    Status s = detail::ReadFloats(v, &q.x, 4, "a quaternion [x, y, z, w]");
    // Hand-written values need not have unit length: [0, 0, 0, 2] becomes [0, 0, 0, 1].
    if (s) out = q.normalized();
    return s;
  }
  return detail::WrongType("Euler angles [x, y, z] or a quaternion [x, y, z, w]", v);
}

Value Codec<Quaternion>::Write(const Quaternion& q) {
  Vector3 e = q.eulerAngles();
  return Value::array({e.x, e.y, e.z});
}

Status Codec<Color>::Read(const Value& v, Color& out, ResolveContext&) {
  if (v.is_string()) {
    std::string s = v.get<std::string>();
    unsigned r = 0, g = 0, b = 0, a = 255;
    // The length is checked first because sscanf would ignore trailing characters. "#ff0000" gives
    // 255, 0, 0 and keeps the opaque alpha of 255.
    if (s.size() == 7 && s[0] == '#' && std::sscanf(s.c_str() + 1, "%2x%2x%2x", &r, &g, &b) == 3) {
    } else if (s.size() == 9 && s[0] == '#' &&
               std::sscanf(s.c_str() + 1, "%2x%2x%2x%2x", &r, &g, &b, &a) == 4) {
    } else {
      return Status::Error("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"");
    }
    out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    return {};
  }
  if (v.is_array() && v.size() == 3) {
    Status s = detail::ReadFloats(v, &out.r, 3, "a colour [r, g, b]");
    if (s) out.a = 1.0f;
    return s;
  }
  // Values of any other type or length also end up here, for the error message.
  return detail::ReadFloats(v, &out.r, 4, "a colour [r, g, b, a]");
}

std::string ReferencePath(const Object* object) {
  if (!object) return {};
  if (auto* go = dynamic_cast<const GameObject*>(object)) return go->path();
  // A component has no path of its own, so it borrows its object's and adds its type.
  if (auto* c = dynamic_cast<const Component*>(object))
    return c->gameObject().path() + "#" + c->type().name();
  return object->name();
}

}  // namespace engine
