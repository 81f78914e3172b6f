#pragma once
// GameObject: name, tag, layer, activation and its components. Its Transform always exists.
// Objects are owned by the World; create them with World::CreateGameObject or Instantiate.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/reflect/codec.h"

namespace engine {

class TypeInfoBase;

class GameObject final : public Object {
 public:
  ~GameObject() override;

  std::string name() const override { return name_; }
  void set_name(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void set_layer(int layer);

  bool activeSelf() const { return active_self_; }
  bool activeInHierarchy() const { return active_in_hierarchy_; }
  void SetActive(bool on);

  Transform& transform() const { return *transform_; }
  World& world() const { return *world_; }
  // The handle of the scene this object belongs to (its root's scene).
  int scene() const { return scene_; }

  template <class T>
  T* AddComponent();
  // By type description (scene loading, scripts). Null when the type cannot be added.
  Component* AddComponent(const TypeInfoBase& type);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool include_inactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool include_inactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  // First component whose type is, or derives from, the named type.
  Component* GetComponent(std::string_view type_name) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the operation on every component of this object that has it. Logs an error when no
  // component has it (unless `require_receiver` is false).
  void SendMessage(std::string_view op_name, const Value& arg = {}, bool require_receiver = true);

  // The path from the scene root: "/Root/Child".
  std::string path() const;

 private:
  friend class World;
  friend class Transform;
  friend class Behaviour;
  GameObject() = default;
  Component* Attach(std::unique_ptr<Component> c, const TypeInfoBase& type);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_self_ = true;
  bool active_in_hierarchy_ = false;
  bool built_ = false;        // false while a scene or prefab is still being assembled
  bool is_template_ = false;  // a loaded prefab kept for Instantiate; never runs
  int scene_ = 0;
  World* world_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool include_inactive) const {
  if (!include_inactive && !active_in_hierarchy_ && built_ && !is_template_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : transform_->children()) {
    const GameObject& go = child->gameObject();
    if (!include_inactive && !go.activeSelf()) continue;
    if (T* t = go.GetComponentInChildren<T>(include_inactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool include_inactive) const {
  std::vector<T*> out;
  if (!include_inactive && !active_self_) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (Transform* child : transform_->children()) {
    for (T* t : child->gameObject().GetComponentsInChildren<T>(include_inactive)) out.push_back(t);
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = transform_; t; t = t->parent())
    if (T* c = t->gameObject().GetComponent<T>()) return c;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return game_object_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool include_inactive) const {
  return game_object_->GetComponentInChildren<T>(include_inactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return game_object_->GetComponentInParent<T>();
}

}  // namespace engine
