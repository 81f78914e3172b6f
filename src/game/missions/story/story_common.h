#pragma once
// Small steps the story scripts share.
#include <string_view>
#include <vector>

#include "engine/anim/anim.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"

namespace story {

using ObjectRef = engine::Ref<engine::GameObject>;

// Shows or hides an object; an empty reference is left alone, so a stage built without one of
// its optional parts still plays.
inline void Show(const ObjectRef& go, bool on) {
  if (go) go->SetActive(on);
}
inline void ShowAll(const std::vector<ObjectRef>& objects, bool on) {
  for (const ObjectRef& go : objects) Show(go, on);
}
// Plays an animator state by name at the animator's next update.
inline void PlayState(const engine::Ref<engine::Animator>& animator, std::string_view state) {
  if (animator) animator->Play(state);
}
inline void Enable(const engine::Ref<engine::Behaviour>& b, bool on) {
  if (b) b->set_enabled(on);
}
// Whether `other` is the player and `self` is live in the scene (a trigger on a hidden stage
// gets no contacts, but a trigger's object may be switched off in the frame it is met).
inline bool PlayerEnters(const engine::Behaviour& self, const engine::Collider& other) {
  return other.CompareTag("Player") && self.gameObject().activeInHierarchy();
}

}  // namespace story
