#pragma once
// The registry of component types and plain records: each type describes its fields and
// operations once, in a static Describe function, and every by-name mechanism (scene files,
// button bindings, animation events, delayed calls, messages, scripts, the inspector) uses it.
//
//   class Health : public engine::Behaviour {
//     BOROUGH_TYPE(Health, engine::Behaviour)
//    public:
//     int32_t health = 100;
//     void Hurt(int32_t damage);
//     static void Describe(engine::TypeInfo<Health>& t) {
//       t.field("health", &Health::health).op("Hurt", &Health::Hurt);
//     }
//   };
//   BOROUGH_REGISTER(Health);   // in health.cpp
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/reflect/codec.h"

namespace engine {

enum FieldFlags : int {
  NoFlags = 0,
  Required = 1,   // a reference the scene must fill; checked once at load
  ReadOnly = 2,   // readable by name, never written (computed values)
  Transient = 4,  // not read from files nor copied by Instantiate (runtime state shown to scripts)
};

enum class ArgKind { None, Bool, Int, Float, String, Reference, Other };

class TypeDesc;

struct FieldInfo {
  std::string name;
  int flags = 0;
  bool isReference = false;  // Ref<T> or a list of them
  bool isList = false;
  const TypeDesc* record = nullptr;  // a record, or a list of records: its own description
  // The holder pointer is the Component* of a component, or the record itself.
  std::function<Status(void* holder, const Value& v, ResolveContext& ctx)> read;
  std::function<Value(const void* holder)> write;
  std::function<void(const void* src, void* dst, const CopyContext& ctx)> copy;
  // For references: the object held (scalar: index ignored; list: the element). Null if none.
  std::function<Object*(const void* holder, size_t index)> referenced;
  // For lists: the element count. For records: the address of the record (or list element).
  std::function<size_t(const void* holder)> size;
  std::function<void*(void* holder, size_t index)> element;
};

struct OpInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  bool returnsRoutine = false;
  // ctx may be null when the caller has no way to resolve references.
  std::function<Status(void* holder, const Value& arg, ResolveContext* ctx)> call;
};

// What a type's fields and operations are; shared by components and records.
class TypeDesc {
 public:
  virtual ~TypeDesc() = default;
  const std::string& name() const { return name_; }
  const std::vector<FieldInfo>& fields() const { return fields_; }
  const std::vector<OpInfo>& ops() const { return ops_; }
  // Searches base types too.
  const FieldInfo* FindField(std::string_view name) const;
  const OpInfo* FindOp(std::string_view name) const;
  const TypeDesc* base() const { return base_; }

 protected:
  std::string name_;
  const TypeDesc* base_ = nullptr;
  std::vector<FieldInfo> fields_;
  std::vector<OpInfo> ops_;
};

enum HookBits : uint32_t { HookFixedUpdate = 1, HookUpdate = 2, HookLateUpdate = 4 };

class TypeInfoBase : public TypeDesc {
 public:
  const std::type_info& cppType() const { return *cpp_type_; }
  bool creatable() const { return static_cast<bool>(create_); }
  std::unique_ptr<Component> Create() const { return create_(); }
  uint32_t hooks() const { return hooks_; }
  // True when this type is `other` or derives from it.
  bool IsA(const TypeInfoBase& other) const;
  // Only one component of such a type per object (Transform, Rigidbody).
  bool unique() const { return unique_; }

 protected:
  const std::type_info* cpp_type_ = nullptr;
  std::function<std::unique_ptr<Component>()> create_;
  uint32_t hooks_ = 0;
  bool unique_ = false;
};

class Registry {
 public:
  static Registry& Get();
  void Add(const TypeInfoBase& type);
  const TypeInfoBase* Find(std::string_view name) const;
  const TypeInfoBase* Find(const std::type_info& type) const;
  std::vector<const TypeInfoBase*> All() const;

 private:
  std::map<std::string, const TypeInfoBase*, std::less<>> by_name_;
};

namespace detail {

template <class T>
T* HolderCast(void* p) {
  if constexpr (std::is_base_of_v<Component, T>)
    return static_cast<T*>(static_cast<Component*>(p));
  else
    return static_cast<T*>(p);
}
template <class T>
const T* HolderCast(const void* p) {
  if constexpr (std::is_base_of_v<Component, T>)
    return static_cast<const T*>(static_cast<const Component*>(p));
  else
    return static_cast<const T*>(p);
}

template <class A>
constexpr ArgKind ArgKindOf() {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, bool>)
    return ArgKind::Bool;
  else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>)
    return ArgKind::Int;
  else if constexpr (std::is_floating_point_v<D>)
    return ArgKind::Float;
  else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>)
    return ArgKind::String;
  else if constexpr (IsRef<D>::value || std::is_pointer_v<D>)
    return ArgKind::Reference;
  else
    return ArgKind::Other;
}

Status StartRoutineOn(void* component_holder, Routine r, const std::string& name);
Status MissingArgument(const std::string& op);

struct NullResolve final : ResolveContext {
  Object* Resolve(std::string_view path, const std::type_info&, std::string& error) override {
    error = "cannot resolve \"" + std::string(path) + "\" here";
    return nullptr;
  }
};

}  // namespace detail

template <class T>
concept Described = requires {
  &T::Describe;
};

// The description of a plain record (a struct kept in arrays of components).
template <class T>
class RecordInfo : public TypeDesc {
 public:
  explicit RecordInfo(std::string name) { name_ = std::move(name); }
  template <class M>
  RecordInfo& field(const char* name, M T::*member, int flags = 0);
};

template <class T>
class TypeInfo : public TypeInfoBase {
 public:
  TypeInfo();
  template <class M>
  TypeInfo& field(const char* name, M T::*member, int flags = 0);
  // A field with a getter and a setter, so that writing it by name runs its logic.
  template <class G, class S>
  TypeInfo& property(const char* name, G getter, S setter, int flags = 0);
  template <class G>
  TypeInfo& readonly(const char* name, G getter);
  template <class R, class C, class... A>
  TypeInfo& op(const char* name, R (C::*fn)(A...));
  TypeInfo& unique() {
    unique_ = true;
    return *this;
  }
};

template <>
class TypeInfo<Behaviour> : public TypeInfoBase {
 public:
  TypeInfo();
};

// The one description of T, built on first use and registered by name.
template <class T>
const TypeInfo<T>& TypeOf() {
  static const TypeInfo<T>* info = [] {
    auto* t = new TypeInfo<T>();  // lives for the process, like the class it describes
    Registry::Get().Add(*t);
    return t;
  }();
  return *info;
}

template <class T>
struct RecordOf {
  static const RecordInfo<T>& Get() {
    static const RecordInfo<T>* info = [] {
      auto* r = new RecordInfo<T>(T::kRecordName);
      T::Describe(*r);
      return r;
    }();
    return *info;
  }
};

// Records read as objects of their named fields; unknown names are errors, missing ones keep
// their defaults.
template <class T>
concept DescribedRecord = requires {
  T::kRecordName;
}
&&!std::is_base_of_v<Component, T>;

Status ReadRecord(const TypeDesc& desc, void* holder, const Value& v, ResolveContext& ctx);
Value WriteRecord(const TypeDesc& desc, const void* holder);
void CopyRecord(const TypeDesc& desc, const void* src, void* dst, const CopyContext& ctx);

template <DescribedRecord T>
struct Codec<T> {
  static Status Read(const Value& v, T& out, ResolveContext& ctx) {
    return ReadRecord(RecordOf<T>::Get(), &out, v, ctx);
  }
  static Value Write(const T& r) { return WriteRecord(RecordOf<T>::Get(), &r); }
  static void Copy(const T& src, T& dst, const CopyContext& ctx) {
    CopyRecord(RecordOf<T>::Get(), &src, &dst, ctx);
  }
};

#define BOROUGH_RECORD(T) \
 public:                  \
  static constexpr const char* kRecordName = #T;

namespace detail {

template <class T, class M>
void FillField(FieldInfo& f, M T::*member) {
  f.read = [member](void* h, const Value& v, ResolveContext& ctx) {
    return Codec<M>::Read(v, HolderCast<T>(h)->*member, ctx);
  };
  f.write = [member](const void* h) { return Codec<M>::Write(HolderCast<T>(h)->*member); };
  f.copy = [member](const void* s, void* d, const CopyContext& ctx) {
    Codec<M>::Copy(HolderCast<T>(s)->*member, HolderCast<T>(d)->*member, ctx);
  };
  if constexpr (IsRef<M>::value) {
    f.isReference = true;
    f.referenced = [member](const void* h, size_t) -> Object* {
      auto* p = (HolderCast<T>(h)->*member).get();
      return p ? static_cast<Object*>(p) : nullptr;
    };
  } else if constexpr (IsVector<M>::value) {
    using E = typename M::value_type;
    f.isList = true;
    f.size = [member](const void* h) { return (HolderCast<T>(h)->*member).size(); };
    if constexpr (IsRef<E>::value) {
      f.isReference = true;
      f.referenced = [member](const void* h, size_t i) -> Object* {
        const auto& v = HolderCast<T>(h)->*member;
        if (i >= v.size()) return nullptr;
        auto* p = v[i].get();
        return p ? static_cast<Object*>(p) : nullptr;
      };
    } else if constexpr (DescribedRecord<E>) {
      f.record = &RecordOf<E>::Get();
      f.element = [member](void* h, size_t i) -> void* {
        auto& v = HolderCast<T>(h)->*member;
        return i < v.size() ? static_cast<void*>(&v[i]) : nullptr;
      };
    }
  } else if constexpr (DescribedRecord<M>) {
    f.record = &RecordOf<M>::Get();
    f.element = [member](void* h, size_t) -> void* { return &(HolderCast<T>(h)->*member); };
  }
}

}  // namespace detail

template <class T>
template <class M>
RecordInfo<T>& RecordInfo<T>::field(const char* name, M T::*member, int flags) {
  FieldInfo f;
  f.name = name;
  f.flags = flags;
  detail::FillField<T, M>(f, member);
  fields_.push_back(std::move(f));
  return *this;
}

template <class T>
TypeInfo<T>::TypeInfo() {
  name_ = T::kTypeName;
  cpp_type_ = &typeid(T);
  if constexpr (!std::is_void_v<typename T::BaseType> &&
                !std::is_same_v<typename T::BaseType, Component> &&
                !std::is_same_v<typename T::BaseType, Behaviour>) {
    base_ = &TypeOf<typename T::BaseType>();
    unique_ = static_cast<const TypeInfoBase&>(TypeOf<typename T::BaseType>()).unique();
  } else if constexpr (std::is_same_v<typename T::BaseType, Behaviour>) {
    base_ = &TypeOf<Behaviour>();
  }
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
    create_ = [] { return std::unique_ptr<Component>(new T()); };
  }
  if constexpr (std::is_base_of_v<Behaviour, T> && !std::is_same_v<T, Behaviour>) {
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>)
      hooks_ |= HookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>)
      hooks_ |= HookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>)
      hooks_ |= HookLateUpdate;
  }
  if constexpr (Described<T>) T::Describe(*this);
}

template <class T>
template <class M>
TypeInfo<T>& TypeInfo<T>::field(const char* name, M T::*member, int flags) {
  FieldInfo f;
  f.name = name;
  f.flags = flags;
  detail::FillField<T, M>(f, member);
  fields_.push_back(std::move(f));
  return *this;
}

template <class T>
template <class G, class S>
TypeInfo<T>& TypeInfo<T>::property(const char* name, G getter, S setter, int flags) {
  using V = std::decay_t<decltype((std::declval<const T&>().*getter)())>;
  FieldInfo f;
  f.name = name;
  f.flags = flags;
  f.read = [setter](void* h, const Value& v, ResolveContext& ctx) {
    V value{};
    Status s = Codec<V>::Read(v, value, ctx);
    if (s) (detail::HolderCast<T>(h)->*setter)(value);
    return s;
  };
  f.write = [getter](const void* h) {
    return Codec<V>::Write((detail::HolderCast<T>(h)->*getter)());
  };
  f.copy = [getter, setter](const void* s, void* d, const CopyContext& ctx) {
    V value{};
    Codec<V>::Copy((detail::HolderCast<T>(s)->*getter)(), value, ctx);
    (detail::HolderCast<T>(d)->*setter)(value);
  };
  if constexpr (IsRef<V>::value) {
    f.isReference = true;
    f.referenced = [getter](const void* h, size_t) -> Object* {
      auto* p = (detail::HolderCast<T>(h)->*getter)().get();
      return p ? static_cast<Object*>(p) : nullptr;
    };
  }
  fields_.push_back(std::move(f));
  return *this;
}

template <class T>
template <class G>
TypeInfo<T>& TypeInfo<T>::readonly(const char* name, G getter) {
  using V = std::decay_t<decltype((std::declval<const T&>().*getter)())>;
  FieldInfo f;
  f.name = name;
  f.flags = ReadOnly | Transient;
  f.read = [n = std::string(name)](void*, const Value&, ResolveContext&) {
    return Status::Error("field \"" + n + "\" is read-only");
  };
  f.write = [getter](const void* h) {
    return Codec<V>::Write((detail::HolderCast<T>(h)->*getter)());
  };
  f.copy = [](const void*, void*, const CopyContext&) {};
  if constexpr (IsRef<V>::value) {
    f.isReference = true;
    f.referenced = [getter](const void* h, size_t) -> Object* {
      auto* p = (detail::HolderCast<T>(h)->*getter)().get();
      return p ? static_cast<Object*>(p) : nullptr;
    };
  }
  fields_.push_back(std::move(f));
  return *this;
}

template <class T>
template <class R, class C, class... A>
TypeInfo<T>& TypeInfo<T>::op(const char* name, R (C::*fn)(A...)) {
  static_assert(sizeof...(A) <= 1, "an operation takes at most one argument");
  static_assert(std::is_base_of_v<C, T>);
  OpInfo o;
  o.name = name;
  o.returnsRoutine = std::is_same_v<R, Routine>;
  if constexpr (sizeof...(A) == 1) o.arg = detail::ArgKindOf<A...>();
  o.call = [fn, n = std::string(name)](void* h, const Value& arg, ResolveContext* ctx) -> Status {
    T* self = detail::HolderCast<T>(h);
    if constexpr (sizeof...(A) == 0) {
      (void)arg;
      (void)ctx;
      if constexpr (std::is_same_v<R, Routine>)
        return detail::StartRoutineOn(h, (self->*fn)(), n);
      else
        (self->*fn)();
      return {};
    } else {
      using Arg = std::decay_t<std::tuple_element_t<0, std::tuple<A...>>>;
      Arg value{};
      if (!arg.is_null()) {
        detail::NullResolve none;
        Status s = Codec<Arg>::Read(arg, value, ctx ? *ctx : static_cast<ResolveContext&>(none));
        if (!s) return Status::Error("argument of " + n + ": " + s.message);
      }
      if constexpr (std::is_same_v<R, Routine>)
        return detail::StartRoutineOn(h, (self->*fn)(value), n);
      else
        (self->*fn)(value);
      return {};
    }
  };
  ops_.push_back(std::move(o));
  return *this;
}

template <class T>
T* GameObject::AddComponent() {
  return static_cast<T*>(Attach(std::make_unique<T>(), TypeOf<T>()));
}

#define BOROUGH_REGISTER(T)                     \
  const engine::TypeInfoBase& T::type() const { \
    return engine::TypeOf<T>();                 \
  }                                             \
  [[maybe_unused]] static const bool borough_registered_##T = (engine::TypeOf<T>(), true)

}  // namespace engine
