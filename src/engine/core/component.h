#pragma once
// Component: a part of a GameObject. Behaviour: a component with `enabled` and the lifecycle
// hooks the World calls (order in docs/ARCHITECTURE.md). Physics messages reach disabled
// behaviours too.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/reflect/codec.h"

namespace engine {

class GameObject;
class Transform;
class World;
class TypeInfoBase;
template <class T>
class TypeInfo;
class Collider;    // engine/physics
struct Collision;  // engine/physics

// Each component class names itself once: BOROUGH_TYPE(Class, Base) inside the class body, and
// BOROUGH_REGISTER(Class) in its .cpp so that scene files can create it by name.
#define BOROUGH_TYPE(T, BASE)                        \
 public:                                             \
  using BaseType = BASE;                             \
  static constexpr const char* kTypeName = #T;       \
  const engine::TypeInfoBase& type() const override; \
                                                     \
 private:

class Component : public Object {
 public:
  using BaseType = void;
  static constexpr const char* kTypeName = "Component";
  ~Component() override;

  GameObject& gameObject() const { return *game_object_; }
  Transform& transform() const;
  World& world() const;
  std::string name() const override;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;
  virtual const TypeInfoBase& type() const = 0;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool include_inactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

 private:
  friend class GameObject;
  friend class World;
  GameObject* game_object_ = nullptr;
};

class Behaviour : public Component {
 public:
  using BaseType = Component;
  static constexpr const char* kTypeName = "Behaviour";

  bool enabled() const { return enabled_; }
  void set_enabled(bool on);
  // Enabled, its object active in the hierarchy, and OnEnable delivered.
  bool isActiveAndEnabled() const { return live_; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}

  // Timed sequences, owned by this component; stopped when its object is deactivated or it is
  // destroyed, never by disabling the component alone.
  Coroutine StartCoroutine(Routine routine);
  // A sequence value started under `name`, so that StopCoroutine(name) stops it.
  Coroutine StartCoroutine(Routine routine, std::string name);
  // By operation name: the operation must return a Routine.
  Coroutine StartCoroutine(std::string_view op_name);
  void StopCoroutine(Coroutine c);
  void StopCoroutine(std::string_view op_name);
  void StopAllCoroutines();

  // Delayed calls by operation name, in game time; cancelled only by CancelInvoke or destruction.
  void Invoke(std::string_view op_name, float delay);
  void InvokeRepeating(std::string_view op_name, float delay, float rate);
  void CancelInvoke();
  void CancelInvoke(std::string_view op_name);
  bool IsInvoking(std::string_view op_name) const;
  bool IsInvoking() const;

 private:
  friend class World;
  friend class Scheduler;
  friend class GameObject;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;
  bool start_queued_ = false;
  uint32_t hooks_ = 0;
  std::vector<uint64_t> routines_;
  std::vector<uint64_t> invokes_;
};

}  // namespace engine
