/*
 * Turns a parsed JSON document into an AnimatorController, or refuses it with a message naming the
 * file and the faulty item. FromJson creates the controller and lends its vectors to a Reader,
 * which fills them in place: parameters, then every layer's states, then the transitions, and last
 * the event numbers. That order matters, because names in the document become vector indices, and
 * a name resolves only once its target has been read. Each reading step returns false after
 * recording an error and its caller stops at once, so one failure ends the whole read. The
 * remaining methods are lookups by name on the finished data.
 */
#include "engine/anim/animator_controller.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/anim/state_hook.h"
#include "engine/reflect/type_info.h"

namespace engine {

// A linear search whose result is the position in `states`, the same number kept in
// AnimatorState::index. While a layer is being read it sees only the states accepted so far, which
// is how the reader detects duplicates.
int AnimatorLayer::FindState(std::string_view n) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == n) return static_cast<int>(i);
  return -1;
}

// Returns the index that conditions, speed parameters and root motion store, or -1 for an unknown
// name. Names are unique because the reader refuses a second definition, so the first match is the
// only one.
int AnimatorController::FindParameter(std::string_view n) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == n) return static_cast<int>(i);
  return -1;
}

// True the first time a key is seen and false from then on. The set belongs to the controller, so
// animators sharing one controller also share its complaints: a warning logged for one is not
// repeated for another.
bool AnimatorController::FirstComplaint(std::string_view key) const {
  if (complaints_.find(key) != complaints_.end()) return false;
  complaints_.emplace(key);
  return true;
}

namespace {

// Reads one controller document; the first error wins and names the item it is about.
class Reader {
 public:
  // Keeps references, not copies: the vectors and the file name must outlive the reader, and
  // whatever was read before an error stays in them.
  Reader(AnimatorController& c, std::vector<AnimatorParameter>& params,
         std::vector<AnimatorLayer>& layers, const std::string& file)
      : params_(params), layers_(layers), file_(file) {
    (void)c;
  }

  // `event_count` is written only when the whole document was accepted. "parameters" may be
  // absent, which leaves no parameter for any condition to name; "layers" is required.
  Status Read(const Value& doc, int& event_count) {
    if (!doc.is_object()) {
      Fail("", "expected an object with \"parameters\" and \"layers\"");
      return status_;
    }
    if (!Keys(doc, {"parameters", "layers"}, "")) return status_;
    // Parameters come before the layers because states and conditions look them up by name at once
    // and keep only the index.
    if (doc.contains("parameters") && !ReadParameters(doc["parameters"])) return status_;
    if (!doc.contains("layers") || !doc["layers"].is_array() || doc["layers"].empty()) {
      Fail("", "\"layers\" must be a non-empty array");
      return status_;
    }
    // States first, so that transitions may lead to states defined later.
    for (size_t i = 0; i < doc["layers"].size(); ++i)
      if (!ReadLayerStates(doc["layers"][i], i)) return status_;
    // Second pass: layers_[i] matches entry i of the document, since the first pass appended
    // exactly one layer per entry or stopped the read.
    for (size_t i = 0; i < doc["layers"].size(); ++i)
      if (!ReadLayerLinks(doc["layers"][i], layers_[i])) return status_;
    // Ids run through all layers without gaps, so they can index one array of receivers per
    // controller. With two events in the first state, one in the second and one in the next layer,
    // the ids are 0, 1, 2 and 3 and the count is 4. Numbering follows the sort by time, so ids
    // rise with time within a state.
    int id = 0;
    for (auto& layer : layers_)
      for (auto& s : layer.states)
        for (auto& e : s.events) e.id = id++;
    event_count = id;
    return status_;
  }

 private:
  // Builds "file: item: message", leaving out the middle part when `item` is empty. The constant
  // false lets a caller record the error and stop in a single return statement.
  bool Fail(const std::string& item, const std::string& message) {
    status_ = Status::Error(file_ + ": " + (item.empty() ? "" : item + ": ") + message);
    return false;
  }

  // Refuses any key outside `allowed`, so a misspelt optional key is reported instead of quietly
  // leaving its default in force. A new key in the format must be added to the list at the
  // matching call.
  bool Keys(const Value& v, std::initializer_list<const char*> allowed, const std::string& item) {
    for (auto it = v.begin(); it != v.end(); ++it) {
      bool ok = false;
      for (const char* a : allowed) ok = ok || it.key() == a;
      if (!ok) return Fail(item, "unknown key \"" + it.key() + "\"");
    }
    return true;
  }

  // An absent key is a success that leaves `out` as it was, so the default is whatever the
  // caller's struct already holds. Range limits are up to the caller.
  bool Number(const Value& v, const char* key, float& out, const std::string& item) {
    if (!v.contains(key)) return true;
    if (!v[key].is_number()) return Fail(item, std::string("\"") + key + "\" must be a number");
    out = v[key].get<float>();
    // Tested after the narrowing to float, as a number that fits a double may be too large for a
    // float. Later range checks rely on this: a NaN would slip through comparisons such as `<= 0`.
    if (!std::isfinite(out)) return Fail(item, std::string("\"") + key + "\" must be finite");
    return true;
  }

  bool Bool(const Value& v, const char* key, bool& out, const std::string& item) {
    if (!v.contains(key)) return true;
    if (!v[key].is_boolean())
      return Fail(item, std::string("\"") + key + "\" must be true or false");
    out = v[key].get<bool>();
    return true;
  }

  // Unlike Number and Bool, a missing key is an error here; callers with an optional name test for
  // the key first.
  bool Name(const Value& v, const char* key, std::string& out, const std::string& item) {
    if (!v.contains(key) || !v[key].is_string() || v[key].get<std::string>().empty())
      return Fail(item, std::string("\"") + key + "\" must be a non-empty string");
    out = v[key].get<std::string>();
    return true;
  }

  // Works on the list still being filled: during ReadParameters it finds only earlier entries,
  // which makes it the duplicate test; afterwards it finds them all.
  int Param(const std::string& name) const {
    for (size_t i = 0; i < params_.size(); ++i)
      if (params_[i].name == name) return static_cast<int>(i);
    return -1;
  }

  // A parameter named by `key` that must be a float; -1 when the key is absent.
  bool FloatParam(const Value& v, const char* key, int& out, const std::string& item) {
    // `out` is not touched here, so the -1 for an absent key has to come from the field's own
    // initial value.
    if (!v.contains(key)) return true;
    std::string n;
    if (!Name(v, key, n, item)) return false;
    out = Param(n);
    if (out < 0) return Fail(item, "unknown parameter \"" + n + "\"");
    if (params_[out].type != AnimatorParameterType::Float)
      return Fail(item, "parameter \"" + n + "\" must be a float");
    return true;
  }

  bool ReadParameters(const Value& list) {
    if (!list.is_array()) return Fail("", "\"parameters\" must be an array");
    for (size_t i = 0; i < list.size(); ++i) {
      const Value& p = list[i];
      // Errors refer to the entry by position until its name is known, then by name. Layers,
      // states and events below follow the same pattern.
      std::string item = "parameter " + std::to_string(i);
      if (!p.is_object()) return Fail(item, "expected an object");
      AnimatorParameter param;
      if (!Name(p, "name", param.name, item)) return false;
      item = "parameter \"" + param.name + "\"";
      if (!Keys(p, {"name", "type", "default"}, item)) return false;
      if (Param(param.name) >= 0) return Fail(item, "defined twice");
      std::string type = p.value("type", std::string());
      if (type == "float")
        param.type = AnimatorParameterType::Float;
      else if (type == "int")
        param.type = AnimatorParameterType::Int;
      else if (type == "bool")
        param.type = AnimatorParameterType::Bool;
      else if (type == "trigger")
        param.type = AnimatorParameterType::Trigger;
      else
        return Fail(item, "\"type\" must be float, int, bool or trigger");
      // The default must match the declared type: a float also accepts a whole number such as 1,
      // an int refuses 0.5, and a bool or trigger takes only true or false.
      if (p.contains("default")) {
        const Value& d = p["default"];
        bool ok = param.type == AnimatorParameterType::Float ? d.is_number()
                  : param.type == AnimatorParameterType::Int ? d.is_number_integer()
                                                             : d.is_boolean();
        if (!ok) return Fail(item, "\"default\" does not match the type " + type);
        if (param.type == AnimatorParameterType::Float)
          param.defaultFloat = d.get<float>();
        else if (param.type == AnimatorParameterType::Int)
          param.defaultInt = d.get<int32_t>();
        else
          param.defaultBool = d.get<bool>();
      }
      params_.push_back(std::move(param));
    }
    return true;
  }

  // Reads one layer apart from its transitions. The layer is built in a local and appended only
  // when complete, so layers_ holds just the accepted layers and the duplicate test compares
  // against those before it.
  bool ReadLayerStates(const Value& l, size_t index) {
    std::string item = "layer " + std::to_string(index);
    if (!l.is_object()) return Fail(item, "expected an object");
    AnimatorLayer layer;
    if (!Name(l, "name", layer.name, item)) return false;
    item = "layer \"" + layer.name + "\"";
    if (!Keys(l, {"name", "weight", "default", "states", "any_state"}, item)) return false;
    for (const auto& other : layers_)
      if (other.name == layer.name) return Fail(item, "defined twice");
    if (!Number(l, "weight", layer.weight, item)) return false;
    if (!l.contains("states") || !l["states"].is_array() || l["states"].empty())
      return Fail(item, "\"states\" must be a non-empty array");
    for (size_t i = 0; i < l["states"].size(); ++i) {
      const Value& s = l["states"][i];
      std::string sitem = item + " state " + std::to_string(i);
      if (!s.is_object()) return Fail(sitem, "expected an object");
      AnimatorState state;
      if (!Name(s, "name", state.name, sitem)) return false;
      sitem = item + " state \"" + state.name + "\"";
      if (!Keys(s,
                {"name", "length", "loop", "speed", "speed_parameter", "root_motion", "events",
                 "hooks", "transitions"},
                sitem))
        return false;
      if (layer.FindState(state.name) >= 0) return Fail(sitem, "defined twice");
      state.fullName = layer.name + "." + state.name;
      // The state records its own place. Taking the size before the push gives the index it is
      // about to get, and this stays valid because states are only appended.
      state.layer = static_cast<int>(index);
      state.index = static_cast<int>(layer.states.size());
      if (!Number(s, "length", state.length, sitem) || !Bool(s, "loop", state.loop, sitem) ||
          !Number(s, "speed", state.speed, sitem) ||
          !FloatParam(s, "speed_parameter", state.speedParameter, sitem))
        return false;
      // Checked whether the value came from the document or from the default. Normalised time
      // counts in lengths of the state, which has no meaning for a length of 0.
      if (state.length <= 0.0f) return Fail(sitem, "\"length\" must be above 0");
      if (!ReadRootMotion(s, state, sitem) || !ReadEvents(s, state, sitem) ||
          !ReadHooks(s, state, sitem))
        return false;
      layer.states.push_back(std::move(state));
    }
    // Resolved after the loop, so the default may name any state of the layer wherever it stands.
    // Without the key, the layer keeps its initial defaultState.
    if (l.contains("default")) {
      if (!l["default"].is_string()) return Fail(item, "\"default\" must be a state name");
      layer.defaultState = layer.FindState(l["default"].get<std::string>());
      if (layer.defaultState < 0)
        return Fail(item,
                    "default state \"" + l["default"].get<std::string>() + "\" does not exist");
    }
    layers_.push_back(std::move(layer));
    return true;
  }

  bool ReadRootMotion(const Value& s, AnimatorState& state, const std::string& item) {
    if (!s.contains("root_motion")) return true;
    const Value& r = s["root_motion"];
    std::string ritem = item + " root_motion";
    if (!r.is_object()) return Fail(ritem, "expected an object");
    if (!Keys(r, {"velocity", "parameter", "angular", "angular_parameter"}, ritem)) return false;
    if (r.contains("velocity")) {
      detail::NullResolve none;
      Status st = Codec<Vector3>::Read(r["velocity"], state.rootMotion.velocity, none);
      if (!st) return Fail(ritem, "velocity: " + st.message);
    }
    // Set by the presence of the object, even an empty one; the velocity, angular speed and
    // parameters it leaves out keep their initial values.
    state.hasRootMotion = true;
    return FloatParam(r, "parameter", state.rootMotion.velocityParameter, ritem) &&
           Number(r, "angular", state.rootMotion.angular, ritem) &&
           FloatParam(r, "angular_parameter", state.rootMotion.angularParameter, ritem);
  }

  bool ReadEvents(const Value& s, AnimatorState& state, const std::string& item) {
    if (!s.contains("events")) return true;
    if (!s["events"].is_array()) return Fail(item, "\"events\" must be an array");
    for (size_t i = 0; i < s["events"].size(); ++i) {
      const Value& e = s["events"][i];
      std::string eitem = item + " event " + std::to_string(i);
      if (!e.is_object()) return Fail(eitem, "expected an object");
      AnimationEventDef ev;
      if (!Name(e, "op", ev.op, eitem)) return false;
      eitem = item + " event \"" + ev.op + "\"";
      if (!Keys(e, {"time", "op", "arg"}, eitem) || !Number(e, "time", ev.time, eitem))
        return false;
      // Event times are fractions of the state's length, both ends allowed: in a state 2 seconds
      // long, 0.25 lies half a second after the start at speed 1.
      if (ev.time < 0.0f || ev.time > 1.0f) return Fail(eitem, "\"time\" must be within 0..1");
      if (e.contains("arg")) {
        if (!e["arg"].is_number() && !e["arg"].is_string() && !e["arg"].is_boolean())
          return Fail(eitem, "\"arg\" must be a number, a string or a bool");
        ev.arg = e["arg"];
      }
      state.events.push_back(std::move(ev));
    }
    // Puts the events in order of time whatever their order in the file. The sort is stable, so
    // equal times keep file order: A at 0.5, B at 0.2 and C at 0.5 become B, A, C.
    std::stable_sort(
        state.events.begin(), state.events.end(),
        [](const AnimationEventDef& a, const AnimationEventDef& b) { return a.time < b.time; });
    return true;
  }

  bool ReadHooks(const Value& s, AnimatorState& state, const std::string& item) {
    if (!s.contains("hooks")) return true;
    if (!s["hooks"].is_array()) return Fail(item, "\"hooks\" must be an array of names");
    for (const Value& h : s["hooks"]) {
      if (!h.is_string()) return Fail(item, "\"hooks\" must be an array of names");
      std::string n = h.get<std::string>();
      // A hook has to be registered before a controller that names it is read; otherwise the whole
      // document is refused. Only the name is stored here.
      if (!StateHooks::Has(n)) return Fail(item, "unknown state hook \"" + n + "\"");
      state.hooks.push_back(std::move(n));
    }
    return true;
  }

  // Reads a transition of a state, or of the layer's any-state list when `any` is set. The target
  // is searched in `layer` alone, so a transition cannot lead into another layer, and all states
  // of that layer must have been read.
  bool ReadTransition(const Value& t, const AnimatorLayer& layer, bool any, AnimatorTransition& out,
                      const std::string& item) {
    if (!t.is_object()) return Fail(item, "expected an object");
    if (!Keys(t, {"to", "conditions", "exit_time", "duration", "offset", "to_self"}, item))
      return false;
    std::string to;
    if (!Name(t, "to", to, item)) return false;
    out.to = layer.FindState(to);
    if (out.to < 0) return Fail(item, "leads to the missing state \"" + to + "\"");
    // hasExitTime is separate from the value because 0 is a valid exit time. There is no upper
    // limit: normalised time grows past 1, so 2.5 means halfway through the third pass.
    if (t.contains("exit_time")) {
      if (any) return Fail(item, "an any-state transition has no exit time");
      out.hasExitTime = true;
      if (!Number(t, "exit_time", out.exitTime, item)) return false;
      if (out.exitTime < 0.0f) return Fail(item, "\"exit_time\" must not be negative");
    }
    if (!Number(t, "duration", out.duration, item) || !Number(t, "offset", out.offset, item) ||
        !Bool(t, "to_self", out.toSelf, item))
      return false;
    if (out.duration < 0.0f) return Fail(item, "\"duration\" must not be negative");
    if (t.contains("conditions")) {
      if (!t["conditions"].is_array()) return Fail(item, "\"conditions\" must be an array");
      for (size_t i = 0; i < t["conditions"].size(); ++i) {
        const Value& c = t["conditions"][i];
        std::string citem = item + " condition " + std::to_string(i);
        if (!c.is_object()) return Fail(citem, "expected an object");
        if (!Keys(c, {"parameter", "mode", "value"}, citem)) return false;
        std::string pname;
        if (!Name(c, "parameter", pname, citem)) return false;
        AnimatorCondition cond;
        cond.parameter = Param(pname);
        if (cond.parameter < 0) return Fail(citem, "unknown parameter \"" + pname + "\"");
        AnimatorParameterType type = params_[cond.parameter].type;
        bool boolish =
            type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        // For a bool or trigger the mode may be left out and means "true". For a number the
        // fallback is an empty string, which matches no mode and ends in the error below.
        std::string mode = c.value("mode", std::string(boolish ? "true" : ""));
        if (mode == "true")
          cond.mode = ConditionMode::If;
        else if (mode == "false")
          cond.mode = ConditionMode::IfNot;
        else if (mode == "greater")
          cond.mode = ConditionMode::Greater;
        else if (mode == "less")
          cond.mode = ConditionMode::Less;
        else if (mode == "equals")
          cond.mode = ConditionMode::Equals;
        else if (mode == "not_equal")
          cond.mode = ConditionMode::NotEqual;
        else
          return Fail(citem, "unknown mode \"" + mode + "\"");
        // Which modes suit which type: a bool takes true or false, a trigger only true, a float
        // greater or less, and an int those two plus equals and not_equal. So "equals" on a float
        // is refused; a float that changes gradually can step over an exact value.
        bool fits = false;
        switch (type) {
          case AnimatorParameterType::Bool:
            fits = cond.mode == ConditionMode::If || cond.mode == ConditionMode::IfNot;
            break;
          case AnimatorParameterType::Trigger:
            fits = cond.mode == ConditionMode::If;
            break;
          case AnimatorParameterType::Float:
            fits = cond.mode == ConditionMode::Greater || cond.mode == ConditionMode::Less;
            break;
          case AnimatorParameterType::Int:
            fits = cond.mode != ConditionMode::If && cond.mode != ConditionMode::IfNot;
            break;
        }
        if (!fits)
          return Fail(citem, "mode \"" + mode + "\" does not apply to parameter \"" + pname + "\"");
        // Numeric conditions need a threshold to compare with. For a bool or trigger the mode says
        // it all, and a "value" given there is accepted but not read.
        if (!boolish) {
          if (!c.contains("value")) return Fail(citem, "needs a \"value\"");
          if (!Number(c, "value", cond.threshold, citem)) return false;
        }
        out.conditions.push_back(cond);
      }
    }
    // With neither, nothing would say when the transition is due. An exit time alone is enough,
    // but since any-state transitions cannot have one, they need at least one condition.
    if (out.conditions.empty() && !out.hasExitTime)
      return Fail(item, "needs conditions or an exit time");
    return true;
  }

  // Runs after ReadLayerStates has accepted the same entry, so "states" is known to be an array of
  // objects and states[i] belongs to its entry i. Transitions are appended in file order, which is
  // the order they are tested in.
  bool ReadLayerLinks(const Value& l, AnimatorLayer& layer) {
    std::string item = "layer \"" + layer.name + "\"";
    for (size_t i = 0; i < l["states"].size(); ++i) {
      const Value& s = l["states"][i];
      AnimatorState& state = layer.states[i];
      if (!s.contains("transitions")) continue;
      std::string sitem = item + " state \"" + state.name + "\"";
      if (!s["transitions"].is_array()) return Fail(sitem, "\"transitions\" must be an array");
      for (size_t k = 0; k < s["transitions"].size(); ++k) {
        AnimatorTransition t;
        if (!ReadTransition(s["transitions"][k], layer, false, t,
                            sitem + " transition " + std::to_string(k)))
          return false;
        state.transitions.push_back(std::move(t));
      }
    }
    if (l.contains("any_state")) {
      if (!l["any_state"].is_array()) return Fail(item, "\"any_state\" must be an array");
      for (size_t k = 0; k < l["any_state"].size(); ++k) {
        AnimatorTransition t;
        if (!ReadTransition(l["any_state"][k], layer, true, t,
                            item + " any-state transition " + std::to_string(k)))
          return false;
        layer.anyState.push_back(std::move(t));
      }
    }
    return true;
  }

  std::vector<AnimatorParameter>& params_;
  std::vector<AnimatorLayer>& layers_;
  const std::string& file_;
  // Stays at its initial value, which Read returns as success, until Fail replaces it.
  Status status_;
};

}  // namespace

// Returns the finished controller, or null with the reason in `status`. `name` and `file` are
// taken as given and not checked against the document; the file name serves in error messages.
std::unique_ptr<AnimatorController> AnimatorController::FromJson(const Value& doc, std::string name,
                                                                 std::string file, Status& status) {
  std::unique_ptr<AnimatorController> c(new AnimatorController());
  c->name_ = std::move(name);
  c->file_ = std::move(file);
  Reader reader(*c, c->parameters_, c->layers_, c->file_);
  status = reader.Read(doc, c->event_count_);
  // A partly filled controller is destroyed here with its unique_ptr, so callers receive a
  // complete one or none.
  if (!status) return nullptr;
  return c;
}

}  // namespace engine
