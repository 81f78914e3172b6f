/*
 * Attaches components to an object, passes activation changes to the World and calls operations by
 * name. Attach first links and stores the component, then tells observers, then registers and
 * wakes a Behaviour, so its hooks already find it on the object. Objects still being assembled and
 * templates keep quiet: built_ and is_template_ hold back the notices.
 */
#include "engine/core/game_object.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/reflect/type_info.h"

namespace engine {

GameObject::~GameObject() = default;

void GameObject::set_layer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Errorf("{}: layer {} is outside 0..31", path(), layer);
    return;
  }
  if (layer_ == layer) return;
  layer_ = layer;
  if (transform_) transform_->MarkChanged();
}

void GameObject::SetActive(bool on) {
  if (active_self_ == on) return;
  active_self_ = on;
  if (built_ && !is_template_) world_->OnHierarchyActiveChanged(*this);
}

Component* GameObject::Attach(std::unique_ptr<Component> c, const TypeInfoBase& type) {
  if (type.unique()) {
    // IsA is tried both ways, so a base type and a type derived from it also exclude each other.
    for (const auto& existing : components_)
      if (existing->type().IsA(type) || type.IsA(existing->type())) {
        Log::Errorf("{}: can't add a second {}", path(), type.name());
        return nullptr;
      }
  }
  Component* raw = c.get();
  raw->game_object_ = this;
  components_.push_back(std::move(c));
  if (built_ && !is_template_)
    world_->ForEachObserver([&](WorldObserver& o) { o.ComponentAdded(*raw); });
  if (auto* b = dynamic_cast<Behaviour*>(raw)) {
    b->hooks_ = type.hooks();
    world_->RegisterBehaviour(*b);
    if (active_in_hierarchy_) {
      b->awoken_ = true;
      world_->CallHook(*b, "Awake", &Behaviour::Awake);
      // Awake may have disabled the component, deactivated the object or made it live already, so
      // all three are tested afterwards.
      if (b->enabled_ && !b->live_ && active_in_hierarchy_) world_->EnableBehaviour(*b);
    }
  }
  return raw;
}

Component* GameObject::AddComponent(const TypeInfoBase& type) {
  if (!type.creatable()) {
    Log::Errorf("{}: the type {} cannot be added", path(), type.name());
    return nullptr;
  }
  return Attach(type.Create(), type);
}

Component* GameObject::GetComponent(std::string_view type_name) const {
  const TypeInfoBase* want = Registry::Get().Find(type_name);
  if (!want) return nullptr;
  for (const auto& c : components_)
    if (c->type().IsA(*want)) return c.get();
  return nullptr;
}

void GameObject::SendMessage(std::string_view op_name, const Value& arg, bool require_receiver) {
  bool received = false;
  // By index, since an operation may add components and so move the vector's storage; added ones
  // get the message too.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    const OpInfo* op = c->type().FindOp(op_name);
    if (!op) continue;
    received = true;
    try {
      Status s = op->call(c, arg, nullptr);
      if (!s) Log::Errorf("{}: {}.{}: {}", path(), c->type().name(), op_name, s.message);
    } catch (const std::exception& e) {
      // A failure is logged and the remaining components still get their call.
      Log::Errorf("{} in {}.{} on {}", e.what(), c->type().name(), op_name, path());
    }
  }
  if (!received && require_receiver)
    Log::Errorf("SendMessage {} has no receiver on {}", op_name, path());
}

std::string GameObject::path() const {
  std::string p;
  // Walks from leaf to root, putting each name in front: "/Child", then "/Root/Child".
  for (const Transform* t = transform_; t; t = t->parent()) p = "/" + t->gameObject().name_ + p;
  return p;
}

}  // namespace engine
