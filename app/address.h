#pragma once
// Script addresses: how a playtest names an object, a component, a field, an operation, a shared
// static field or the time scale.
//
//   /Root/Child            an object, from the scene root
//   tag:T                  the first active object tagged T
//   name:N                 the first object named N, active or not
//   ...#Type               a component of that object (the type or one derived from it)
//   ....name               a field or an operation; a reference field continues the address,
//                          a list continues with an index (".guns.0") or ends with ".length",
//                          a vector with ".x" ".y" ".z" ".w" or ".magnitude"
//   static:Type.field      a shared static field
//   time.timeScale         the clock (also time.time, time.unscaledTime, time.frameCount,
//                          time.deltaTime, time.fixedDeltaTime)
//
// The object part ends at the first "#", or else at the first "." after its last "/".
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/reflect/statics.h"

namespace app {

using engine::Value;

// The syntax of an address, checked before anything runs.
struct Address {
  enum class Root { Path, Tag, Name, Static, Time };
  Root root = Root::Path;
  std::string object;     // the path, tag, name, "Type.field" or the time field
  std::string component;  // after "#", empty when none
  std::vector<std::string> members;
  std::string text;  // as written

  // Invalid, with what is wrong, when `text` is no address.
  static engine::Status Parse(std::string_view text, Address& out);
};

// What an address resolves to, valid until the world changes (do not keep it past the step).
struct Target {
  enum class Kind { Object, Component, Field, Record, Op, Value, ObjectProp, Static, Time };
  Kind kind = Kind::Value;
  engine::GameObject* object = nullptr;
  engine::Component* component = nullptr;
  void* holder = nullptr;  // the component or record holding `field` / `op`
  const engine::FieldInfo* field = nullptr;
  const engine::TypeDesc* record = nullptr;  // Kind::Record: the record's description
  const engine::OpInfo* op = nullptr;
  const engine::StaticField* static_field = nullptr;
  std::string name;  // ObjectProp / Time / Static
  Value value;       // Kind::Value: the value read
  // Kind::Value taken from inside a field (".x" of a position): writes the whole field back.
  std::function<std::string(const Value&)> write_back;  // empty: read-only
};

class Resolver;

// Resolves script references in values written by a playtest (a "set" of a reference field).
class ScriptResolveContext final : public engine::ResolveContext {
 public:
  explicit ScriptResolveContext(Resolver& r) : resolver_(r) {}
  engine::Object* Resolve(std::string_view path, const std::type_info& want,
                          std::string& error) override;

 private:
  Resolver& resolver_;
};

class Resolver {
 public:
  explicit Resolver(engine::World& world) : world_(&world) {}
  void set_world(engine::World& world) { world_ = &world; }
  engine::World& world() const { return *world_; }

  // Null target with `error` naming the part that did not resolve.
  std::optional<Target> Resolve(const Address& a, std::string& error) const;
  std::optional<Target> Resolve(std::string_view text, std::string& error) const;

  // The value of a target: objects and components read as their path.
  std::optional<Value> Read(const Target& t, std::string& error) const;
  std::optional<Value> Read(std::string_view address, std::string& error) const;
  // Writes a field, a static, an object property, the clock, or a part of a field's value.
  std::string Write(const Target& t, const Value& v);
  // Calls an operation with its argument (null for none).
  std::string Call(const Target& t, const Value& arg);

  // An object or component address resolved as an engine object (references, activation).
  engine::Object* ResolveObject(std::string_view text, std::string& error) const;

 private:
  engine::GameObject* FindObject(const Address& a, std::string& error) const;
  engine::World* world_;
};

// Reads a part of a JSON value: ".x" ".y" ".z" ".w" of a vector, ".magnitude", ".length", an index
// or a key. Null when it does not apply.
std::optional<Value> ValueMember(const Value& v, std::string_view member);

}  // namespace app
