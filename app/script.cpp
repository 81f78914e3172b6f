#include "app/script.h"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <set>

#include "app/address.h"
#include "app/session.h"
#include "app/ui_bridge.h"
#include "engine/reflect/json_text.h"
#include "engine/scene/scene_manager.h"
#include "platform/platform_service.h"

namespace app {

namespace fs = std::filesystem;

// ---------------------------------------------------------------- values and comparisons

std::string StoreValue::Describe() const {
  switch (type) {
    case platform::ValueType::Int:
      return "int " + std::to_string(i);
    case platform::ValueType::Float:
      return "float " + Value(f).dump();
    case platform::ValueType::String:
      return "string " + Value(s).dump();
  }
  return {};
}

engine::Status ParseStoreValue(const Value& v, StoreValue& out) {
  auto integer = [&](const Value& n) -> engine::Status {
    if (!n.is_number_integer())
      return engine::Status::Error("expected an integer, got " + engine::JsonPreview(n));
    if (n.is_number_unsigned() ? n.get<uint64_t>() > INT32_MAX
                               : (n.get<int64_t>() < INT32_MIN || n.get<int64_t>() > INT32_MAX))
      return engine::Status::Error("integer " + engine::JsonPreview(n) +
                                   " is out of the 32-bit range");
    out.type = platform::ValueType::Int;
    out.i = static_cast<int32_t>(n.get<int64_t>());
    return engine::Status::Ok();
  };
  if (v.is_number_integer()) return integer(v);
  if (v.is_number_float()) {
    out.type = platform::ValueType::Float;
    out.f = v.get<float>();
    return engine::Status::Ok();
  }
  if (v.is_string()) {
    out.type = platform::ValueType::String;
    out.s = v.get<std::string>();
    return engine::Status::Ok();
  }
  if (v.is_object() && v.size() == 1) {
    const std::string key = v.begin().key();
    const Value& inner = v.begin().value();
    if (key == "int") return integer(inner);
    if (key == "float") {
      if (!inner.is_number())
        return engine::Status::Error("{\"float\": x} needs a number, got " +
                                     engine::JsonPreview(inner));
      out.type = platform::ValueType::Float;
      out.f = inner.get<float>();
      return engine::Status::Ok();
    }
    if (key == "string") {
      if (!inner.is_string())
        return engine::Status::Error("{\"string\": s} needs a string, got " +
                                     engine::JsonPreview(inner));
      out.type = platform::ValueType::String;
      out.s = inner.get<std::string>();
      return engine::Status::Ok();
    }
  }
  return engine::Status::Error(
      "a store value is an integer, a number with a fraction, a string, or {\"int\": n}, "
      "{\"float\": x}, {\"string\": s}; got " +
      engine::JsonPreview(v));
}

std::optional<CompareOp> ParseCompareOp(std::string_view n) {
  if (n == "eq") return CompareOp::Eq;
  if (n == "ne") return CompareOp::Ne;
  if (n == "lt") return CompareOp::Lt;
  if (n == "le") return CompareOp::Le;
  if (n == "gt") return CompareOp::Gt;
  if (n == "ge") return CompareOp::Ge;
  return std::nullopt;
}

const char* CompareOpName(CompareOp op) {
  static const char* kNames[] = {"eq", "ne", "lt", "le", "gt", "ge"};
  return kNames[static_cast<int>(op)];
}

namespace {

const char* OpSymbol(CompareOp op) {
  static const char* kSymbols[] = {"==", "!=", "<", "<=", ">", ">="};
  return kSymbols[static_cast<int>(op)];
}

bool Numeric(const Value& v) {
  return v.is_number() || v.is_boolean();
}
double Number(const Value& v) {
  return v.is_boolean() ? (v.get<bool>() ? 1.0 : 0.0) : v.get<double>();
}

// Equality within tolerance; nullopt when the two cannot be compared.
std::optional<bool> Equal(const Value& a, const Value& e, std::optional<double> tol) {
  if (a.is_boolean() && e.is_boolean()) return a.get<bool>() == e.get<bool>();
  if (Numeric(a) && Numeric(e)) {
    double t = tol ? *tol : (a.is_number_float() || e.is_number_float() ? 1e-4 : 0.0);
    return std::fabs(Number(a) - Number(e)) <= t;
  }
  if (a.is_string() && e.is_string()) return a.get<std::string>() == e.get<std::string>();
  if (a.is_null() || e.is_null()) return a.is_null() && e.is_null();
  if (a.is_array() && e.is_array()) {
    if (a.size() != e.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      auto r = Equal(a[i], e[i], tol);
      if (!r) return std::nullopt;
      if (!*r) return false;
    }
    return true;
  }
  if (a.is_object() && e.is_object()) return a == e;
  return std::nullopt;
}

}  // namespace

std::string CompareValues(const Value& a, CompareOp op, const Value& e, std::optional<double> tol) {
  std::string expected =
      std::string("expected ") + OpSymbol(op) + " " + e.dump() + ", got " + a.dump();
  if (op == CompareOp::Eq || op == CompareOp::Ne) {
    auto eq = Equal(a, e, tol);
    if (!eq) return expected + " (values of different kinds)";
    return (*eq == (op == CompareOp::Eq)) ? "" : expected;
  }
  if (!a.is_number() || !e.is_number()) return expected + " (only numbers are ordered)";
  double x = a.get<double>(), y = e.get<double>(), t = tol.value_or(0.0);
  bool ok = false;
  switch (op) {
    case CompareOp::Lt:
      ok = x < y;
      break;
    case CompareOp::Le:
      ok = x <= y + t;
      break;
    case CompareOp::Gt:
      ok = x > y;
      break;
    case CompareOp::Ge:
      ok = x >= y - t;
      break;
    default:
      break;
  }
  return ok ? "" : expected;
}

// ---------------------------------------------------------------- validation

namespace {

struct OpArg {
  CompareOp op;
  const Value* value;
};

// The one comparison of a check; error when there is none or more than one.
std::string FindCompare(const Value& step, OpArg& out,
                        std::initializer_list<const char*> allowed = {}) {
  int found = 0;
  for (const auto& [k, v] : step.items()) {
    auto op = ParseCompareOp(k);
    if (!op) continue;
    if (allowed.size()) {
      bool ok = false;
      for (const char* a : allowed) ok = ok || k == a;
      if (!ok) return "\"" + k + "\" is not allowed here";
    }
    out = {*op, &v};
    ++found;
  }
  if (found == 0) return "needs one of eq, ne, lt, le, gt, ge";
  if (found > 1) return "has more than one comparison";
  return {};
}

std::string CheckAddress(const Value& v, const char* what) {
  if (!v.is_string()) return std::string(what) + " must be an address string";
  Address a;
  engine::Status st = Address::Parse(v.get<std::string>(), a);
  return st.ok() ? "" : std::string(what) + " \"" + v.get<std::string>() + "\": " + st.message;
}

// The main key of a step names its kind; the others are its parameters.
const std::map<std::string, std::set<std::string>>& StepKinds() {
  static const std::map<std::string, std::set<std::string>> kinds = {
      {"wait", {}},
      {"seconds", {}},
      {"hold", {"for"}},
      {"press", {}},
      {"click", {}},
      {"pointer_down", {}},
      {"pointer_up", {}},
      {"call", {"arg"}},
      {"set", {"value"}},
      {"activate", {"value"}},
      {"spawn", {"name", "at"}},
      {"store", {}},
      {"delete", {}},
      {"ads", {}},
      {"online", {}},
      {"restart", {}},
      {"load", {}},
      {"print", {}},
      {"remember", {"as"}},
      {"expect", {"eq", "ne", "lt", "le", "gt", "ge", "tol"}},
      {"expect_store", {"eq", "ne", "lt", "le", "gt", "ge", "tol", "absent"}},
      {"expect_text", {"eq", "contains"}},
      {"expect_active", {"eq"}},
      {"expect_log", {}},
      {"expect_no_log", {}},
      {"expect_sound", {}},
      {"expect_count", {"eq", "ne", "lt", "le", "gt", "ge"}},
      {"expect_file", {"exists"}},
      {"expect_distance", {"eq", "ne", "lt", "le", "gt", "ge", "tol"}},
  };
  return kinds;
}

std::string StepKind(const Value& step, std::string& error) {
  std::string kind;
  for (const auto& [k, v] : step.items()) {
    if (!StepKinds().count(k)) continue;
    if (!kind.empty()) {
      error = "has two actions, \"" + kind + "\" and \"" + k + "\"";
      return {};
    }
    kind = k;
  }
  if (kind.empty()) error = "names no known action or check";
  return kind;
}

bool IsNumberNonNeg(const Value& v) {
  return v.is_number() && v.get<double>() >= 0 && std::isfinite(v.get<double>());
}

std::string ValidateAds(const Value& v) {
  if (!v.is_object()) return "\"ads\" must be an object {\"fill\": ..., \"outcome\": ...}";
  for (const auto& [k, x] : v.items()) {
    if (k == "fill") {
      if (!x.is_string() || !platform::ParseAdFill(x.get<std::string>()))
        return "\"fill\" must be \"ready\" or \"none\"";
    } else if (k == "outcome") {
      if (!x.is_string() || !platform::ParseAdOutcome(x.get<std::string>()))
        return "\"outcome\" must be \"earned\", \"closed\" or \"failed\"";
    } else {
      return "unknown ads control \"" + k + "\"";
    }
  }
  return {};
}

std::string ValidateStorePresets(const Value& v) {
  if (!v.is_object()) return "store presets must be an object of key: value";
  for (const auto& [k, x] : v.items()) {
    StoreValue sv;
    if (engine::Status st = ParseStoreValue(x, sv); !st.ok())
      return "store key \"" + k + "\": " + st.message;
  }
  return {};
}

std::string ValidateStep(const Value& step) {
  if (!step.is_object()) return "a step must be an object";
  std::string error;
  std::string kind = StepKind(step, error);
  if (!error.empty()) return error;
  const auto& allowed = StepKinds().at(kind);
  for (const auto& [k, v] : step.items())
    if (k != kind && k != "note" && !allowed.count(k))
      return "\"" + kind + "\" does not take \"" + k + "\"";
  const Value& main = step[kind];
  OpArg cmp{};
  if (kind == "wait") {
    if (!main.is_number_integer() || main.get<int64_t>() < 0)
      return "\"wait\" takes a whole number of frames";
  } else if (kind == "seconds") {
    if (!IsNumberNonNeg(main)) return "\"seconds\" takes a non-negative number";
  } else if (kind == "hold") {
    if (!main.is_object()) return "\"hold\" takes an object of inputs";
    for (const auto& [k, v] : main.items()) {
      if (k == "move_joystick" || k == "action_joystick" || k.starts_with("key:")) {
        if (!v.is_boolean()) return "input \"" + k + "\" takes true or false";
        if (k.starts_with("key:") && k.size() < 5) return "a key is written \"key:c\"";
      } else if (!v.is_boolean() && !v.is_number()) {
        return "input \"" + k + "\" takes a number (an axis) or true/false (a button)";
      }
    }
    if (step.contains("for") && !IsNumberNonNeg(step["for"])) return "\"for\" takes seconds";
  } else if (kind == "press") {
    if (!main.is_string() || main.get<std::string>().empty())
      return "\"press\" takes a button name or \"key:c\"";
  } else if (kind == "click" || kind == "pointer_down" || kind == "pointer_up" || kind == "print") {
    return CheckAddress(main, kind.c_str());
  } else if (kind == "call") {
    return CheckAddress(main, "call");
  } else if (kind == "set") {
    if (!step.contains("value")) return "\"set\" needs a \"value\"";
    return CheckAddress(main, "set");
  } else if (kind == "activate") {
    if (!step.contains("value") || !step["value"].is_boolean())
      return "\"activate\" needs \"value\": true or false";
    return CheckAddress(main, "activate");
  } else if (kind == "spawn") {
    if (!main.is_string() || main.get<std::string>().empty())
      return "\"spawn\" takes a prefab name";
    if (step.contains("name") && !step["name"].is_string()) return "\"name\" must be a string";
    if (step.contains("at")) {
      const Value& at = step["at"];
      bool ok = at.is_string() || (at.is_array() && at.size() == 3);
      if (at.is_array())
        for (const auto& x : at) ok = ok && x.is_number();
      if (!ok) return "\"at\" takes [x, y, z] or a remembered \"$NAME\"";
    }
  } else if (kind == "store") {
    return ValidateStorePresets(main);
  } else if (kind == "delete" || kind == "load" || kind == "expect_log" ||
             kind == "expect_no_log" || kind == "expect_sound") {
    if (!main.is_string() || main.get<std::string>().empty())
      return "\"" + kind + "\" takes a non-empty string";
  } else if (kind == "ads") {
    return ValidateAds(main);
  } else if (kind == "online") {
    if (!main.is_boolean()) return "\"online\" takes true or false";
  } else if (kind == "restart") {
    if (main != Value(true)) return "\"restart\" takes true";
  } else if (kind == "remember") {
    if (!step.contains("as") || !step["as"].is_string() || step["as"].get<std::string>().empty())
      return "\"remember\" needs \"as\": a name";
    return CheckAddress(main, "remember");
  } else if (kind == "expect") {
    if (auto e = FindCompare(step, cmp); !e.empty()) return "\"expect\" " + e;
    if (step.contains("tol") && !IsNumberNonNeg(step["tol"]))
      return "\"tol\" takes a non-negative number";
    return CheckAddress(main, "expect");
  } else if (kind == "expect_store") {
    if (!main.is_string() || main.get<std::string>().empty()) return "\"expect_store\" takes a key";
    if (step.contains("absent")) {
      if (!step["absent"].is_boolean()) return "\"absent\" takes true or false";
      for (const char* o : {"eq", "ne", "lt", "le", "gt", "ge"})
        if (step.contains(o)) return "\"absent\" cannot be combined with a comparison";
      return {};
    }
    if (auto e = FindCompare(step, cmp); !e.empty()) return "\"expect_store\" " + e;
    if (cmp.op == CompareOp::Eq || cmp.op == CompareOp::Ne) {
      StoreValue sv;
      if (engine::Status st = ParseStoreValue(*cmp.value, sv); !st.ok()) return st.message;
    } else if (!cmp.value->is_number()) {
      return "an ordered comparison of a store key takes a number";
    }
  } else if (kind == "expect_text") {
    int n = step.contains("eq") + step.contains("contains");
    if (n != 1) return "\"expect_text\" needs exactly one of \"eq\" and \"contains\"";
    const Value& s = step.contains("eq") ? step["eq"] : step["contains"];
    if (!s.is_string()) return "\"expect_text\" compares with a string";
    return CheckAddress(main, "expect_text");
  } else if (kind == "expect_active") {
    if (!step.contains("eq") || !step["eq"].is_boolean())
      return "\"expect_active\" needs \"eq\": true or false";
    return CheckAddress(main, "expect_active");
  } else if (kind == "expect_count") {
    if (!main.is_string() || !main.get<std::string>().starts_with("tag:") ||
        main.get<std::string>().size() < 5)
      return "\"expect_count\" takes \"tag:T\"";
    if (auto e = FindCompare(step, cmp); !e.empty()) return "\"expect_count\" " + e;
    if (!cmp.value->is_number_integer()) return "\"expect_count\" compares with a whole number";
  } else if (kind == "expect_file") {
    if (!main.is_string() || main.get<std::string>().empty())
      return "\"expect_file\" takes a file name";
    if (main.get<std::string>().find('/') != std::string::npos ||
        main.get<std::string>().find("..") != std::string::npos)
      return "\"expect_file\" takes a name inside the data folder, not a path";
    if (!step.contains("exists") || !step["exists"].is_boolean())
      return "\"expect_file\" needs \"exists\": true or false";
  } else if (kind == "expect_distance") {
    if (!main.is_array() || main.size() != 2 || !main[0].is_string() || !main[1].is_string())
      return "\"expect_distance\" takes [A, B], two addresses or remembered \"$NAME\"s";
    for (const auto& a : main)
      if (!a.get<std::string>().starts_with("$"))
        if (auto e = CheckAddress(a, "position"); !e.empty()) return e;
    if (auto e = FindCompare(step, cmp); !e.empty()) return "\"expect_distance\" " + e;
    if (!cmp.value->is_number()) return "\"expect_distance\" compares with a number";
    if (step.contains("tol") && !IsNumberNonNeg(step["tol"]))
      return "\"tol\" takes a non-negative number";
  }
  return {};
}

}  // namespace

engine::Status ValidateScript(const Value& doc) {
  if (!doc.is_object()) return engine::Status::Error("the file must hold a JSON object");
  for (const auto& [k, v] : doc.items()) {
    if (k == "scene" || k == "data_dir") {
      if (!v.is_string() || v.get<std::string>().empty())
        return engine::Status::Error("\"" + k + "\" must be a non-empty string");
    } else if (k == "seed") {
      if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > UINT32_MAX)
        return engine::Status::Error("\"seed\" must be a whole number 0..4294967295");
    } else if (k == "store") {
      if (auto e = ValidateStorePresets(v); !e.empty()) return engine::Status::Error(e);
    } else if (k == "ads") {
      if (auto e = ValidateAds(v); !e.empty()) return engine::Status::Error(e);
    } else if (k == "online") {
      if (!v.is_boolean()) return engine::Status::Error("\"online\" must be true or false");
    } else if (k != "steps" && k != "description") {
      return engine::Status::Error("unknown top-level key \"" + k + "\"");
    }
  }
  if (!doc.contains("steps") || !doc["steps"].is_array())
    return engine::Status::Error("\"steps\" must be an array");
  const Value& steps = doc["steps"];
  for (size_t i = 0; i < steps.size(); ++i)
    if (auto e = ValidateStep(steps[i]); !e.empty())
      return engine::Status::Error("step " + std::to_string(i + 1) + ": " + e);
  return engine::Status::Ok();
}

// ---------------------------------------------------------------- running

namespace {

class Runner {
 public:
  Runner(SessionConfig config, std::ostream& out) : session_(std::move(config), &log_), out_(out) {}

  engine::Status Start(const Value& presets) {
    engine::Status s = session_.Start([&](engine::World& w) {
      auto& store = w.Service<platform::PlatformService>().store();
      if (presets.is_object())
        for (const auto& [k, v] : presets.items()) WriteStore(store, k, v);
    });
    if (s) resolver_ = std::make_unique<Resolver>(session_.world());
    return s;
  }

  void Run(const Value& steps) {
    for (size_t i = 0; i < steps.size(); ++i) {
      step_ = static_cast<int>(i + 1);
      const Value& step = steps[i];
      std::string error;
      std::string kind = StepKind(step, error);
      try {
        Execute(kind, step);
      } catch (const std::exception& e) {
        Fail(kind + ": " + e.what());
      }
      if (!session_.running()) {
        Fail("the session could not continue; the remaining steps are skipped");
        break;
      }
    }
  }

  ScriptResult result() const { return result_; }

 private:
  void Pass(const std::string& what) {
    ++result_.passed;
    out_ << "ok " << step_ << ": " << what << "\n";
  }
  void Fail(const std::string& what) {
    ++result_.failed;
    out_ << "FAIL " << step_ << ": " << what << "\n";
  }
  void Check(const std::string& what, const std::string& failure) {
    if (failure.empty())
      Pass(what);
    else
      Fail(what + ": " + failure);
  }

  // "$NAME" stands for a remembered value; other strings are themselves.
  Value Sub(const Value& v) const {
    if (v.is_string()) {
      const std::string& s = v.get_ref<const std::string&>();
      if (s.size() > 1 && s[0] == '$')
        if (auto it = remembered_.find(s.substr(1)); it != remembered_.end()) return it->second;
    }
    if (v.is_array() || v.is_object()) {
      Value copy = v;
      for (auto& e : copy) e = Sub(e);
      return copy;
    }
    return v;
  }

  void WriteStore(platform::ProgressStore& store, const std::string& key, const Value& v) {
    StoreValue sv;
    ParseStoreValue(v, sv);  // validated before the run
    switch (sv.type) {
      case platform::ValueType::Int:
        store.SetInt(key, sv.i);
        break;
      case platform::ValueType::Float:
        store.SetFloat(key, sv.f);
        break;
      case platform::ValueType::String:
        store.SetString(key, sv.s);
        break;
    }
    log_.Note("store.preset", key + " = " + sv.Describe());
  }

  void Frames(int64_t n) {
    for (int64_t i = 0; i < n && session_.running(); ++i) session_.Frame(held_);
  }
  static int64_t FramesFor(double seconds) {
    return static_cast<int64_t>(std::llround(seconds * 60.0));
  }

  std::optional<Target> Resolve(const std::string& address) {
    std::string error;
    auto t = resolver_->Resolve(address, error);
    if (!t) Fail(address + ": " + error);
    return t;
  }

  std::optional<engine::Vector3> Position(const std::string& what, std::string& error) {
    Value v;
    if (what.starts_with("$")) {
      auto it = remembered_.find(what.substr(1));
      if (it == remembered_.end()) {
        error = "nothing is remembered as \"" + what.substr(1) + "\"";
        return std::nullopt;
      }
      v = it->second;
      if (v.is_string()) return Position(v.get<std::string>(), error);  // a remembered object
    } else {
      auto t = resolver_->Resolve(what, error);
      if (!t) return std::nullopt;
      if (t->kind == Target::Kind::Object) return t->object->transform().position();
      if (t->kind == Target::Kind::Component) return t->component->transform().position();
      auto r = resolver_->Read(*t, error);
      if (!r) return std::nullopt;
      v = *r;
    }
    if (v.is_array() && v.size() == 3 && v[0].is_number() && v[1].is_number() && v[2].is_number())
      return engine::Vector3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
    error = "\"" + what + "\" is not a position: " + v.dump();
    return std::nullopt;
  }

  void Execute(const std::string& kind, const Value& step) {
    const Value& main = step[kind];
    auto str = [&](const Value& v) { return v.get<std::string>(); };
    if (kind == "wait") {
      Frames(main.get<int64_t>());
    } else if (kind == "seconds") {
      Frames(FramesFor(main.get<double>()));
    } else if (kind == "hold") {
      InputState before = held_;
      for (const auto& [k, v] : main.items()) {
        if (k == "move_joystick")
          held_.move_joystick = v.get<bool>();
        else if (k == "action_joystick")
          held_.action_joystick = v.get<bool>();
        else if (k.starts_with("key:"))
          held_.keys[k.substr(4)] = v.get<bool>();
        else if (v.is_boolean())
          held_.buttons[k] = v.get<bool>();
        else
          held_.axes[k] = v.get<float>();
      }
      if (step.contains("for")) {
        Frames(FramesFor(step["for"].get<double>()));
        held_ = before;
      }
    } else if (kind == "press") {
      std::string name = str(main);
      InputState before = held_;
      if (name.starts_with("key:"))
        held_.keys[name.substr(4)] = true;
      else
        held_.buttons[name] = true;
      Frames(1);
      held_ = before;
    } else if (kind == "click") {
      std::string error;
      engine::Object* o = resolver_->ResolveObject(str(main), error);
      if (!o) return Fail("click " + str(main) + ": " + error);
      if (std::string e = UiBridge::Click(*o); !e.empty()) Fail("click " + str(main) + ": " + e);
    } else if (kind == "pointer_down" || kind == "pointer_up") {
      std::string error;
      engine::Object* o = resolver_->ResolveObject(str(main), error);
      if (!o) return Fail(kind + " " + str(main) + ": " + error);
      const std::string e =
          kind == "pointer_down" ? UiBridge::PointerDown(*o) : UiBridge::PointerUp(*o);
      if (!e.empty()) Fail(kind + " " + str(main) + ": " + e);
    } else if (kind == "call") {
      auto t = Resolve(str(main));
      if (!t) return;
      Value arg = step.contains("arg") ? Sub(step["arg"]) : Value();
      if (std::string e = resolver_->Call(*t, arg); !e.empty())
        Fail("call " + str(main) + ": " + e);
    } else if (kind == "set") {
      auto t = Resolve(str(main));
      if (!t) return;
      if (std::string e = resolver_->Write(*t, Sub(step["value"])); !e.empty())
        Fail("set " + str(main) + ": " + e);
    } else if (kind == "activate") {
      std::string error;
      engine::Object* o = resolver_->ResolveObject(str(main), error);
      bool on = step["value"].get<bool>();
      if (auto* go = dynamic_cast<engine::GameObject*>(o))
        go->SetActive(on);
      else if (auto* b = dynamic_cast<engine::Behaviour*>(o))
        b->set_enabled(on);
      else
        Fail("activate " + str(main) + ": " + (o ? "the component has no enabled switch" : error));
    } else if (kind == "spawn") {
      std::string error;
      engine::GameObject* prefab = session_.world().scenes().Prefab(str(main), error);
      if (!prefab) return Fail("spawn " + str(main) + ": " + error);
      engine::Vector3 at;
      if (step.contains("at")) {
        Value v = Sub(step["at"]);
        if (!v.is_array() || v.size() != 3)
          return Fail("spawn " + str(main) + ": \"at\" is not a position: " + v.dump());
        at = engine::Vector3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
      }
      engine::GameObject* go = session_.world().Instantiate(*prefab, at, engine::Quaternion());
      if (step.contains("name")) go->set_name(str(step["name"]));
    } else if (kind == "store") {
      auto& store = session_.platform().store();
      for (const auto& [k, v] : main.items()) WriteStore(store, k, v);
    } else if (kind == "delete") {
      session_.platform().store().DeleteKey(str(main));
      log_.Note("store.delete", str(main));
    } else if (kind == "ads") {
      auto cfg = session_.config();
      platform::AdFill fill =
          main.contains("fill") ? *platform::ParseAdFill(str(main["fill"])) : cfg.fill;
      platform::AdOutcome outcome =
          main.contains("outcome") ? *platform::ParseAdOutcome(str(main["outcome"])) : cfg.outcome;
      session_.SetAds(fill, outcome);
    } else if (kind == "online") {
      session_.SetOnline(main.get<bool>());
    } else if (kind == "restart") {
      engine::Status s = session_.Restart();
      if (!s) return Fail("restart: " + s.message);
      resolver_->set_world(session_.world());
    } else if (kind == "load") {
      engine::Status s = session_.Load(str(main));
      if (!s) Fail("load: " + s.message);
    } else if (kind == "print") {
      std::string error;
      auto v = resolver_->Read(str(main), error);
      if (!v) return Fail("print " + str(main) + ": " + error);
      out_ << str(main) << " = " << v->dump() << "\n";
    } else if (kind == "remember") {
      std::string error;
      auto v = resolver_->Read(str(main), error);
      if (!v) return Fail("remember " + str(main) + ": " + error);
      remembered_[str(step["as"])] = *v;
    } else if (kind == "expect") {
      OpArg cmp{};
      FindCompare(step, cmp);
      Value expected = Sub(*cmp.value);
      std::string what =
          "expect " + str(main) + " " + CompareOpName(cmp.op) + " " + expected.dump();
      std::string error;
      auto v = resolver_->Read(str(main), error);
      if (!v) return Fail(what + ": " + error);
      std::optional<double> tol;
      if (step.contains("tol")) tol = step["tol"].get<double>();
      Check(what, CompareValues(*v, cmp.op, expected, tol));
    } else if (kind == "expect_store") {
      ExpectStore(str(main), step);
    } else if (kind == "expect_text") {
      bool eq = step.contains("eq");
      std::string want = str(Sub(eq ? step["eq"] : step["contains"]));
      std::string what =
          "expect_text " + str(main) + (eq ? " eq " : " contains ") + Value(want).dump();
      std::string error;
      auto text = Text(str(main), error);
      if (!text) return Fail(what + ": " + error);
      bool ok = eq ? *text == want : text->find(want) != std::string::npos;
      Check(what, ok ? ""
                     : std::string("expected ") + (eq ? "" : "a text containing ") +
                           Value(want).dump() + ", got " + Value(*text).dump());
    } else if (kind == "expect_active") {
      bool want = step["eq"].get<bool>();
      std::string what = "expect_active " + str(main) + " eq " + (want ? "true" : "false");
      std::string error;
      engine::Object* o = resolver_->ResolveObject(str(main), error);
      if (!o) return Fail(what + ": " + error);
      bool got;
      if (auto* go = dynamic_cast<engine::GameObject*>(o))
        got = go->activeSelf();
      else if (auto* b = dynamic_cast<engine::Behaviour*>(o))
        got = b->enabled();
      else
        return Fail(what + ": the component has no enabled switch");
      Check(what, got == want ? ""
                              : std::string("expected ") + (want ? "true" : "false") + ", got " +
                                    (got ? "true" : "false"));
    } else if (kind == "expect_log" || kind == "expect_no_log") {
      bool found = false;
      for (const auto& l : log_.log_lines())
        found = found || l.find(str(main)) != std::string::npos;
      bool want = kind == "expect_log";
      Check(kind + " " + Value(str(main)).dump(),
            found == want ? ""
                          : std::string(want ? "expected a log line containing it, got none"
                                             : "expected no log line containing it, got one"));
    } else if (kind == "expect_sound") {
      std::string clip = str(main);
      if (clip.starts_with("clip:")) clip = clip.substr(5);
      Check("expect_sound " + clip, log_.SoundPlayed(clip)
                                        ? ""
                                        : "expected a play of it, got " +
                                              std::to_string(log_.sound_plays()) +
                                              " plays of other clips");
    } else if (kind == "expect_count") {
      OpArg cmp{};
      FindCompare(step, cmp);
      std::string tag = str(main).substr(4);
      size_t n = session_.world().FindGameObjectsWithTag(tag).size();
      Check("expect_count " + str(main) + " " + CompareOpName(cmp.op) + " " + cmp.value->dump(),
            CompareValues(Value(n), cmp.op, *cmp.value, std::nullopt));
    } else if (kind == "expect_file") {
      bool want = step["exists"].get<bool>();
      std::string name = str(main);
      auto& files = session_.platform().files();
      std::error_code ec;
      bool got = (platform::RecordFiles::IsSafeName(name) && files.Exists(name)) ||
                 fs::exists(fs::path(session_.config().data_dir) / name, ec);
      Check("expect_file " + name + " exists " + (want ? "true" : "false"),
            got == want ? ""
                        : std::string("expected ") + (want ? "the file" : "no file") + ", got " +
                              (got ? "one" : "none"));
    } else if (kind == "expect_distance") {
      OpArg cmp{};
      FindCompare(step, cmp);
      std::string a = str(main[0]), b = str(main[1]);
      std::string what =
          "expect_distance " + a + " " + b + " " + CompareOpName(cmp.op) + " " + cmp.value->dump();
      std::string error;
      auto pa = Position(a, error);
      auto pb = pa ? Position(b, error) : std::nullopt;
      if (!pa || !pb) return Fail(what + ": " + error);
      std::optional<double> tol;
      if (step.contains("tol")) tol = step["tol"].get<double>();
      Check(what,
            CompareValues(Value(engine::Vector3::Distance(*pa, *pb)), cmp.op, *cmp.value, tol));
    }
  }

  std::optional<std::string> Text(const std::string& address, std::string& error) {
    auto t = resolver_->Resolve(address, error);
    if (!t) return std::nullopt;
    std::optional<Value> v;
    auto text_of = [&](engine::Component& c) -> std::optional<Value> {
      if (const engine::FieldInfo* f = c.type().FindField("text")) return f->write(&c);
      return std::nullopt;
    };
    if (t->kind == Target::Kind::Component) {
      v = text_of(*t->component);
      if (!v) error = engine::ReferencePath(t->component) + " has no text";
    } else if (t->kind == Target::Kind::Object) {
      for (const auto& c : t->object->components())
        if ((v = text_of(*c))) break;
      if (!v) error = "object " + t->object->path() + " has no component with a text";
    } else {
      v = resolver_->Read(*t, error);
    }
    if (!v) return std::nullopt;
    if (!v->is_string()) {
      error = "expected a text, got " + v->dump();
      return std::nullopt;
    }
    return v->get<std::string>();
  }

  void ExpectStore(const std::string& key, const Value& step) {
    auto& store = session_.platform().store();
    auto type = store.TypeOf(key);
    StoreValue got;
    if (type) {
      got.type = *type;
      got.i = store.GetInt(key);
      got.f = store.GetFloat(key);
      got.s = store.GetString(key);
    }
    std::string got_text = type ? got.Describe() : "absent";
    if (step.contains("absent")) {
      bool want = step["absent"].get<bool>();
      Check("expect_store " + key + (want ? " absent" : " present"),
            !type == want
                ? ""
                : std::string("expected ") + (want ? "absent" : "a value") + ", got " + got_text);
      return;
    }
    OpArg cmp{};
    FindCompare(step, cmp);
    Value expected = Sub(*cmp.value);
    std::string what = "expect_store " + key + " " + CompareOpName(cmp.op) + " " + expected.dump();
    if (!type) return Fail(what + ": expected a value, got absent");
    Value actual = got.type == platform::ValueType::Int     ? Value(got.i)
                   : got.type == platform::ValueType::Float ? Value(static_cast<double>(got.f))
                                                            : Value(got.s);
    std::optional<double> tol;
    if (step.contains("tol")) tol = step["tol"].get<double>();
    if (cmp.op == CompareOp::Eq || cmp.op == CompareOp::Ne) {
      StoreValue want;
      if (engine::Status st = ParseStoreValue(expected, want); !st.ok())
        return Fail(what + ": " + st.message);
      if (want.type != got.type)
        return Check(what, cmp.op == CompareOp::Ne
                               ? ""
                               : "expected " + want.Describe() + ", got " + got_text);
      Value w = want.type == platform::ValueType::Int     ? Value(want.i)
                : want.type == platform::ValueType::Float ? Value(static_cast<double>(want.f))
                                                          : Value(want.s);
      std::string failure = CompareValues(actual, cmp.op, w, tol);
      return Check(what, failure.empty()
                             ? ""
                             : "expected " + std::string(cmp.op == CompareOp::Ne ? "not " : "") +
                                   want.Describe() + ", got " + got_text);
    }
    if (got.type == platform::ValueType::String)
      return Fail(what + ": expected a number, got " + got_text);
    std::string failure = CompareValues(actual, cmp.op, expected, tol);
    Check(what,
          failure.empty() ? "" : failure.substr(0, failure.find(", got")) + ", got " + got_text);
  }

  EventLog log_;
  Session session_;
  std::ostream& out_;
  std::unique_ptr<Resolver> resolver_;
  InputState held_;
  std::map<std::string, Value> remembered_;
  ScriptResult result_;
  int step_ = 0;
};

std::string MakeTempFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/borough-script-XXXXXX";
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) return {};
  return buf.data();
}

}  // namespace

ScriptResult RunScript(const Value& doc, const std::string& base_dir, std::ostream& out,
                       std::ostream& err) {
  ScriptResult result;
  if (engine::Status st = ValidateScript(doc); !st.ok()) {
    result.malformed = true;
    result.error = st.message;
    return result;
  }
  SessionConfig config;
  config.seed = doc.value("seed", 0u);
  config.scene = doc.value("scene", std::string());
  if (doc.contains("ads")) {
    const Value& ads = doc["ads"];
    if (ads.contains("fill")) config.fill = *platform::ParseAdFill(ads["fill"].get<std::string>());
    if (ads.contains("outcome"))
      config.outcome = *platform::ParseAdOutcome(ads["outcome"].get<std::string>());
  }
  config.online = doc.value("online", true);
  std::string temp;
  if (doc.contains("data_dir")) {
    fs::path p = doc["data_dir"].get<std::string>();
    config.data_dir = (p.is_absolute() ? p : fs::path(base_dir) / p).string();
  } else {
    temp = MakeTempFolder();
    if (temp.empty()) {
      err << "cannot create a temporary data folder\n";
      result.failed = 1;
      return result;
    }
    config.data_dir = temp;
  }
  {
    Runner runner(config, out);
    engine::Status s = runner.Start(doc.contains("store") ? doc["store"] : Value());
    if (!s) {
      out << "FAIL 0: start: " << s.message << "\n";
      result.failed = 1;
    } else {
      runner.Run(doc["steps"]);
      result = runner.result();
    }
  }
  if (!temp.empty()) {
    std::error_code ec;
    fs::remove_all(temp, ec);
  }
  return result;
}

namespace {
// The whole file, or the system's reason why it cannot be had.
bool ReadWholeFile(const std::string& path, std::string& text, std::string& error) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) {
    error = std::string("cannot read it: ") + std::strerror(EISDIR);
    return false;
  }
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    error = std::string("cannot open it: ") + std::strerror(errno);
    return false;
  }
  char buf[1 << 16];
  size_t n = 0;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  const int failed = std::ferror(f) ? errno : 0;
  std::fclose(f);
  if (failed) error = std::string("cannot read it: ") + std::strerror(failed);
  return failed == 0;
}
}  // namespace

ScriptResult RunScriptFile(const std::string& path, std::ostream& out, std::ostream& err) {
  ScriptResult result;
  std::string text;
  if (!ReadWholeFile(path, text, result.error)) {
    result.malformed = true;
    return result;
  }
  Value doc;
  if (engine::Status s = engine::ParseJsonText(text, "", doc); !s) {
    result.malformed = true;
    result.error = s.message;
    return result;
  }
  return RunScript(doc, fs::path(path).parent_path().string(), out, err);
}

}  // namespace app
