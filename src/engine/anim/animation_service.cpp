/*
 * Finds and keeps animator controllers by name, and moves everything animated forward once per
 * Animate call. Controller looks in the cache before it reads a file, and AddController is the one
 * place where the cache is filled. Components enter and leave the lists through Add and Remove,
 * and each remembers its slot, so leaving needs no search. A removal only blanks the slot; Animate
 * closes the gaps after its walks, so an index stays good while a component's callback adds or
 * removes others.
 */
#include "engine/anim/animation_service.h"

#include <fstream>
#include <sstream>

#include "engine/anim/animator.h"
#include "engine/anim/legacy_animation.h"
#include "engine/anim/tween.h"
#include "engine/core/file_name.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/reflect/json_text.h"
#include "engine/scene/scene_manager.h"

namespace engine {

namespace {

// The initialiser runs during static initialisation and hooks the "controller" kind up to
// Controller; the constant itself is never read.
[[maybe_unused]] const bool kControllerKind = [] {
  SceneManager::RegisterAssetKind(
      "controller", [](World& w, std::string_view name, std::string& error) -> Object* {
        return w.Service<AnimationService>().Controller(name, error);
      });
  return true;
}();

}  // namespace

AnimationService::AnimationService(World& world) : WorldService(world) {}
AnimationService::~AnimationService() = default;

AnimatorController* AnimationService::Controller(std::string_view name, std::string& error) {
  // Only successes are cached, so after a failure the next call reads the file again.
  if (auto it = controllers_.find(name); it != controllers_.end()) return it->second.get();
  // The name becomes part of a path below, so it is checked before the path is built.
  if (!IsSafeFileName(name)) {
    error = "controller name \"" + std::string(name) + "\" is not a valid name";
    return nullptr;
  }
  std::string path = world().app.dataPath + "/animators/" + std::string(name) + ".json";
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return nullptr;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  Value doc;
  if (Status s = ParseJsonText(ss.str(), path, doc); !s) {
    error = s.message;
    return nullptr;
  }
  Status status;
  AnimatorController* c = AddController(doc, std::string(name), path, status);
  if (!c) error = status.message;
  return c;
}

AnimatorController* AnimationService::AddController(const Value& doc, std::string name,
                                                    std::string label, Status& status) {
  auto c = AnimatorController::FromJson(doc, name, std::move(label), status);
  if (!c) return nullptr;
  // Taken before the move, which leaves c empty.
  AnimatorController* raw = c.get();
  // A replaced controller stays alive: animators holding it keep their data until rebound.
  if (auto it = controllers_.find(name); it != controllers_.end())
    retired_.push_back(std::move(it->second));
  controllers_[std::move(name)] = std::move(c);
  return raw;
}

template <class T>
void AnimationService::AddTo(std::vector<T*>& list, T& item) {
  // SIZE_MAX marks a component that is in no list, so adding it twice leaves one entry.
  if (item.service_slot_ != SIZE_MAX) return;
  item.service_slot_ = list.size();
  list.push_back(&item);
}

template <class T>
void AnimationService::RemoveFrom(std::vector<T*>& list, T& item) {
  size_t slot = item.service_slot_;
  if (slot == SIZE_MAX || slot >= list.size() || list[slot] != &item) return;
  list[slot] = nullptr;
  item.service_slot_ = SIZE_MAX;
  dirty_ = true;
}

template <class T>
void AnimationService::Compact(std::vector<T*>& list) {
  size_t out = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    // Order is kept and slots are rewritten: of [A, null, C], C moves to slot 1 and the size
    // becomes 2.
    if (!list[i]) continue;
    list[i]->service_slot_ = out;
    list[out++] = list[i];
  }
  list.resize(out);
}

void AnimationService::Add(Animator& a) {
  AddTo(animators_, a);
}
void AnimationService::Remove(Animator& a) {
  RemoveFrom(animators_, a);
}
void AnimationService::Add(Animation& a) {
  AddTo(legacy_, a);
}
void AnimationService::Remove(Animation& a) {
  RemoveFrom(legacy_, a);
}
void AnimationService::Add(Tween& t) {
  AddTo(tweens_, t);
}
void AnimationService::Remove(Tween& t) {
  RemoveFrom(tweens_, t);
}

void AnimationService::Animate(float dt) {
  const float unscaled = world().time.unscaledDeltaTime;
  // Components enabled during this walk start next frame; removed ones leave a null slot.
  const size_t n = animators_.size();
  for (size_t i = 0; i < n; ++i)
    if (Animator* a = animators_[i]) {
      // An exception costs this animator the rest of its update, while the ones after it still
      // run.
      try {
        a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : dt);
      } catch (const std::exception& e) {
        Log::Errorf("{} in Animator on {}", e.what(), a->gameObject().path());
      }
    }
  const size_t nl = legacy_.size();
  for (size_t i = 0; i < nl; ++i)
    if (Animation* a = legacy_[i]) a->Advance(dt);
  const size_t nt = tweens_.size();
  for (size_t i = 0; i < nt; ++i)
    if (Tween* t = tweens_[i]) t->Advance(t->ignoreTimeScale ? unscaled : dt);

  // These run after the component walks, so a ScaleTo made by an animation event already moves in
  // the same frame.
  for (auto& f : free_) {
    Transform* tr = f.target.get();
    if (!tr) continue;
    f.elapsed += f.unscaled ? unscaled : dt;
    // A duration of 0 gives 1 at once; 0.1 s into a 0.5 s tween gives 0.2.
    float k = f.duration > 0.0f ? std::min(1.0f, f.elapsed / f.duration) : 1.0f;
    tr->set_localScale(Vector3::LerpUnclamped(f.from, f.to, k));
    if (k >= 1.0f) f.target.reset();
  }
  std::erase_if(free_, [](const FreeTween& f) { return !f.target; });

  if (dirty_) {
    Compact(animators_);
    Compact(legacy_);
    Compact(tweens_);
    dirty_ = false;
  }
}

void AnimationService::ScaleTo(Transform& target, const Vector3& value, float duration,
                               bool ignore_time_scale) {
  // Two tweens on one target would overwrite each other's scale in each frame.
  Kill(target);
  FreeTween f;
  f.target = &target;
  f.from = target.localScale();
  f.to = value;
  f.duration = std::max(0.0f, duration);
  f.unscaled = ignore_time_scale;
  free_.push_back(f);
}

void AnimationService::Kill(Transform& target) {
  // The emptied entry is erased by the next Animate and counts in freeTweens() until then.
  for (auto& f : free_)
    if (f.target.get() == &target) f.target.reset();
}

}  // namespace engine
