#pragma once
// Object: the base of everything that can be destroyed. Ref<T>: a weak handle that tests false and
// equals null once its object is gone. Every reference kept across calls is a Ref; a raw pointer
// never outlives the call it was obtained in.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

class Object;
using ObjectId = uint64_t;

namespace detail {
struct Anchor {
  Object* object;
};
}  // namespace detail

// Thrown when a dead or empty Ref is dereferenced. The frame loop catches it around every hook
// call, logs it, and carries on with the next component, so one missing reference never stops
// the game.
class NullReference : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Unique in the process and increasing in creation order: the order of every deterministic walk.
  ObjectId id() const { return id_; }
  virtual std::string name() const = 0;
  // True once Destroy has been asked for; the object stays usable until the end of the frame.
  bool destroying() const { return destroying_; }

 private:
  friend class World;
  template <class T>
  friend class Ref;
  std::shared_ptr<detail::Anchor> anchor_;
  ObjectId id_;
  bool destroying_ = false;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) {  // NOLINT: implicit on purpose, so that `ref = GetComponent<T>()` reads naturally
    if (p) {
      ptr_ = p;
      anchor_ = static_cast<const Object*>(p)->anchor_;
    }
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : Ref(o.get()) {}

  T* get() const { return anchor_.expired() ? nullptr : ptr_; }
  T* operator->() const { return &**this; }
  T& operator*() const {
    T* p = get();
    if (!p)
      throw NullReference("The object of type " + TypeLabel() +
                          " has been destroyed or was never set");
    return *p;
  }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  template <class U>
  bool operator==(const Ref<U>& o) const {
    return static_cast<const void*>(get()) == static_cast<const void*>(o.get());
  }
  bool operator==(const T* p) const { return get() == p; }
  void reset() {
    ptr_ = nullptr;
    anchor_.reset();
  }
  // The checked downcast: null when the object is not a U.
  template <class U>
  Ref<U> as() const {
    return Ref<U>(dynamic_cast<U*>(get()));
  }

 private:
  static std::string TypeLabel() { return "object"; }
  T* ptr_ = nullptr;
  std::weak_ptr<detail::Anchor> anchor_;
};

}  // namespace engine
