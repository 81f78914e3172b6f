#pragma once
// Interface events: a list of bindings kept in scene files (an operation by name on a target
// object, with an optional fixed argument) plus listeners added by code at run time. A button's
// onClick, a slider's onValueChanged and a prize wheel's end of spin are all one of these.
//
//   "onClick": [{"target": "/Game/Shop", "op": "Buy", "argument": 2}]
//   button->onClick.AddListener([this] { Spin(50); });
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

// A fixed argument written in a file: any JSON scalar, or null for none.
struct BindingArgument {
  Value value;
};

template <>
struct Codec<BindingArgument> {
  static Status Read(const Value& v, BindingArgument& out, ResolveContext&) {
    if (v.is_object() || v.is_array())
      return detail::WrongType("a bool, number, string or null", v);
    out.value = v;
    return {};
  }
  static Value Write(const BindingArgument& a) { return a.value; }
  static void Copy(const BindingArgument& s, BindingArgument& d, const CopyContext&) { d = s; }
};

struct UIBinding {
  BOROUGH_RECORD(UIBinding)
  Ref<GameObject> target;
  std::string component;  // a type name; empty: the first component that has the operation
  std::string op;
  BindingArgument argument;        // null: the event's own value, when it has one
  Ref<GameObject> objectArgument;  // for an operation that takes an object or a component

  static void Describe(RecordInfo<UIBinding>& r) {
    r.field("target", &UIBinding::target)
        .field("component", &UIBinding::component)
        .field("op", &UIBinding::op)
        .field("argument", &UIBinding::argument)
        .field("objectArgument", &UIBinding::objectArgument);
  }
};

// Runs one binding; errors are logged with `from` (the owner's path) and returned.
Status CallBinding(World& world, const UIBinding& b, const Value& event_value,
                   const std::string& from);
// Checks that every binding's target and operation exist; logs each problem.
Status CheckBindings(const std::vector<UIBinding>& bindings, const std::string& from);

template <class... A>
class UIEvent {
  static_assert(sizeof...(A) <= 1, "an interface event passes at most one value");

 public:
  using Listener = std::function<void(A...)>;
  std::vector<UIBinding> bindings;

  // Returns a handle for RemoveListener.
  int AddListener(Listener l) {
    listeners_.push_back({next_, std::move(l)});
    return next_++;
  }
  void RemoveListener(int handle) {
    std::erase_if(listeners_, [handle](const auto& e) { return e.first == handle; });
  }
  // Runtime listeners only; the scene's bindings stay.
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }

  // Bindings first, in order, then listeners in the order they were added.
  // A binding may destroy the owner (a button that loads another scene at once, outside a
  // frame): the listeners are copied first and run only while the owner lives.
  void Invoke(const Component& owner, A... a) {
    Value v;
    if constexpr (sizeof...(A) == 1) v = (Codec<std::decay_t<A>>::Write(a), ...);
    auto calls = listeners_;
    const Ref<const Component> alive(&owner);
    if (!bindings.empty()) {
      const std::string from = owner.gameObject().path() + "#" + owner.type().name();
      World& world = owner.world();
      auto copy = bindings;  // a called operation may rebind this event
      for (const auto& b : copy) {
        CallBinding(world, b, v, from);
        if (!alive) return;
      }
    }
    for (auto& [id, l] : calls) {
      if (!alive) return;
      try {
        l(a...);
      } catch (const NullReference& e) {
        Log::Errorf("{} in a listener of {}", e.what(), owner.gameObject().path());
      }
    }
  }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int next_ = 1;
};

template <class... A>
struct Codec<UIEvent<A...>> {
  static Status Read(const Value& v, UIEvent<A...>& out, ResolveContext& ctx) {
    return Codec<std::vector<UIBinding>>::Read(v, out.bindings, ctx);
  }
  static Value Write(const UIEvent<A...>& e) {
    return Codec<std::vector<UIBinding>>::Write(e.bindings);
  }
  // Listeners belong to the code that added them and are never copied.
  static void Copy(const UIEvent<A...>& s, UIEvent<A...>& d, const CopyContext& ctx) {
    Codec<std::vector<UIBinding>>::Copy(s.bindings, d.bindings, ctx);
  }
};

}  // namespace engine
