/*
 * Finds component types, fields and operations by name, and reads, writes and copies records one
 * field at a time. TypeOf builds a type's description on first use and adds it to the Registry,
 * which keeps only pointers. Field and operation lookups climb from a type to its bases, while
 * WriteRecord and CopyRecord visit just the fields the given description lists itself.
 */
#include "engine/reflect/type_info.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

// The nearest type wins, so a derived field hides a base field of the same name. The result points
// into that type's vector, so adding another field there can leave it dangling.
const FieldInfo* TypeDesc::FindField(std::string_view name) const {
  for (const TypeDesc* d = this; d; d = d->base_)
    for (const FieldInfo& f : d->fields_)
      if (f.name == name) return &f;
  return nullptr;
}

const OpInfo* TypeDesc::FindOp(std::string_view name) const {
  for (const TypeDesc* d = this; d; d = d->base_)
    for (const OpInfo& o : d->ops_)
      if (o.name == name) return &o;
  return nullptr;
}

// Compares addresses, which works because TypeOf keeps a single description per type.
bool TypeInfoBase::IsA(const TypeInfoBase& other) const {
  for (const TypeDesc* d = this; d; d = d->base())
    if (d == &other) return true;
  return false;
}

Registry& Registry::Get() {
  static Registry registry;
  return registry;
}

// On a name clash the first type stays and the second is logged and left out, so neither Find
// returns it. Adding the same description again does nothing.
void Registry::Add(const TypeInfoBase& type) {
  auto [it, fresh] = by_name_.emplace(type.name(), &type);
  if (!fresh && it->second != &type) Log::Errorf("two component types are named {}", type.name());
}

const TypeInfoBase* Registry::Find(std::string_view name) const {
  auto it = by_name_.find(name);
  return it == by_name_.end() ? nullptr : it->second;
}

// Scans the registered types; one whose description has not been built yet gives null.
const TypeInfoBase* Registry::Find(const std::type_info& type) const {
  for (const auto& [name, t] : by_name_)
    if (t->cppType() == type) return t;
  return nullptr;
}

std::vector<const TypeInfoBase*> Registry::All() const {
  std::vector<const TypeInfoBase*> out;
  for (const auto& [name, t] : by_name_) out.push_back(t);
  return out;
}

// Written by hand, with create_ left empty, so creatable() is false for a bare Behaviour.
TypeInfo<Behaviour>::TypeInfo() {
  name_ = "Behaviour";
  cpp_type_ = &typeid(Behaviour);
  FieldInfo f;
  f.name = "enabled";
  // Reads into a local first, so a bad value leaves the enabled state as it was.
  f.read = [](void* h, const Value& v, ResolveContext& ctx) {
    bool on = true;
    Status s = Codec<bool>::Read(v, on, ctx);
    if (s) detail::HolderCast<Behaviour>(h)->set_enabled(on);
    return s;
  };
  f.write = [](const void* h) { return Value(detail::HolderCast<Behaviour>(h)->enabled()); };
  f.copy = [](const void* s, void* d, const CopyContext&) {
    detail::HolderCast<Behaviour>(d)->set_enabled(detail::HolderCast<Behaviour>(s)->enabled());
  };
  fields_.push_back(std::move(f));
  FieldInfo live;
  live.name = "isActiveAndEnabled";
  live.flags = ReadOnly | Transient;
  live.read = [](void*, const Value&, ResolveContext&) {
    return Status::Error("field \"isActiveAndEnabled\" is read-only");
  };
  live.write = [](const void* h) {
    return Value(detail::HolderCast<Behaviour>(h)->isActiveAndEnabled());
  };
  live.copy = [](const void*, void*, const CopyContext&) {};
  fields_.push_back(std::move(live));
}

namespace detail {

// The holder must have been a Component* before it became void*, or the cast back is invalid.
Status StartRoutineOn(void* holder, Routine r, const std::string& name) {
  auto* b = dynamic_cast<Behaviour*>(static_cast<Component*>(holder));
  if (!b) return Status::Error("only behaviours run sequences");
  b->world().scheduler().StartRoutine(*b, std::move(r), name);
  return {};
}

Status MissingArgument(const std::string& op) {
  return Status::Error(op + " needs an argument");
}

}  // namespace detail

// Stops at the first error, but fields read before it keep their new values. Each level puts its
// key in front, so a failure in field b of record a reads "a: b: ...".
Status ReadRecord(const TypeDesc& desc, void* holder, const Value& v, ResolveContext& ctx) {
  if (!v.is_object()) return detail::WrongType(("a " + desc.name() + " object").c_str(), v);
  for (auto it = v.begin(); it != v.end(); ++it) {
    const FieldInfo* f = desc.FindField(it.key());
    if (!f) return Status::Error("unknown field \"" + it.key() + "\" of " + desc.name());
    if (f->flags & ReadOnly) return Status::Error("field \"" + it.key() + "\" is read-only");
    Status s = f->read(holder, it.value(), ctx);
    if (!s) return Status::Error(it.key() + ": " + s.message);
  }
  return {};
}

Value WriteRecord(const TypeDesc& desc, const void* holder) {
  Value out = Value::object();
  for (const FieldInfo& f : desc.fields()) out[f.name] = f.write(holder);
  return out;
}

// Transient fields of dst keep the values they already have.
void CopyRecord(const TypeDesc& desc, const void* src, void* dst, const CopyContext& ctx) {
  for (const FieldInfo& f : desc.fields())
    if (!(f.flags & Transient)) f.copy(src, dst, ctx);
}

}  // namespace engine
