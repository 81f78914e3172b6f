/*
 * Plays an AnimatorController's state machine on a game object. Rebind copies the controller's
 * parameters and layers into run-time records with the same indices, and Bind connects events and
 * hooks at the first update. Advance then takes each layer through pending requests, state time,
 * events and transitions, and finishes with root motion. Play and CrossFade only leave a request
 * on a layer for an update to apply. Hooks and events may swap the controller during an update;
 * the epoch counter reveals this, and the update is then abandoned.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/anim/animation_service.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace engine {

BOROUGH_REGISTER(Animator);

void HumanBone::Describe(RecordInfo<HumanBone>& r) {
  r.field("bone", &HumanBone::bone).field("transform", &HumanBone::transform, Required);
}

void Animator::Describe(TypeInfo<Animator>& t) {
  // The controller goes through its setter, so assigning it by reflection also resets the bindings
  // and the state.
  t.property("controller", &Animator::controller, &Animator::set_controller)
      .field("speed", &Animator::speed)
      .field("applyRootMotion", &Animator::applyRootMotion)
      .field("fireEvents", &Animator::fireEvents)
      .field("updateMode", &Animator::updateMode)
      .field("avatar", &Animator::avatar)
      .readonly("currentState", &Animator::currentState)
      .readonly("normalizedTime", &Animator::normalizedTime)
      .readonly("status", &Animator::status)
      .readonly("deltaPosition", &Animator::deltaPosition)
      .op("SetBool", &Animator::ScriptSetBool)
      .op("SetFloat", &Animator::ScriptSetFloat)
      .op("SetInteger", &Animator::ScriptSetInteger)
      .op("SetTrigger", &Animator::ScriptSetTrigger)
      .op("ResetTrigger", &Animator::ScriptResetTrigger)
      .op("Play", &Animator::ScriptPlay)
      .op("CrossFade", &Animator::ScriptCrossFade)
      .op("Rebind", &Animator::Rebind);
}

Animator::Animator() = default;
Animator::~Animator() = default;

// ---------------------------------------------------------------- controller

void Animator::set_controller(Ref<AnimatorController> c) {
  controller_ = c;
  // Bind runs again at the next Advance. It appends to hooks_, so the old hooks have to go here,
  // and an earlier failure must be forgotten or Advance would go on returning early.
  bound_ = false;
  failed_ = false;
  status_.clear();
  hooks_.clear();
  receivers_.clear();
  move_receivers_.clear();
  receivers_for_ = 0;
  receivers_last_ = nullptr;
  Rebind();
}

bool Animator::LoadController(std::string_view name) {
  std::string error;
  // When loading fails, the controller already in use stays in place.
  AnimatorController* c = world().Service<AnimationService>().Controller(name, error);
  if (!c) {
    Log::Error(error);
    return false;
  }
  set_controller(c);
  return true;
}

// Puts parameters and layers back to the controller's defaults but leaves hooks and receivers
// alone, so calling it by itself restarts the state machine without binding again.
void Animator::Rebind() {
  // The layer records are rebuilt below, so an Advance in progress must learn that its references
  // are dead.
  ++epoch_;
  params_.clear();
  layers_.clear();
  delta_position_ = Vector3();
  delta_rotation_ = Quaternion::identity();
  const AnimatorController* c = ctrl();
  if (!c) return;
  // Kept in the controller's order: an index from FindParameter serves both the definitions and
  // these values.
  for (const auto& p : c->parameters())
    params_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
  for (const auto& l : c->layers()) {
    Layer rt;
    rt.current = l.defaultState;
    rt.weight = l.weight;
    layers_.push_back(rt);
  }
}

// Called from Advance rather than from set_controller, so components added between the two still
// count as receivers. On failure failed_ stays set, and the animator stands still until a
// controller is set again.
bool Animator::Bind() {
  const AnimatorController* c = ctrl();
  bound_ = true;
  RefreshReceivers();
  for (const auto& layer : c->layers())
    for (const auto& s : layer.states)
      for (const auto& e : s.events)
        if (receivers_[e.id].empty()) {
          failed_ = true;
          status_ = c->file() + ": layer \"" + layer.name + "\" state \"" + s.name + "\" event \"" +
                    e.op + "\": no component of " + gameObject().path() + " has this operation";
          Log::Error(status_);
          return false;
        }
  // Hooks are created after all events have been checked, so a failed bind creates none.
  for (const auto& layer : c->layers())
    for (const auto& s : layer.states)
      for (const auto& h : s.hooks) hooks_.push_back({s.layer, s.index, StateHooks::Create(h)});
  return true;
}

// Events and OnAnimatorMove reach the components present now; the lists are found again when
// the object's components change.
void Animator::RefreshReceivers() {
  const auto& comps = gameObject().components();
  // Advance compares the count and the last component with these two values to decide whether to
  // search again.
  receivers_for_ = comps.size();
  receivers_last_ = comps.empty() ? nullptr : comps.back().get();
  const AnimatorController* c = ctrl();
  // Indexed by event id across the whole controller, so Fire needs no lookup by name. Receivers
  // are called in component order.
  receivers_.assign(c->eventCount(), {});
  move_receivers_.clear();
  for (const auto& comp : comps) {
    const TypeDesc& type = comp->type();
    if (const OpInfo* op = type.FindOp("OnAnimatorMove"))
      move_receivers_.push_back({comp.get(), op});
    for (const auto& layer : c->layers())
      for (const auto& s : layer.states)
        for (const auto& e : s.events)
          if (const OpInfo* op = type.FindOp(e.op)) receivers_[e.id].push_back({comp.get(), op});
  }
}

// ---------------------------------------------------------------- parameters

void Animator::Warn(std::string_view key, const std::string& text) const {
  // With a controller, FirstComplaint decides for each key whether to speak; without one, a single
  // flag lets one message through for this animator.
  if (const AnimatorController* c = ctrl()) {
    if (!c->FirstComplaint(key)) return;
  } else if (warned_without_controller_) {
    return;
  } else {
    warned_without_controller_ = true;
  }
  Log::Warning(text);
}

// Turns a name into an index valid for both params_ and the controller's parameters, or -1 when
// there is no controller, no such name or a type that does not fit.
int Animator::ParamIndex(std::string_view name, AnimatorParameterType want, bool warn) const {
  const AnimatorController* c = ctrl();
  if (!c) {
    if (warn)
      Warn({}, "Animator on " + gameObject().path() + " has no controller: parameter \"" +
                   std::string(name) + "\" ignored");
    return -1;
  }
  int i = c->FindParameter(name);
  if (i < 0) {
    if (warn)
      Warn(std::string("param:") + std::string(name), "Animator on " + gameObject().path() +
                                                          ": parameter \"" + std::string(name) +
                                                          "\" does not exist in " + c->name());
    return -1;
  }
  AnimatorParameterType have = c->parameters()[i].type;
  // The exception works one way: SetBool and GetBool accept a trigger, while SetTrigger refuses a
  // plain bool.
  bool ok = have == want ||
            (want == AnimatorParameterType::Bool && have == AnimatorParameterType::Trigger);
  if (!ok) {
    if (warn)
      Warn(std::string("type:") + std::string(name),
           "Animator on " + gameObject().path() + ": parameter \"" + std::string(name) + "\" of " +
               c->name() + " is of another type");
    return -1;
  }
  return i;
}

void Animator::SetBool(std::string_view name, bool value) {
  int i = ParamIndex(name, AnimatorParameterType::Bool, true);
  if (i >= 0) params_[i].b = value;
}
void Animator::SetInteger(std::string_view name, int32_t value) {
  int i = ParamIndex(name, AnimatorParameterType::Int, true);
  if (i >= 0) params_[i].i = value;
}
void Animator::SetFloat(std::string_view name, float value) {
  int i = ParamIndex(name, AnimatorParameterType::Float, true);
  if (i >= 0) params_[i].f = value;
}
void Animator::SetFloat(std::string_view name, float value, float damp_time, float delta_time) {
  int i = ParamIndex(name, AnimatorParameterType::Float, true);
  if (i < 0) return;
  float& cur = params_[i].f;
  // Moves the value by the share delta_time / (damp_time + delta_time) of what is left: from 0
  // towards 10 with both at 0.1, it reaches 5. Without damping it arrives in one call, and a sum
  // of 0 sets the value directly to avoid the division.
  float denom = damp_time + delta_time;
  cur = denom > 0.0f ? cur + (value - cur) * delta_time / denom : value;
}
void Animator::SetFloat(std::string_view name, float value, float damp_time) {
  SetFloat(name, value, damp_time, world().time.deltaTime);
}
void Animator::SetTrigger(std::string_view name) {
  int i = ParamIndex(name, AnimatorParameterType::Trigger, true);
  // A trigger uses the bool slot and stays up across frames until a transition that tests it is
  // taken or something lowers it.
  if (i >= 0) params_[i].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  int i = ParamIndex(name, AnimatorParameterType::Trigger, true);
  if (i >= 0) params_[i].b = false;
}
bool Animator::GetBool(std::string_view name) const {
  int i = ParamIndex(name, AnimatorParameterType::Bool, true);
  return i >= 0 && params_[i].b;
}
int32_t Animator::GetInteger(std::string_view name) const {
  int i = ParamIndex(name, AnimatorParameterType::Int, true);
  return i >= 0 ? params_[i].i : 0;
}
float Animator::GetFloat(std::string_view name) const {
  int i = ParamIndex(name, AnimatorParameterType::Float, true);
  return i >= 0 ? params_[i].f : 0.0f;
}
bool Animator::HasParameter(std::string_view name) const {
  return ctrl() && ctrl()->FindParameter(name) >= 0;
}
// The index form checks the range only: a bad index is ignored without a warning, and the
// parameter's type is not looked at.
void Animator::SetFloat(int parameter, float value) {
  if (parameter >= 0 && static_cast<size_t>(parameter) < params_.size())
    params_[parameter].f = value;
}
float Animator::GetFloat(int parameter) const {
  return parameter >= 0 && static_cast<size_t>(parameter) < params_.size() ? params_[parameter].f
                                                                           : 0.0f;
}

// ---------------------------------------------------------------- layers and states

int Animator::GetLayerIndex(std::string_view name) const {
  if (!ctrl()) return -1;
  const auto& ls = ctrl()->layers();
  for (size_t i = 0; i < ls.size(); ++i)
    if (ls[i].name == name) return static_cast<int>(i);
  return -1;
}
std::string Animator::GetLayerName(int layer) const {
  if (!ctrl() || layer < 0 || layer >= layerCount()) return {};
  return ctrl()->layers()[layer].name;
}
float Animator::GetLayerWeight(int layer) const {
  if (layer < 0 || layer >= layerCount()) return 0.0f;
  // Layer 0 reports full weight whatever is stored for it, just as AdvanceLayer plays its events
  // at any weight.
  return layer == 0 ? 1.0f : layers_[layer].weight;
}
void Animator::SetLayerWeight(int layer, float weight) {
  if (layer < 0 || layer >= layerCount()) {
    Warn("layer:" + std::to_string(layer),
         "Animator on " + gameObject().path() + ": no layer " + std::to_string(layer));
    return;
  }
  layers_[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}
bool Animator::HasState(int layer, std::string_view name) const {
  if (!ctrl() || layer < 0 || layer >= layerCount()) return false;
  return ctrl()->layers()[layer].FindState(name) >= 0;
}

void Animator::Play(std::string_view state, int layer, float normalized_time) {
  Request(state, layer, normalized_time, 0.0f, false);
}

void Animator::CrossFade(std::string_view state, float normalized_duration, int layer,
                         float normalized_time) {
  // Measured against the state playing when the request is applied.
  Request(state, layer, normalized_time, normalized_duration, true);
}

void Animator::CrossFadeInFixedTime(std::string_view state, float seconds, int layer,
                                    float normalized_time) {
  // The same request as CrossFade, except that the fade is in seconds and is not scaled by a
  // state's length.
  Request(state, layer, normalized_time, seconds, false);
}

// Records what to play without changing the state, which makes it usable from hooks and events. A
// layer holds one request, so a later call replaces one that has not been applied.
void Animator::Request(std::string_view state, int layer, float normalized_time, float fade,
                       bool normalised) {
  const AnimatorController* c = ctrl();
  int found = -1, index = -1;
  if (c) {
    const auto& ls = c->layers();
    for (int i = 0; i < static_cast<int>(ls.size()); ++i) {
      // A negative layer searches them all, and the first one that has the state takes the
      // request.
      if (layer >= 0 && i != layer) continue;
      index = ls[i].FindState(state);
      if (index >= 0) {
        found = i;
        break;
      }
    }
  }
  if (found < 0) {
    Warn("state:" + std::string(state), "Animator on " + gameObject().path() + ": state \"" +
                                            std::string(state) + "\" could not be found" +
                                            (c ? " in " + c->name() : ""));
    return;
  }
  Layer& l = layers_[found];
  l.pending = index;
  l.pendingTime = normalized_time;
  // A negative or non-finite fade becomes an immediate cut. An infinite one would leave a
  // transition that never reaches its duration.
  l.pendingFade = std::isfinite(fade) ? std::max(0.0f, fade) : 0.0f;
  l.pendingFadeNormalised = normalised;
}

float Animator::StateSpeed(const AnimatorState& s) const {
  float v = s.speed;
  // The parameter multiplies the state's own speed: 2 with a parameter of 0.5 plays at 1, and a
  // parameter of 0 holds the state still.
  if (s.speedParameter >= 0) v *= params_[s.speedParameter].f;
  return v;
}

AnimatorStateInfo Animator::Info(const AnimatorState& s, double time) const {
  return {&s, static_cast<float>(time), s.length, StateSpeed(s), s.loop};
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (!ctrl() || layer < 0 || layer >= layerCount()) return {};
  const Layer& l = layers_[layer];
  // During a transition this is still the state being left; the destination becomes current when
  // the transition ends.
  return Info(ctrl()->layers()[layer].states[l.current], l.time);
}
AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  if (!ctrl() || layer < 0 || layer >= layerCount() || layers_[layer].next < 0) return {};
  const Layer& l = layers_[layer];
  return Info(ctrl()->layers()[layer].states[l.next], l.nextTime);
}
bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < layerCount() && layers_[layer].next >= 0;
}

Transform* Animator::GetBoneTransform(HumanBodyBones bone) const {
  // The first entry for the bone decides, even when its transform is empty.
  for (const auto& b : avatar)
    if (b.bone == bone) return b.transform.get();
  return nullptr;
}

std::string Animator::currentState() const {
  return std::string(GetCurrentAnimatorStateInfo(0).name());
}
float Animator::normalizedTime() const {
  return GetCurrentAnimatorStateInfo(0).normalizedTime;
}

// ---------------------------------------------------------------- the update

void Animator::OnEnable() {
  world().Service<AnimationService>().Add(*this);
}
void Animator::OnDisable() {
  if (AnimationService* s = world().FindService<AnimationService>()) s->Remove(*this);
}

void Animator::Advance(float dt) {
  const AnimatorController* c = ctrl();
  // Cleared before any early return, so deltaPosition never repeats the movement of an earlier
  // update.
  delta_position_ = Vector3();
  delta_rotation_ = Quaternion::identity();
  if (!c || failed_) return;
  if (!bound_ && !Bind()) return;
  const auto& comps = gameObject().components();
  if (comps.size() != receivers_for_ ||
      (comps.empty() ? nullptr : comps.back().get()) != receivers_last_)
    RefreshReceivers();
  // The scaled step drives state times, transition progress and root motion alike, so at speed 0 a
  // running transition stands still too.
  dt *= speed;
  last_dt_ = dt;
  // Marks the epoch this update belongs to; a Rebind from any callback moves epoch_ on from it.
  update_epoch_ = epoch_;
  for (size_t i = 0; i < layers_.size(); ++i) {
    AdvanceLayer(static_cast<int>(i), layers_[i], dt);
    if (Stale()) return;
  }
  ApplyRootMotion(dt);
}

// Hooks and events may replace the controller (Rebind): `Layer&` references and state indices
// of the old one must not be used after that, so every step checks Stale() after calling out.
void Animator::Enter(int layer_index, int state, double time) {
  // The slots of all layers share one list, hence the match on layer and state. Stale() is tested
  // before each slot because the indices may not exist in a replacing controller. A hook that
  // throws is logged and the next one still runs.
  for (size_t i = 0; i < hooks_.size() && !Stale(); ++i)
    if (HookSlot& h = hooks_[i]; h.layer == layer_index && h.state == state && h.hook) {
      try {
        h.hook->OnStateEnter(*this, Info(ctrl()->layers()[layer_index].states[state], time),
                             layer_index);
      } catch (const std::exception& e) {
        Log::Errorf("{} in a state hook's OnStateEnter on {}", e.what(), gameObject().path());
      }
    }
}

void Animator::Exit(int layer_index, int state, double time) {
  for (size_t i = 0; i < hooks_.size() && !Stale(); ++i)
    if (HookSlot& h = hooks_[i]; h.layer == layer_index && h.state == state && h.hook) {
      try {
        h.hook->OnStateExit(*this, Info(ctrl()->layers()[layer_index].states[state], time),
                            layer_index);
      } catch (const std::exception& e) {
        Log::Errorf("{} in a state hook's OnStateExit on {}", e.what(), gameObject().path());
      }
    }
}

void Animator::ApplyPending(int li, Layer& l) {
  int to = l.pending;
  float at = l.pendingTime;
  float fade = l.pendingFade;
  // A normalised fade is a share of the current state's length: 0.25 while a 2 s state plays gives
  // 0.5 s.
  if (l.pendingFadeNormalised) fade *= ctrl()->layers()[li].states[l.current].length;
  // Cleared before any hook runs, so a request that a hook makes survives until the next update.
  l.pending = -1;
  // A start time of minus infinity means that none was given. Asking for the state that already
  // plays alone then changes nothing; in other cases the state starts at 0.
  const bool keep = std::isinf(at) && at < 0;
  if (keep && l.next < 0 && l.current == to) return;
  if (fade > 0.0f) {
    BeginTransition(li, l, to, keep ? 0.0 : at, fade);
    return;
  }
  // The old values are copied and the new state written before the hooks run, so a hook that asks
  // for the current state gets the new one. After that only locals are used, because l may be
  // gone; Exit and Enter test Stale() themselves.
  const int old_current = l.current, old_next = l.next;
  const double old_time = l.time, old_next_time = l.nextTime;
  const bool had_entered = l.entered;
  l.next = -1;
  l.current = to;
  l.time = keep ? 0.0 : at;
  // The start instant has not been played yet: with a start at 0.5, an event at exactly 0.5 fires
  // in the first step and is not repeated in the second.
  l.fresh = true;
  l.entered = true;
  const double time = l.time;
  if (had_entered) {
    Exit(li, old_current, old_time);
    if (old_next >= 0) Exit(li, old_next, old_next_time);
  }
  Enter(li, to, time);
}

// Starts a blend in which the current state keeps playing. Its exit hooks wait until AdvanceLayer
// completes the transition, while the destination is entered right away.
void Animator::BeginTransition(int li, Layer& l, int to, double time, float duration) {
  const int old_next = l.next;
  const double old_next_time = l.nextTime;
  l.next = to;
  l.nextTime = time;
  l.nextFresh = true;
  l.elapsed = 0.0f;
  l.duration = duration;
  if (old_next >= 0)
    Exit(li, old_next, old_next_time);  // a transition cut short leaves its destination
  Enter(li, to, time);
}

bool Animator::Passes(const AnimatorTransition& t) const {
  // All conditions must hold, so a transition without any passes. Nothing is changed here;
  // triggers are lowered only once a transition is taken.
  for (const auto& c : t.conditions) {
    const Param& p = params_[c.parameter];
    const AnimatorParameterType type = ctrl()->parameters()[c.parameter].type;
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If:
        ok = p.b;
        break;
      case ConditionMode::IfNot:
        ok = !p.b;
        break;
      case ConditionMode::Greater:
        // An int parameter is compared with the fractional threshold as it is, so Greater than 2.5
        // holds from 3 upwards.
        ok = type == AnimatorParameterType::Int ? p.i > c.threshold : p.f > c.threshold;
        break;
      case ConditionMode::Less:
        ok = type == AnimatorParameterType::Int ? p.i < c.threshold : p.f < c.threshold;
        break;
      case ConditionMode::Equals:
        // Equality reads the integer slot and cuts the threshold's fraction off: 3.7 is met by 3.
        ok = p.i == static_cast<int32_t>(c.threshold);
        break;
      case ConditionMode::NotEqual:
        ok = p.i != static_cast<int32_t>(c.threshold);
        break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::StartTransition(int li, Layer& l, const AnimatorTransition& t) {
  // Only the triggers this transition tests are lowered; others stay up for later. It happens
  // before the hooks run, so a trigger raised by a hook is not lost.
  for (const auto& c : t.conditions)
    if (ctrl()->parameters()[c.parameter].type == AnimatorParameterType::Trigger)
      params_[c.parameter].b = false;
  if (t.duration > 0.0f) {
    BeginTransition(li, l, t.to, t.offset, t.duration);
    return;
  }
  const int from = l.current;
  const double from_time = l.time;
  l.current = t.to;
  l.time = t.offset;
  l.fresh = true;
  Exit(li, from, from_time);
  // Exit may have replaced the controller that t belongs to, so t is read again only after the
  // test.
  if (!Stale()) Enter(li, t.to, t.offset);
}

// Takes at most one transition: those from any state come first, then the current state's own,
// each in listed order. prev is the state time before this step and shows which exit times the
// step crossed.
bool Animator::TryTransitions(int li, Layer& l, double prev) {
  const AnimatorLayer& layer = ctrl()->layers()[li];
  for (const auto& t : layer.anyState) {
    // Without this, a condition that stays true would restart its own target in each update.
    if (t.to == l.current && !t.toSelf) continue;
    if (Passes(t)) {
      StartTransition(li, l, t);
      return true;
    }
  }
  const AnimatorState& s = layer.states[l.current];
  for (const auto& t : s.transitions) {
    if (t.hasExitTime) {
      const double now = l.time, exit = t.exitTime;
      bool due;
      // An exit time of 1 or more counts loops, so 2.5 waits for two and a half. With a looping
      // exit at 0.75, a step from 1.7 to 1.8 is due because 0.8 is past it. A step from 1.7 to 2.1
      // is due as well: floor(1.35) is 1 and floor(0.95) is 0.
      if (!s.loop || exit >= 1.0) {
        due = now >= exit;
      } else {
        // Every loop past the exit time qualifies, and so does a step that jumped over it.
        due = now >= exit &&
              (now - std::floor(now) >= exit || std::floor(now - exit) > std::floor(prev - exit));
      }
      if (!due) continue;
    }
    if (Passes(t)) {
      StartTransition(li, l, t);
      return true;
    }
  }
  return false;
}

// Advances one layer by an already scaled step. While a transition runs no other is looked for, so
// only a request from Play or CrossFade can cut it short.
void Animator::AdvanceLayer(int li, Layer& l, float dt) {
  const AnimatorLayer& layer = ctrl()->layers()[li];
  if (!l.entered) {
    l.entered = true;
    // With a request already waiting, the default state's enter hooks are skipped, as ApplyPending
    // is about to leave it.
    if (l.pending < 0) Enter(li, l.current, l.time);
    if (Stale()) return;
  }
  if (l.pending >= 0) {
    ApplyPending(li, l);
    if (Stale()) return;
  }
  // An upper layer of weight 0 still keeps time and changes state; it only fires no events.
  const bool events = fireEvents && (li == 0 || l.weight > 0.0f);

  const AnimatorState& cur = layer.states[l.current];
  const double prev = l.time;
  const bool fresh = l.fresh;
  // State time is in lengths of the state, not seconds: 0.5 s of a 2 s state at speed 1 adds 0.25.
  l.time += static_cast<double>(dt) * StateSpeed(cur) / cur.length;
  l.fresh = false;
  if (events && !cur.events.empty()) {
    FireEvents(cur, prev, l.time, fresh);
    if (Stale()) return;
  }

  if (l.next >= 0) {
    const AnimatorState& nxt = layer.states[l.next];
    const double nprev = l.nextTime;
    const bool nfresh = l.nextFresh;
    l.nextTime += static_cast<double>(dt) * StateSpeed(nxt) / nxt.length;
    l.nextFresh = false;
    if (events && !nxt.events.empty()) {
      FireEvents(nxt, nprev, l.nextTime, nfresh);
      if (Stale()) return;
    }
    l.elapsed += dt;
    // The destination becomes current with the time it gathered during the blend. Its start
    // instant was played then, so it is not fresh, and its enter hooks ran in BeginTransition, so
    // only the exit of the old state is left.
    if (l.next >= 0 && l.elapsed >= l.duration) {
      const int from = l.current;
      const double from_time = l.time;
      l.current = l.next;
      l.time = l.nextTime;
      l.fresh = false;
      l.next = -1;
      Exit(li, from, from_time);
    }
    return;
  }
  TryTransitions(li, l, prev);
}

// Fires the events after from and up to and including to, plus those exactly at from when
// include_from is set. Steps that join end to end thus fire an event once: one at 0.5 fires in the
// step from 0.4 to 0.5, not in the next. Playing backwards fires nothing.
void Animator::FireEvents(const AnimatorState& s, double from, double to, bool include_from) {
  if (to < from) return;
  if (!s.loop) {
    // The time of a state that does not loop runs on past 1, where no further events are looked
    // for.
    if (from > 1.0) return;
    for (const auto& e : s.events) {
      if ((e.time > from || (include_from && e.time == from)) && e.time <= to) Fire(e);
      if (Stale()) return;
    }
    return;
  }
  // Each loop k plays the events at k + time; a long step walks every loop it passed, up to
  // kMaxEventsPerStep events. Loops are counted in integers: a state so fast that its time passes
  // 2^53 would otherwise never step from one loop to the next.
  constexpr int64_t kMaxEventsPerStep = 10000;
  if (!std::isfinite(from) || !std::isfinite(to)) return;
  // From 1.9 to 4.2, k0 is 1 and loops is 3, so k runs from 1 to 4 and an event at 0.1 fires at
  // 2.1, 3.1 and 4.1. The limit is applied before the cast because a double too large for int64_t
  // has no defined conversion.
  const double k0 = std::floor(from);
  const int64_t loops =
      static_cast<int64_t>(std::min(std::floor(to) - k0, static_cast<double>(kMaxEventsPerStep)));
  int64_t budget = kMaxEventsPerStep;
  for (int64_t i = 0; i <= loops && budget > 0; ++i) {
    const double k = k0 + static_cast<double>(i);
    for (const auto& e : s.events) {
      double at = k + e.time;
      if ((at > from || (include_from && at == from)) && at <= to) {
        Fire(e);
        if (--budget <= 0) return;
      }
      if (Stale()) return;
    }
  }
}

void Animator::Fire(const AnimationEventDef& e) {
  // An earlier receiver may have set another controller, which empties the lists.
  if (static_cast<size_t>(e.id) >= receivers_.size()) return;
  // Copied: a receiver may add components, which refreshes the lists.
  const std::vector<Receiver> list = receivers_[e.id];
  for (const auto& r : list) {
    // Receivers are held by reference, and one destroyed by an earlier call comes back null and is
    // skipped.
    Component* comp = r.component.get();
    if (!comp) continue;
    try {
      Status st = r.op->call(comp, e.arg, nullptr);
      if (!st) Log::Errorf("{}: animation event {}: {}", gameObject().path(), e.op, st.message);
    } catch (const std::exception& ex) {
      Log::Errorf("{} in {}.{} on {}", ex.what(), comp->type().name(), e.op, gameObject().path());
    }
  }
}

// Works out this step's movement from the base layer alone and either hands it to OnAnimatorMove
// or moves the transform itself.
void Animator::ApplyRootMotion(float dt) {
  if (layers_.empty()) return;
  const AnimatorLayer& layer = ctrl()->layers()[0];
  const Layer& l = layers_[0];
  Vector3 local;
  float yaw = 0.0f;
  auto add = [&](const AnimatorState& s, float w) {
    if (!s.hasRootMotion || w <= 0.0f) return;
    const RootMotionDef& r = s.rootMotion;
    // Velocity is per second of state play: 2 units at speed 1, a parameter of 0.5 and a step of
    // 0.1 s give 0.1 units. A state without a parameter uses the factor 1.
    float step = dt * StateSpeed(s) * w;
    float vs = r.velocityParameter >= 0 ? params_[r.velocityParameter].f : 1.0f;
    float as = r.angularParameter >= 0 ? params_[r.angularParameter].f : 1.0f;
    local += r.velocity * (vs * step);
    yaw += r.angular * as * step;
  };
  if (l.next >= 0) {
    // Both states contribute by the progress of the blend: 0.1 s into 0.4 s, the destination
    // counts 0.25 and the source 0.75.
    float w = l.duration > 0.0f ? std::clamp(l.elapsed / l.duration, 0.0f, 1.0f) : 1.0f;
    add(layer.states[l.current], 1.0f - w);
    add(layer.states[l.next], w);
  } else {
    add(layer.states[l.current], 1.0f);
  }
  Transform& tr = transform();
  // Turned into world space with the rotation from before this step's yaw, so the turn affects
  // movement from the next step on.
  if (local.x != 0.0f || local.y != 0.0f || local.z != 0.0f)
    delta_position_ = tr.rotation() * local;
  if (yaw != 0.0f) delta_rotation_ = Quaternion::Euler(0.0f, yaw, 0.0f);
  // A component with OnAnimatorMove takes over the movement: it can read the deltas, and the
  // transform is left alone here even when applyRootMotion is set. The list is copied for the same
  // reason as in Fire.
  if (!move_receivers_.empty()) {
    const std::vector<Receiver> list = move_receivers_;
    for (const auto& r : list) {
      Component* comp = r.component.get();
      if (!comp) continue;
      try {
        r.op->call(comp, Value(), nullptr);
      } catch (const std::exception& ex) {
        Log::Errorf("{} in {}.OnAnimatorMove on {}", ex.what(), comp->type().name(),
                    gameObject().path());
      }
    }
    return;
  }
  if (!applyRootMotion) return;
  if (yaw != 0.0f) tr.set_rotation(tr.rotation() * delta_rotation_);
  if (local.x != 0.0f || local.y != 0.0f || local.z != 0.0f)
    tr.set_position(tr.position() + delta_position_);
}

// ---------------------------------------------------------------- script operations

namespace {

// "name=value" → name, value; a bare name leaves the value empty.
std::pair<std::string, std::string> SplitAssign(const std::string& arg, char sep = '=') {
  // Only the first separator splits, so "a=b=c" gives "a" and "b=c".
  size_t eq = arg.find(sep);
  if (eq == std::string::npos) return {arg, {}};
  return {arg.substr(0, eq), arg.substr(eq + 1)};
}

bool ParseFloat(const std::string& s, float& out) {
  char* end = nullptr;
  out = std::strtof(s.c_str(), &end);
  // The whole text must be a finite number: "1.5x", "nan" and an empty string are refused. out is
  // written even then, so callers must heed the result.
  return !s.empty() && end && *end == '\0' && std::isfinite(out);
}

}  // namespace

void Animator::ScriptSetBool(std::string arg) {
  auto [name, value] = SplitAssign(arg);
  // A bare name leaves the value empty and is refused here, not read as true.
  if (value != "true" && value != "false" && value != "1" && value != "0") {
    Log::Warningf("Animator on {}: SetBool wants \"name=true\" or \"name=false\", got \"{}\"",
                  gameObject().path(), arg);
    return;
  }
  SetBool(name, value == "true" || value == "1");
}
void Animator::ScriptSetFloat(std::string arg) {
  auto [name, value] = SplitAssign(arg);
  float f;
  if (!ParseFloat(value, f)) {
    Log::Warningf("Animator on {}: SetFloat wants \"name=number\", got \"{}\"", gameObject().path(),
                  arg);
    return;
  }
  SetFloat(name, f);
}
void Animator::ScriptSetInteger(std::string arg) {
  auto [name, value] = SplitAssign(arg);
  int32_t i = 0;
  auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), i);
  // The number must fill the whole value: "3.5" stops at the point, and one too large for 32 bits
  // sets ec.
  if (value.empty() || ec != std::errc() || p != value.data() + value.size()) {
    Log::Warningf("Animator on {}: SetInteger wants \"name=integer\", got \"{}\"",
                  gameObject().path(), arg);
    return;
  }
  SetInteger(name, i);
}
void Animator::ScriptSetTrigger(std::string arg) {
  SetTrigger(arg);
}
void Animator::ScriptResetTrigger(std::string arg) {
  ResetTrigger(arg);
}
void Animator::ScriptPlay(std::string arg) {
  auto [name, at] = SplitAssign(arg, '@');
  float t = kKeepTime;
  if (!at.empty() && !ParseFloat(at, t)) {
    Log::Warningf("Animator on {}: Play wants \"State\" or \"State@time\", got \"{}\"",
                  gameObject().path(), arg);
    return;
  }
  Play(name, -1, t);
}
void Animator::ScriptCrossFade(std::string arg) {
  auto [name, d] = SplitAssign(arg, '@');
  float seconds = 0.0f;
  if (!ParseFloat(d, seconds)) {
    Log::Warningf("Animator on {}: CrossFade wants \"State@seconds\", got \"{}\"",
                  gameObject().path(), arg);
    return;
  }
  CrossFadeInFixedTime(name, seconds);
}

}  // namespace engine
