#pragma once
// An animator controller: the data an Animator plays, read from data/animators/NAME.json and
// shared by every Animator that uses it (asset "controller:NAME", owned by the AnimationService).
//
// File format (unknown keys are errors, so typos fail the load):
//   {
//     "parameters": [ {"name": "Forward", "type": "float", "default": 0},   //
//     float|int|bool|trigger
//                     {"name": "Jump", "type": "trigger"} ],
//     "layers": [ {
//       "name": "Base", "weight": 1, "default": "Grounded",     // weight defaults to 1
//       "states": [ {
//         "name": "Grounded",
//         "length": 1.0, "loop": true, "speed": 1,              // seconds at speed 1
//         "speed_parameter": "AnimSpeed",                       // a float multiplying speed
//         "root_motion": {"velocity": [0, 0, 1.5], "parameter": "Forward",
//                         "angular": 90, "angular_parameter": "Turn"},
//         "events": [ {"time": 0.25, "op": "walksound"}, {"time": 0.75, "op": "Hit", "arg": 5} ],
//         "hooks": ["reloading_Exit_Behaviour"],
//         "transitions": [ {"to": "Airborne", "conditions": [{"parameter": "OnGround", "mode":
//         "false"}],
//                           "exit_time": 0.9, "duration": 0.1, "offset": 0} ]
//       } ],
//       "any_state": [ {"to": "Hit", "conditions": [{"parameter": "Hurt", "mode": "true"}]} ]
//     } ]
//   }
// Condition modes: "true"/"false" (bool; "true" for triggers), "greater"/"less" (float, int, with
// "value"), "equals"/"not_equal" (int). Transition durations and "exit_time" are in seconds and
// normalised time respectively; a transition needs conditions, an exit time, or both. Root motion
// velocities are local to the animator's object, in units per second of clip time; "parameter"
// scales the velocity and "angular_parameter" the yaw rate (degrees per second).
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/status.h"
#include "engine/reflect/codec.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0.0f;
  int32_t defaultInt = 0;
  bool defaultBool = false;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  int parameter = -1;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0.0f;
};

struct AnimatorTransition {
  int to = -1;  // state index within the layer
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 0.0f;  // normalised time of the source state
  float duration = 0.0f;  // seconds
  float offset = 0.0f;    // normalised start time of the destination
  bool toSelf = false;    // any-state transitions only: may restart the state already playing
};

struct AnimationEventDef {
  float time = 0.0f;  // normalised, 0..1
  std::string op;
  Value arg;   // null, a number or a string
  int id = 0;  // index among all events of the controller
};

struct RootMotionDef {
  Vector3 velocity;
  int velocityParameter = -1;
  float angular = 0.0f;
  int angularParameter = -1;
};

struct AnimatorState {
  std::string name;
  std::string fullName;  // "Layer.State"
  int layer = 0;
  int index = 0;
  float length = 1.0f;
  bool loop = false;
  float speed = 1.0f;
  int speedParameter = -1;
  bool hasRootMotion = false;
  RootMotionDef rootMotion;
  std::vector<AnimationEventDef> events;  // sorted by time
  std::vector<std::string> hooks;
  std::vector<AnimatorTransition> transitions;
};

struct AnimatorLayer {
  std::string name;
  float weight = 1.0f;
  int defaultState = 0;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyState;
  // -1 when absent.
  int FindState(std::string_view name) const;
};

class AnimatorController final : public Object {
 public:
  // `file` names the source in every error ("data/animators/Player.json").
  static std::unique_ptr<AnimatorController> FromJson(const Value& doc, std::string name,
                                                      std::string file, Status& status);

  std::string name() const override { return "controller:" + name_; }
  const std::string& assetName() const { return name_; }
  const std::string& file() const { return file_; }
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorLayer>& layers() const { return layers_; }
  int eventCount() const { return event_count_; }
  // -1 when absent.
  int FindParameter(std::string_view name) const;

  // True the first time a given complaint is made about this controller, so that a thousand
  // pedestrians setting the same missing parameter log one line.
  bool FirstComplaint(std::string_view key) const;

 private:
  AnimatorController() = default;
  std::string name_, file_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorLayer> layers_;
  int event_count_ = 0;
  mutable std::set<std::string, std::less<>> complaints_;
};

}  // namespace engine
