#pragma once
// Shared static fields of the game ("Player_Tps_Controller.isflying"), readable and writable by
// name for scripts and the inspector. Register once from the owning class's .cpp, after the
// field's definition:
//   BOROUGH_STATIC(Pause_functionality, pause);
// Registration records the field's initial value; every fresh World puts every registered field
// back to it (Statics::ResetAll), so no run sees what an earlier World left there.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/status.h"
#include "engine/reflect/codec.h"

namespace engine {

struct StaticField {
  std::function<Value()> get;
  std::function<Status(const Value&)> set;
  std::function<Object*()> referenced;  // for Ref fields: the object held
  std::function<void()> reset;          // back to the value recorded at registration
};

class Statics {
 public:
  static std::map<std::string, StaticField, std::less<>>& All();
  static const StaticField* Find(std::string_view name);
  // Every registered field back to its initial value; the World calls it when it starts.
  static void ResetAll();

  template <class T>
  static bool Register(std::string name, T* field) {
    StaticField f;
    f.get = [field] { return Codec<T>::Write(*field); };
    f.set = [field](const Value& v) {
      detail::NullResolveStatic none;
      return Codec<T>::Read(v, *field, none);
    };
    if constexpr (IsRef<T>::value) f.referenced = [field]() -> Object* { return field->get(); };
    f.reset = [field, initial = *field] { *field = initial; };
    All()[std::move(name)] = std::move(f);
    return true;
  }
};

#define BOROUGH_STATIC(CLASS, FIELD)                                    \
  [[maybe_unused]] static const bool borough_static_##CLASS##_##FIELD = \
      engine::Statics::Register(#CLASS "." #FIELD, &CLASS::FIELD)

}  // namespace engine
