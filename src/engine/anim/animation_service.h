#pragma once
// AnimationService: the animation moment of the frame (order 10). It owns the loaded animator
// controllers ("controller:NAME" assets, from data/animators/NAME.json on first use) and advances,
// in the order they were enabled, every enabled Animator, legacy Animation and Tween, then the
// free-standing tweens (ScaleTo).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/world.h"

namespace engine {

class Animator;
class Animation;
class Tween;
enum class Ease;

class AnimationService final : public WorldService {
 public:
  explicit AnimationService(World& world);
  ~AnimationService() override;
  int order() const override { return 10; }
  void Animate(float dt) override;

  // Loaded once and kept for the World's life. Null with `error` naming the file and the item.
  AnimatorController* Controller(std::string_view name, std::string& error);
  // A controller given as a document (tests, tools); it then resolves as "controller:NAME".
  AnimatorController* AddController(const Value& doc, std::string name, std::string label,
                                    Status& status);

  // Scales `target` to `value` over `duration` seconds of game time (real time when
  // `ignore_time_scale`), replacing any scale tween already running on it.
  void ScaleTo(Transform& target, const Vector3& value, float duration,
               bool ignore_time_scale = false);
  // Stops the free-standing tweens of `target` where they stand.
  void Kill(Transform& target);
  size_t freeTweens() const { return free_.size(); }

  size_t animators() const { return animators_.size(); }

  // ----- called by the components -----
  void Add(Animator& a);
  void Remove(Animator& a);
  void Add(Animation& a);
  void Remove(Animation& a);
  void Add(Tween& t);
  void Remove(Tween& t);

 private:
  struct FreeTween {
    Ref<Transform> target;
    Vector3 from, to;
    float duration = 0.0f, elapsed = 0.0f;
    bool unscaled = false;
  };
  template <class T>
  void AddTo(std::vector<T*>& list, T& item);
  template <class T>
  void RemoveFrom(std::vector<T*>& list, T& item);
  template <class T>
  static void Compact(std::vector<T*>& list);

  std::map<std::string, std::unique_ptr<AnimatorController>, std::less<>> controllers_;
  std::vector<std::unique_ptr<AnimatorController>> retired_;
  std::vector<Animator*> animators_;
  std::vector<Animation*> legacy_;
  std::vector<Tween*> tweens_;
  std::vector<FreeTween> free_;
  bool dirty_ = false;
};

}  // namespace engine
