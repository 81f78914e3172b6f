#pragma once
// A component found once per scene load rather than by a walk of every object each frame.
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"

namespace app {

template <class T>
class SceneLookup {
 public:
  // The scene's first T, active or not; null when the scene has none.
  T* Get(engine::World& world) {
    const int scene = world.scenes().GetActiveScene().handle;
    if (world_ != &world || scene_ != scene) {
      world_ = &world;
      scene_ = scene;
      found_ = world.FindObjectOfType<T>(true);
    }
    return found_.get();
  }
  // As the walk of active objects finds it: only while it is active and enabled.
  T* Active(engine::World& world) {
    T* t = Get(world);
    return t && t->isActiveAndEnabled() ? t : nullptr;
  }

 private:
  const engine::World* world_ = nullptr;
  int scene_ = -1;
  engine::Ref<T> found_;
};

}  // namespace app
