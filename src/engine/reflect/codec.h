#pragma once
// How one C++ value type reads from and writes to a JSON value, and copies with references
// remapped. Scene loading, scripted playtests, delayed calls and the inspector all go through it.
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/status.h"

namespace engine {

using Value = nlohmann::json;

// Turns a reference written in a file or a script ("/Player/Hips#Animator", "prefab:Car") into an
// object. `want` is the referenced C++ type (GameObject, a component type or an asset type).
class ResolveContext {
 public:
  virtual ~ResolveContext() = default;
  virtual Object* Resolve(std::string_view path, const std::type_info& want,
                          std::string& error) = 0;
};

// Maps the objects of a copied tree onto their copies; objects outside the tree map to themselves.
class CopyContext {
 public:
  virtual ~CopyContext() = default;
  virtual Object* Remap(Object* original) const = 0;
};

// The path a reference is written as ("/Root/Child", "/Root/Child#Type", "prefab:Name").
std::string ReferencePath(const Object* object);

template <class T, class Enable = void>
struct Codec;  // static Status Read(const Value&, T&, ResolveContext&); static Value Write(const
               // T&); static void Copy(const T& src, T& dst, const CopyContext&)

namespace detail {
std::string JsonKind(const Value& v);
inline Status WrongType(const char* want, const Value& v) {
  return Status::Error(std::string("expected ") + want + ", got " + JsonKind(v));
}
Status ReadFloats(const Value& v, float* out, int n, const char* what);
// Statics hold no references a script could resolve.
struct NullResolveStatic final : ResolveContext {
  Object* Resolve(std::string_view path, const std::type_info&, std::string& error) override {
    error = "cannot resolve \"" + std::string(path) + "\" for a static field";
    return nullptr;
  }
};
}  // namespace detail

template <class T>
struct PlainCopy {
  static void Copy(const T& src, T& dst, const CopyContext&) { dst = src; }
};

template <>
struct Codec<bool> : PlainCopy<bool> {
  static Status Read(const Value& v, bool& out, ResolveContext&) {
    if (v.is_boolean()) {
      out = v.get<bool>();
      return {};
    }
    if (v.is_number_integer() && (v.get<int64_t>() == 0 || v.get<int64_t>() == 1)) {
      out = v.get<int64_t>() == 1;
      return {};
    }
    return detail::WrongType("a bool", v);
  }
  static Value Write(const bool& b) { return b; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>
    : PlainCopy<T> {
  static Status Read(const Value& v, T& out, ResolveContext& ctx) {
    if (v.is_number_integer()) {
      if constexpr (std::is_unsigned_v<T>) {
        if (v.is_number_unsigned() || v.get<int64_t>() >= 0) {
          uint64_t u = v.get<uint64_t>();
          if (u > static_cast<uint64_t>(std::numeric_limits<T>::max()))
            return Status::Error("integer out of range");
          out = static_cast<T>(u);
          return {};
        }
        return Status::Error("expected a non-negative integer");
      } else {
        int64_t i = v.get<int64_t>();
        if (i < std::numeric_limits<T>::min() || i > std::numeric_limits<T>::max())
          return Status::Error("integer out of range");
        out = static_cast<T>(i);
        return {};
      }
    }
    if (v.is_number_float()) {
      double d = v.get<double>();
      if (std::floor(d) == d && std::fabs(d) < 9e15)
        return Read(Value(static_cast<int64_t>(d)), out, ctx);
      return Status::Error("expected an integer, got a fraction");
    }
    return detail::WrongType("an integer", v);
  }
  static Value Write(const T& i) { return i; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> : PlainCopy<T> {
  static Status Read(const Value& v, T& out, ResolveContext&) {
    if (!v.is_number()) return detail::WrongType("a number", v);
    out = static_cast<T>(v.get<double>());
    return {};
  }
  static Value Write(const T& f) {
    if (!std::isfinite(f))
      return std::isnan(f) ? Value("NaN") : Value(f > 0 ? "Infinity" : "-Infinity");
    return static_cast<double>(f);
  }
};

template <>
struct Codec<std::string> : PlainCopy<std::string> {
  static Status Read(const Value& v, std::string& out, ResolveContext&) {
    if (!v.is_string()) return detail::WrongType("a string", v);
    out = v.get<std::string>();
    return {};
  }
  static Value Write(const std::string& s) { return s; }
};

template <>
struct Codec<Vector2> : PlainCopy<Vector2> {
  static Status Read(const Value& v, Vector2& out, ResolveContext&) {
    return detail::ReadFloats(v, &out.x, 2, "a vector [x, y]");
  }
  static Value Write(const Vector2& a) { return Value::array({a.x, a.y}); }
};
template <>
struct Codec<Vector3> : PlainCopy<Vector3> {
  static Status Read(const Value& v, Vector3& out, ResolveContext&) {
    return detail::ReadFloats(v, &out.x, 3, "a vector [x, y, z]");
  }
  static Value Write(const Vector3& a) { return Value::array({a.x, a.y, a.z}); }
};
template <>
struct Codec<Vector4> : PlainCopy<Vector4> {
  static Status Read(const Value& v, Vector4& out, ResolveContext&) {
    return detail::ReadFloats(v, &out.x, 4, "a vector [x, y, z, w]");
  }
  static Value Write(const Vector4& a) { return Value::array({a.x, a.y, a.z, a.w}); }
};
// A rotation reads as Euler degrees [x, y, z] or a quaternion [x, y, z, w]; it writes as Euler.
template <>
struct Codec<Quaternion> : PlainCopy<Quaternion> {
  static Status Read(const Value& v, Quaternion& out, ResolveContext&);
  static Value Write(const Quaternion& q);
};
// A colour reads as [r, g, b] or [r, g, b, a] (0..1) or "#rrggbb" / "#rrggbbaa".
template <>
struct Codec<Color> : PlainCopy<Color> {
  static Status Read(const Value& v, Color& out, ResolveContext&);
  static Value Write(const Color& c) { return Value::array({c.r, c.g, c.b, c.a}); }
};
template <>
struct Codec<Rect> : PlainCopy<Rect> {
  static Status Read(const Value& v, Rect& out, ResolveContext&) {
    return detail::ReadFloats(v, &out.x, 4, "a rectangle [x, y, width, height]");
  }
  static Value Write(const Rect& r) { return Value::array({r.x, r.y, r.width, r.height}); }
};

// Enumerations: declare the names once with BOROUGH_ENUM(Type, {Type::a, "a"}, ...). They read as
// their name or their number and write as their name.
template <class E>
struct EnumNames;  // static constexpr std::pair<E, const char*> items[] = {...};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
  EnumNames<E>::items;
};

template <NamedEnum E>
const char* EnumName(E e) {
  for (const auto& [value, name] : EnumNames<E>::items)
    if (value == e) return name;
  return nullptr;
}

template <NamedEnum E>
struct Codec<E> : PlainCopy<E> {
  static Status Read(const Value& v, E& out, ResolveContext&) {
    if (v.is_string()) {
      for (const auto& [value, name] : EnumNames<E>::items)
        if (v.get<std::string>() == name) {
          out = value;
          return {};
        }
      return Status::Error("unknown name \"" + v.get<std::string>() + "\"");
    }
    if (v.is_number_integer()) {
      out = static_cast<E>(v.get<int64_t>());
      return {};
    }
    return detail::WrongType("a name or a number", v);
  }
  static Value Write(const E& e) {
    const char* n = EnumName(e);
    return n ? Value(n) : Value(static_cast<int64_t>(e));
  }
};

#define BOROUGH_ENUM(E, ...)                                            \
  template <>                                                           \
  struct engine::EnumNames<E> {                                         \
    static constexpr std::pair<E, const char*> items[] = {__VA_ARGS__}; \
  }

template <class T>
struct Codec<Ref<T>> {
  static Status Read(const Value& v, Ref<T>& out, ResolveContext& ctx) {
    if (v.is_null()) {
      out = nullptr;
      return {};
    }
    if (!v.is_string()) return detail::WrongType("a reference path", v);
    std::string error;
    Object* o = ctx.Resolve(v.get<std::string>(), typeid(T), error);
    if (!o)
      return Status::Error(
          error.empty() ? "reference \"" + v.get<std::string>() + "\" resolves to nothing" : error);
    T* t = dynamic_cast<T*>(o);
    if (!t) return Status::Error("reference \"" + v.get<std::string>() + "\" is of the wrong type");
    out = t;
    return {};
  }
  static Value Write(const Ref<T>& r) {
    T* p = r.get();
    return p ? Value(ReferencePath(p)) : Value();
  }
  static void Copy(const Ref<T>& src, Ref<T>& dst, const CopyContext& ctx) {
    T* p = src.get();
    dst = p ? dynamic_cast<T*>(ctx.Remap(p)) : nullptr;
  }
};

template <class T>
struct Codec<std::vector<T>> {
  static Status Read(const Value& v, std::vector<T>& out, ResolveContext& ctx) {
    if (!v.is_array()) return detail::WrongType("an array", v);
    std::vector<T> result(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
      Status s = Codec<T>::Read(v[i], result[i], ctx);
      if (!s) return Status::Error("[" + std::to_string(i) + "]: " + s.message);
    }
    out = std::move(result);
    return {};
  }
  static Value Write(const std::vector<T>& a) {
    Value r = Value::array();
    for (const auto& e : a) r.push_back(Codec<T>::Write(e));
    return r;
  }
  static void Copy(const std::vector<T>& src, std::vector<T>& dst, const CopyContext& ctx) {
    dst.resize(src.size());
    for (size_t i = 0; i < src.size(); ++i) Codec<T>::Copy(src[i], dst[i], ctx);
  }
};

template <class T, size_t N>
struct Codec<std::array<T, N>> {
  static Status Read(const Value& v, std::array<T, N>& out, ResolveContext& ctx) {
    if (!v.is_array() || v.size() != N)
      return Status::Error("expected an array of " + std::to_string(N));
    for (size_t i = 0; i < N; ++i) {
      Status s = Codec<T>::Read(v[i], out[i], ctx);
      if (!s) return Status::Error("[" + std::to_string(i) + "]: " + s.message);
    }
    return {};
  }
  static Value Write(const std::array<T, N>& a) {
    Value r = Value::array();
    for (const auto& e : a) r.push_back(Codec<T>::Write(e));
    return r;
  }
  static void Copy(const std::array<T, N>& src, std::array<T, N>& dst, const CopyContext& ctx) {
    for (size_t i = 0; i < N; ++i) Codec<T>::Copy(src[i], dst[i], ctx);
  }
};

// Type traits the registry uses to tell what a field holds.
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

}  // namespace engine
