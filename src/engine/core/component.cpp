/*
 * Forwards a component's queries to its GameObject and a behaviour's timed work to the World's
 * scheduler. The calls follow game_object_ unchecked, so they need a component that
 * GameObject::Attach has already linked to an object. The awoken_ and live_ flags are shared with
 * that attach step, so either path can deliver Awake without the other repeating it.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/reflect/type_info.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
  return game_object_->transform();
}
World& Component::world() const {
  return game_object_->world();
}
std::string Component::name() const {
  return game_object_->name();
}
const std::string& Component::tag() const {
  return game_object_->tag();
}
bool Component::CompareTag(std::string_view tag) const {
  return game_object_->CompareTag(tag);
}

void Behaviour::set_enabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  GameObject& go = gameObject();
  // On an inactive object only the flag changes; no hook runs now.
  if (!go.activeInHierarchy()) return;
  World& w = go.world();
  if (on) {
    if (!awoken_) {
      // Set before the hook runs, so that a set_enabled call from inside Awake can't deliver it
      // twice.
      awoken_ = true;
      w.CallHook(*this, "Awake", &Behaviour::Awake);
    }
    // Awake may have disabled this component or already brought it live, so both flags are read
    // again.
    if (!live_ && enabled_) w.EnableBehaviour(*this);
  } else if (live_) {
    w.DisableBehaviour(*this);
  }
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
  return world().scheduler().StartRoutine(*this, std::move(routine));
}

Coroutine Behaviour::StartCoroutine(Routine routine, std::string name) {
  return world().scheduler().StartRoutine(*this, std::move(routine), std::move(name));
}

Coroutine Behaviour::StartCoroutine(std::string_view op_name) {
  const OpInfo* op = type().FindOp(op_name);
  if (!op || !op->returnsRoutine) {
    Log::Errorf("Coroutine '{}' couldn't be started: {} has no such sequence", op_name,
                type().name());
    return {};
  }
  // The call hands back no routine, so the new one is recognised by routines_ having grown.
  size_t before = routines_.size();
  Status s = op->call(this, Value(), nullptr);
  if (!s) {
    Log::Errorf("{}.{}: {}", type().name(), op_name, s.message);
    return {};
  }
  if (routines_.size() > before) return {routines_.back()};
  return {};
}

void Behaviour::StopCoroutine(Coroutine c) {
  if (c) world().scheduler().StopRoutine(c.id);
}
void Behaviour::StopCoroutine(std::string_view op_name) {
  world().scheduler().StopRoutines(*this, op_name);
}
void Behaviour::StopAllCoroutines() {
  world().scheduler().StopRoutines(*this);
}

void Behaviour::Invoke(std::string_view op_name, float delay) {
  world().scheduler().AddInvoke(*this, op_name, delay, 0.0f);
}
void Behaviour::InvokeRepeating(std::string_view op_name, float delay, float rate) {
  // A rate of 0 is what Invoke passes for a single call.
  if (rate <= 0.0f) {
    Log::Errorf("InvokeRepeating {}: the repeat rate must be above 0", op_name);
    return;
  }
  world().scheduler().AddInvoke(*this, op_name, delay, rate);
}
void Behaviour::CancelInvoke() {
  world().scheduler().CancelInvokes(*this);
}
void Behaviour::CancelInvoke(std::string_view op_name) {
  if (!op_name.empty()) world().scheduler().CancelInvokes(*this, op_name);
}
bool Behaviour::IsInvoking(std::string_view op_name) const {
  return world().scheduler().HasInvoke(*this, op_name);
}
bool Behaviour::IsInvoking() const {
  return world().scheduler().HasInvoke(*this, {});
}

}  // namespace engine
