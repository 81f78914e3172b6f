/*
 * Carries out the bindings of interface events: each names a target object and an operation, found
 * by name at the moment of the call. CallBinding looks up the receiver through FindReceiver, picks
 * the argument, then switches the object, writes a field or calls the operation. Failures come
 * back as a Status prefixed with the caller's `from` and are logged here, so a caller need not log
 * them again. CheckBindings runs the same lookup without calling anything.
 */
#include "engine/ui/ui_event.h"

namespace engine {

namespace {

// Hands the binding's object argument (or an asset named in the argument) to the operation.
class BindingResolve final : public ResolveContext {
 public:
  BindingResolve(World& world, GameObject* object) : world_(world), object_(object) {}
  // With an object argument, `path` is ignored: the object itself or its component of the wanted
  // type is the answer. Without one, only asset names resolve.
  Object* Resolve(std::string_view path, const std::type_info& want, std::string& error) override {
    if (object_) {
      if (want == typeid(GameObject) || want == typeid(Object)) return object_;
      if (const TypeInfoBase* t = Registry::Get().Find(want)) {
        if (Component* c = object_->GetComponent(t->name())) return c;
        error = object_->path() + " has no " + t->name();
        return nullptr;
      }
      error = "the object argument cannot give a " + std::string(want.name());
      return nullptr;
    }
    // An asset name has a colon and no leading slash: "sprite:coin" passes, "/Game/Shop" is
    // refused.
    if (!path.empty() && path.front() != '/' && path.find(':') != std::string_view::npos)
      return world_.scenes().ResolveAsset(path, error);
    error = "an object argument needs \"objectArgument\" (got \"" + std::string(path) + "\")";
    return nullptr;
  }

 private:
  World& world_;
  GameObject* object_;
};

// An operation, or a field or property the binding writes its argument to (a button that switches
// a camera on sets its "enabled"); a null component with "SetActive" switches the target itself.
struct Receiver {
  Component* component = nullptr;
  const OpInfo* op = nullptr;
  const FieldInfo* field = nullptr;
  bool setActive = false;
  explicit operator bool() const { return op || field || setActive; }
};

constexpr std::string_view kGameObject = "GameObject";

Receiver FindReceiver(const UIBinding& b, GameObject& go, std::string& error) {
  if (b.component == kGameObject) {
    if (b.op == "SetActive") return {nullptr, nullptr, nullptr, true};
    error = "GameObject has no operation \"" + b.op + "\" (only SetActive)";
    return {};
  }
  if (!b.component.empty()) {
    if (!Registry::Get().Find(b.component)) {
      error = "unknown component type \"" + b.component + "\"";
      return {};
    }
    Component* c = go.GetComponent(b.component);
    if (!c) {
      error = go.path() + " has no " + b.component;
      return {};
    }
    // Operations win over fields of the same name. A field qualifies only if it is writable and
    // holds a single plain value, not a reference, list or record.
    if (const OpInfo* op = c->type().FindOp(b.op)) return {c, op};
    const FieldInfo* field = c->type().FindField(b.op);
    if (field && !(field->flags & ReadOnly) && !field->isReference && !field->isList &&
        !field->record)
      return {c, nullptr, field};
    error = b.component + " has no operation \"" + b.op + "\"";
    return {};
  }
  // With no component named, the first one in the object's order that has the operation wins;
  // fields are not searched here.
  for (const auto& c : go.components())
    if (const OpInfo* op = c->type().FindOp(b.op)) return {c.get(), op};
  error = "no component of " + go.path() + " has the operation \"" + b.op + "\"";
  return {};
}

}  // namespace

Status CallBinding(World& world, const UIBinding& b, const Value& event_value,
                   const std::string& from) {
  GameObject* go = b.target.get();
  if (!go) {
    Status s = Status::Error(from + ": the binding of \"" + b.op + "\" has no target");
    Log::Warning(s.message);
    return s;
  }
  std::string error;
  Receiver r = FindReceiver(b, *go, error);
  if (!r) {
    Status s = Status::Error(from + ": " + error);
    Log::Error(s.message);
    return s;
  }
  if (r.setActive) {
    // Only the fixed argument counts here; the event's own value is never used, so a null argument
    // is an error.
    if (!b.argument.value.is_boolean()) {
      Status s = Status::Error(from + ": GameObject.SetActive needs a true or false argument");
      Log::Error(s.message);
      return s;
    }
    go->SetActive(b.argument.value.get<bool>());
    return {};
  }
  if (r.field) {
    const Value& v = b.argument.value.is_null() ? event_value : b.argument.value;
    BindingResolve resolve(world, nullptr);
    Status s = r.field->read(r.component, v, resolve);
    if (!s) {
      s.message = from + ": " + r.component->type().name() + "." + b.op + ": " + s.message;
      Log::Error(s.message);
    }
    return s;
  }
  Value arg;
  // The object argument comes first, then the fixed argument, then the event's value: for a slider
  // moved to 0.5, argument 2 passes 2 and a null one passes 0.5.
  if (r.op->arg != ArgKind::None) {
    if (b.objectArgument)
      arg = b.objectArgument->path();
    else if (!b.argument.value.is_null())
      arg = b.argument.value;
    else
      arg = event_value;
  }
  BindingResolve resolve(world, b.objectArgument.get());
  Status s;
  // A standard exception from the operation becomes an error Status, so the event's remaining
  // bindings can still run.
  try {
    s = r.op->call(r.component, arg, &resolve);
  } catch (const std::exception& e) {
    s = Status::Error(e.what());
  }
  if (!s) {
    s.message = from + ": " + r.component->type().name() + "." + b.op + ": " + s.message;
    Log::Error(s.message);
  }
  return s;
}

// Every problem is logged, but the returned Status holds only the last one. A binding with an
// operation but no live target passes here and fails only when called.
Status CheckBindings(const std::vector<UIBinding>& bindings, const std::string& from) {
  Status result;
  for (const auto& b : bindings) {
    std::string error;
    if (b.op.empty())
      error = "a binding names no operation";
    else if (GameObject* go = b.target.get())
      FindReceiver(b, *go, error);
    if (!error.empty()) {
      result = Status::Error(from + ": " + error);
      Log::Error(result.message);
    }
  }
  return result;
}

}  // namespace engine
