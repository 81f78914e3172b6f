#pragma once
// Animator: plays an AnimatorController on its object. The AnimationService advances every
// enabled Animator once per frame, after Update and the timed sequences, by the frame's scaled
// delta (the unscaled one with updateMode UnscaledTime) times `speed`.
//
// Contract of one update, per layer in order:
//   1. a Play or CrossFade asked for since the last update takes effect;
//   2. the playing state (and the destination of a running transition) advance, and the events
//      whose times the step passed fire, once per loop, never skipped by a long step: the
//      window is (previous, now], and it includes its start on the first update of a state;
//   3. a running transition completes, or else any-state transitions then the state's own are
//      tested in file order; the first that passes fires and consumes the triggers it tests.
// A state's normalised time keeps growing past 1 (looping or not); events of a state that does
// not loop fire in its first pass only. Layers of weight 0 advance but fire no events; root
// motion comes from layer 0 only. Playing backwards (negative speed) fires no events.
//
// Events call the operation of their name on every component of this object that has it, with
// the event's argument. They are checked when the controller is bound, on the animator's first
// update after it is set: an event that no component of the object can receive is an error
// naming the file and the event, and the Animator then stays still (status() says why).
//
// Root motion: deltaPosition / deltaRotation of the last update. When a component of the object
// has an operation "OnAnimatorMove", it is called every update and the Transform is left alone;
// otherwise the Transform moves when applyRootMotion is set.
//
// By name (scene files, scripts): fields controller ("controller:NAME"), speed,
// applyRootMotion, updateMode, fireEvents, avatar ([{"bone": "Hips", "transform": "Hips"}]);
// read-only currentState, normalizedTime, status; operations taking one string:
// SetBool("name=true"), SetFloat("name=0.5"), SetInteger("name=3"), SetTrigger("name"),
// ResetTrigger("name"), Play("State") or Play("State@0.5"), CrossFade("State@0.2" seconds).
//
// Setting a parameter that does not exist, or with the wrong type, logs one warning per
// controller and name, and changes nothing.
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/state_hook.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/reflect/type_info.h"

namespace engine {

// The humanoid bones by their fixed numbers (the game's scene data uses them); the finger bones
// have none.
enum class HumanBodyBones : int32_t {
  Hips = 0,
  LeftUpperLeg = 1,
  RightUpperLeg = 2,
  LeftLowerLeg = 3,
  RightLowerLeg = 4,
  LeftFoot = 5,
  RightFoot = 6,
  Spine = 7,
  Chest = 8,
  Neck = 9,
  Head = 10,
  LeftShoulder = 11,
  RightShoulder = 12,
  LeftUpperArm = 13,
  RightUpperArm = 14,
  LeftLowerArm = 15,
  RightLowerArm = 16,
  LeftHand = 17,
  RightHand = 18,
  LeftToes = 19,
  RightToes = 20,
  LeftEye = 21,
  RightEye = 22,
  Jaw = 23,
  UpperChest = 54,
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

// One entry of an avatar: which skeleton transform plays a humanoid bone.
struct HumanBone {
  BOROUGH_RECORD(HumanBone)
  HumanBodyBones bone = HumanBodyBones::Hips;
  Ref<Transform> transform;
  static void Describe(RecordInfo<HumanBone>& r);
};

// What a layer is playing. Do not keep it past the frame: it points into the controller.
struct AnimatorStateInfo {
  const AnimatorState* state = nullptr;
  float normalizedTime = 0.0f;
  float length = 0.0f;  // seconds
  float speed = 1.0f;   // the state's speed times its speed parameter
  bool loop = false;

  bool valid() const { return state != nullptr; }
  std::string_view name() const {
    return state ? std::string_view(state->name) : std::string_view();
  }
  // The state's name, or "Layer.State".
  bool IsName(std::string_view name) const {
    return state && (state->name == name || state->fullName == name);
  }
};

class Animator final : public Behaviour {
  BOROUGH_TYPE(Animator, Behaviour)

 public:
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

  Animator();
  ~Animator() override;

  // ----- settings (fields by name) -----
  float speed = 1.0f;
  bool applyRootMotion = false;
  bool fireEvents = true;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  std::vector<HumanBone> avatar;

  Ref<AnimatorController> controller() const { return controller_; }
  // Resets parameters and layers to the controller's defaults; binding waits for the next update.
  void set_controller(Ref<AnimatorController> c);
  // Loads "data/animators/NAME.json" through the AnimationService; false (and logged) on error.
  bool LoadController(std::string_view name);
  // Empty while the animator can run; otherwise why it cannot.
  const std::string& status() const { return status_; }

  // ----- parameters -----
  void SetBool(std::string_view name, bool value);
  void SetInteger(std::string_view name, int32_t value);
  void SetFloat(std::string_view name, float value);
  // Damped: moves by (value - current) * deltaTime / (dampTime + deltaTime).
  void SetFloat(std::string_view name, float value, float damp_time, float delta_time);
  // Damped with the world's deltaTime of the moment.
  void SetFloat(std::string_view name, float value, float damp_time);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetBool(std::string_view name) const;
  int32_t GetInteger(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  bool HasParameter(std::string_view name) const;
  // By index (AnimatorController::FindParameter) for hot loops; out-of-range indices do nothing.
  void SetFloat(int parameter, float value);
  float GetFloat(int parameter) const;

  // ----- layers and states -----
  int layerCount() const { return static_cast<int>(layers_.size()); }
  int GetLayerIndex(std::string_view name) const;
  std::string GetLayerName(int layer) const;
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);
  bool HasState(int layer, std::string_view name) const;

  // Takes effect at the next update. layer -1: the first layer with that state. normalizedTime
  // kKeepTime: a state already playing goes on, another starts at 0.
  void Play(std::string_view state, int layer = -1, float normalized_time = kKeepTime);
  // A transition of `normalizedDuration` times the playing state's length.
  void CrossFade(std::string_view state, float normalized_duration, int layer = -1,
                 float normalized_time = kKeepTime);
  void CrossFadeInFixedTime(std::string_view state, float seconds, int layer = -1,
                            float normalized_time = kKeepTime);

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  // Invalid unless the layer is in a transition.
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  // Layer 0's state name and normalised time (also readable by name).
  std::string currentState() const;
  float normalizedTime() const;

  // ----- root motion, bones -----
  Vector3 deltaPosition() const { return delta_position_; }
  Quaternion deltaRotation() const { return delta_rotation_; }
  Vector3 velocity() const { return last_dt_ > 0.0f ? delta_position_ / last_dt_ : Vector3(); }
  bool isHuman() const { return !avatar.empty(); }
  // Null when the avatar does not map the bone or its transform is gone.
  Transform* GetBoneTransform(HumanBodyBones bone) const;

  // ----- playback -----
  // One animator update of `dt` seconds (before `speed`). The service calls it each frame; tests
  // and tools may call it directly.
  void Advance(float dt);
  // Back to the controller's defaults (parameters and default states), hooks left unrun.
  void Rebind();

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeInfo<Animator>& t);

 private:
  friend class AnimationService;
  struct Param {
    float f = 0.0f;
    int32_t i = 0;
    bool b = false;
  };
  struct Layer {
    int current = 0;
    double time = 0.0;  // normalised; double so that long-running loops keep their precision
    bool fresh = true;  // first update in `current`: the event window includes its start
    bool entered = false;
    int next = -1;
    double nextTime = 0.0;
    bool nextFresh = true;
    float elapsed = 0.0f, duration = 0.0f;
    float weight = 1.0f;
    // asked for by Play / CrossFade, applied at the next update
    int pending = -1;
    float pendingTime = kKeepTime;
    float pendingFade = 0.0f;
    bool pendingFadeNormalised = false;
  };
  struct Receiver {
    Ref<Component> component;
    const OpInfo* op = nullptr;
  };
  struct HookSlot {
    int layer, state;
    std::unique_ptr<StateHook> hook;
  };

  const AnimatorController* ctrl() const { return controller_.get(); }
  int ParamIndex(std::string_view name, AnimatorParameterType want, bool warn) const;
  void Warn(std::string_view key, const std::string& text) const;
  float StateSpeed(const AnimatorState& s) const;
  AnimatorStateInfo Info(const AnimatorState& s, double time) const;
  bool Bind();
  void RefreshReceivers();
  void Request(std::string_view state, int layer, float normalized_time, float fade,
               bool normalised);
  void ApplyPending(int layer_index, Layer& l);
  void AdvanceLayer(int layer_index, Layer& l, float dt);
  bool TryTransitions(int layer_index, Layer& l, double prev_time);
  bool Passes(const AnimatorTransition& t) const;
  void StartTransition(int layer_index, Layer& l, const AnimatorTransition& t);
  void BeginTransition(int layer_index, Layer& l, int to, double time, float duration);
  void Enter(int layer_index, int state, double time);
  void Exit(int layer_index, int state, double time);
  void FireEvents(const AnimatorState& s, double from, double to, bool include_from);
  void Fire(const AnimationEventDef& e);
  void ApplyRootMotion(float dt);
  void ScriptSetBool(std::string arg);
  void ScriptSetFloat(std::string arg);
  void ScriptSetInteger(std::string arg);
  void ScriptSetTrigger(std::string arg);
  void ScriptResetTrigger(std::string arg);
  void ScriptPlay(std::string arg);
  void ScriptCrossFade(std::string arg);

  Ref<AnimatorController> controller_;
  std::vector<Param> params_;
  std::vector<Layer> layers_;
  std::vector<HookSlot> hooks_;
  std::vector<std::vector<Receiver>> receivers_;  // by event id
  std::vector<Receiver> move_receivers_;
  size_t receivers_for_ = 0;                   // component count the receivers were found for
  const Component* receivers_last_ = nullptr;  // and the last component then
  bool bound_ = false;
  bool failed_ = false;
  mutable bool warned_without_controller_ = false;  // one complaint per animator, not per call
  std::string status_;
  Vector3 delta_position_;
  Quaternion delta_rotation_;
  float last_dt_ = 0.0f;
  bool Stale() const { return epoch_ != update_epoch_; }
  uint64_t epoch_ = 0;  // bumped whenever layers_ and params_ are rebuilt
  uint64_t update_epoch_ = 0;
  size_t service_slot_ = SIZE_MAX;
};

}  // namespace engine

BOROUGH_ENUM(engine::HumanBodyBones, {engine::HumanBodyBones::Hips, "Hips"},
             {engine::HumanBodyBones::LeftUpperLeg, "LeftUpperLeg"},
             {engine::HumanBodyBones::RightUpperLeg, "RightUpperLeg"},
             {engine::HumanBodyBones::LeftLowerLeg, "LeftLowerLeg"},
             {engine::HumanBodyBones::RightLowerLeg, "RightLowerLeg"},
             {engine::HumanBodyBones::LeftFoot, "LeftFoot"},
             {engine::HumanBodyBones::RightFoot, "RightFoot"},
             {engine::HumanBodyBones::Spine, "Spine"}, {engine::HumanBodyBones::Chest, "Chest"},
             {engine::HumanBodyBones::Neck, "Neck"}, {engine::HumanBodyBones::Head, "Head"},
             {engine::HumanBodyBones::LeftShoulder, "LeftShoulder"},
             {engine::HumanBodyBones::RightShoulder, "RightShoulder"},
             {engine::HumanBodyBones::LeftUpperArm, "LeftUpperArm"},
             {engine::HumanBodyBones::RightUpperArm, "RightUpperArm"},
             {engine::HumanBodyBones::LeftLowerArm, "LeftLowerArm"},
             {engine::HumanBodyBones::RightLowerArm, "RightLowerArm"},
             {engine::HumanBodyBones::LeftHand, "LeftHand"},
             {engine::HumanBodyBones::RightHand, "RightHand"},
             {engine::HumanBodyBones::LeftToes, "LeftToes"},
             {engine::HumanBodyBones::RightToes, "RightToes"},
             {engine::HumanBodyBones::LeftEye, "LeftEye"},
             {engine::HumanBodyBones::RightEye, "RightEye"}, {engine::HumanBodyBones::Jaw, "Jaw"},
             {engine::HumanBodyBones::UpperChest, "UpperChest"});
BOROUGH_ENUM(engine::AnimatorUpdateMode, {engine::AnimatorUpdateMode::Normal, "Normal"},
             {engine::AnimatorUpdateMode::UnscaledTime, "UnscaledTime"});
