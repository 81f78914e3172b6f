// The playtest file format: store values, comparisons and the shape of a script, checked
// before anything runs (docs/SCENARIOS.md). Nothing here needs a World.
#include "app/script_format.h"

#include <cmath>
#include <map>
#include <set>

#include "app/address.h"
#include "engine/reflect/json_text.h"
#include "platform/ads_sdk.h"

namespace app {

// ---------------------------------------------------------------- values and comparisons

std::string StoreValue::Describe() const {
  switch (type) {
    case platform::ValueType::Int:
      // The type leads the text, so int 5 and float 5.0 read differently in a message even where
      // their numbers match.
      return "int " + std::to_string(i);
    case platform::ValueType::Float:
      return "float " + Value(f).dump();
    case platform::ValueType::String:
      // Dumping through Value adds the quotes and escapes, so an empty string still shows as a
      // pair of quotes.
      return "string " + Value(s).dump();
  }
  return {};
}

// Tries the plain JSON forms first, then the one-key object form. The type and the matching field
// of `out` are written on success alone, and the fields of the other types keep what they held, so
// read the field that `type` names.
engine::Status ParseStoreValue(const Value& v, StoreValue& out) {
  auto integer = [&](const Value& n) -> engine::Status {
    if (!n.is_number_integer())
      return engine::Status::Error("expected an integer, got " + engine::JsonPreview(n));
    // An unsigned number is compared as uint64_t because narrowing it first could hide the
    // overflow: 18446744073709551615 read as int64_t is -1, which would pass the range test.
    // 2147483647 is the largest value accepted, -2147483648 the smallest.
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
  // Exactly one key is required, so {"int": 1, "float": 2} falls through to the general message at
  // the end, as does an object with an unknown key.
  if (v.is_object() && v.size() == 1) {
    const std::string key = v.begin().key();
    const Value& inner = v.begin().value();
    if (key == "int") return integer(inner);
    // Whole numbers are welcome here: {"float": 2} gives float 2.0, while a bare 2 would have
    // become an int.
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

// Matching is exact and case-sensitive. FindCompare relies on the empty result to tell a step's
// other keys from its comparison.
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
  // Indexed by the enum's value, so the names must stay in the order CompareOp declares them; a
  // new operator needs an entry here, in kSymbols and in ParseCompareOp.
  static const char* kNames[] = {"eq", "ne", "lt", "le", "gt", "ge"};
  return kNames[static_cast<int>(op)];
}

namespace {

const char* OpSymbol(CompareOp op) {
  static const char* kSymbols[] = {"==", "!=", "<", "<=", ">", ">="};
  return kSymbols[static_cast<int>(op)];
}

// Booleans count as numbers for equality, so true equals 1 and false equals 0. CompareValues does
// not use this for ordering, where a boolean is refused.
bool Numeric(const Value& v) {
  return v.is_number() || v.is_boolean();
}
// Call it once Numeric(v) holds; get<double>() throws on a string, an array or null.
double Number(const Value& v) {
  return v.is_boolean() ? (v.get<bool>() ? 1.0 : 0.0) : v.get<double>();
}

// Equality within tolerance; nullopt when the two cannot be compared.
std::optional<bool> Equal(const Value& a, const Value& e, std::optional<double> tol) {
  if (a.is_boolean() && e.is_boolean()) return a.get<bool>() == e.get<bool>();
  if (Numeric(a) && Numeric(e)) {
    // An explicit tolerance wins, even 0. Otherwise one float on either side is enough for 1e-4:
    // 2.5 equals 2.50005, as the difference of 0.00005 is within it, but 2.5 and 2.501 differ. Two
    // integers must match exactly.
    double t = tol ? *tol : (a.is_number_float() || e.is_number_float() ? 1e-4 : 0.0);
    return std::fabs(Number(a) - Number(e)) <= t;
  }
  if (a.is_string() && e.is_string()) return a.get<std::string>() == e.get<std::string>();
  // Null against another kind is a plain "not equal" and not an incomparable pair, so a "ne" check
  // against null passes for any value that is not null.
  if (a.is_null() || e.is_null()) return a.is_null() && e.is_null();
  if (a.is_array() && e.is_array()) {
    // Arrays of different length are unequal rather than incomparable, so "ne" passes on them.
    if (a.size() != e.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      // The first element that differs or cannot be compared decides. [1, "a"] against [2, 5] is
      // unequal because of 1 and 2; [1, "a"] against [1, 5] cannot be compared.
      auto r = Equal(a[i], e[i], tol);
      if (!r) return std::nullopt;
      if (!*r) return false;
    }
    return true;
  }
  // Objects use the JSON library's own equality, so `tol` has no effect on numbers inside them.
  if (a.is_object() && e.is_object()) return a == e;
  return std::nullopt;
}

}  // namespace

std::string CompareValues(const Value& a, CompareOp op, const Value& e, std::optional<double> tol) {
  // Built before the comparison because each failure below returns it, some with a reason added.
  std::string expected =
      std::string("expected ") + OpSymbol(op) + " " + e.dump() + ", got " + a.dump();
  if (op == CompareOp::Eq || op == CompareOp::Ne) {
    auto eq = Equal(a, e, tol);
    // Values of different kinds fail under "ne" as well as "eq": "5" ne 5 reports a failure, so a
    // mistyped expectation cannot pass by accident.
    if (!eq) return expected + " (values of different kinds)";
    // Passes when the equality found agrees with the one asked for: 3 against 4 gives false, which
    // fails "eq" and satisfies "ne".
    return (*eq == (op == CompareOp::Eq)) ? "" : expected;
  }
  if (!a.is_number() || !e.is_number()) return expected + " (only numbers are ordered)";
  // With no tolerance given, ordering uses 0 even for fractions, unlike Equal.
  double x = a.get<double>(), y = e.get<double>(), t = tol.value_or(0.0);
  bool ok = false;
  switch (op) {
    case CompareOp::Lt:
      ok = x < y;
      break;
    case CompareOp::Le:
      // The tolerance widens the two inclusive operators and leaves the strict ones alone. With
      // tol 0.5, 10.4 le 10 holds since 10.4 <= 10.5, while 10.4 lt 10 fails.
      ok = x <= y + t;
      break;
    case CompareOp::Gt:
      ok = x > y;
      break;
    case CompareOp::Ge:
      ok = x >= y - t;
      break;
    // Eq and Ne have already returned above.
    default:
      break;
  }
  return ok ? "" : expected;
}

// ---------------------------------------------------------------- validation

std::string FindCompare(const Value& step, OpArg& out, std::initializer_list<const char*> allowed) {
  int found = 0;
  for (const auto& [k, v] : step.items()) {
    auto op = ParseCompareOp(k);
    // Keys that are no operator are skipped, so the main key, "note" and "tol" do not disturb the
    // count.
    if (!op) continue;
    // An empty list means that all six operators are allowed.
    if (allowed.size()) {
      bool ok = false;
      for (const char* a : allowed) ok = ok || k == a;
      if (!ok) return "\"" + k + "\" is not allowed here";
    }
    // Points into `step` without copying, so `step` must outlive `out`. Use `out` only when the
    // returned error is empty: with two comparisons it holds the last one visited.
    out = {*op, &v};
    ++found;
  }
  if (found == 0) return "needs one of eq, ne, lt, le, gt, ge";
  if (found > 1) return "has more than one comparison";
  return {};
}

namespace {

std::string CheckAddress(const Value& v, const char* what) {
  if (!v.is_string()) return std::string(what) + " must be an address string";
  Address a;
  // Only the text is parsed, with no World at hand, so an address that is well formed but names no
  // object is not noticed here.
  engine::Status st = Address::Parse(v.get<std::string>(), a);
  return st.ok() ? "" : std::string(what) + " \"" + v.get<std::string>() + "\": " + st.message;
}

bool IsNumberNonNeg(const Value& v) {
  // NaN fails the >= 0 test and infinity fails isfinite, so neither gets through.
  return v.is_number() && v.get<double>() >= 0 && std::isfinite(v.get<double>());
}

bool IsNonEmptyString(const Value& v) {
  return v.is_string() && !v.get<std::string>().empty();
}

std::string ValidateAds(const Value& v) {
  if (!v.is_object()) return "\"ads\" must be an object {\"fill\": ..., \"outcome\": ...}";
  // Both controls are optional and an empty object passes. The top-level "ads" key and the "ads"
  // step share this check, so a new control has to be added just once.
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
    // The parsed value is thrown away; parsing is the check, and the message gains the name of the
    // offending key.
    StoreValue sv;
    if (engine::Status st = ParseStoreValue(x, sv); !st.ok())
      return "store key \"" + k + "\": " + st.message;
  }
  return {};
}

// The checks of the table's rows: each gets the whole step, its main key's value and its kind.
std::string ValidAddress(const Value&, const Value& main, std::string_view kind) {
  // The view need not end in a null character, so it is copied into a string first. The temporary
  // lives until CheckAddress returns.
  return CheckAddress(main, std::string(kind).c_str());
}

std::string ValidNonEmptyText(const Value&, const Value& main, std::string_view kind) {
  if (IsNonEmptyString(main)) return {};
  return "\"" + std::string(kind) + "\" takes a non-empty string";
}

std::string ValidWait(const Value&, const Value& main, std::string_view) {
  // 0 is accepted. 2.0 is refused, since JSON text with a fraction is a float even when the
  // fraction is zero.
  if (!main.is_number_integer() || main.get<int64_t>() < 0)
    return "\"wait\" takes a whole number of frames";
  return {};
}

std::string ValidSeconds(const Value&, const Value& main, std::string_view) {
  return IsNumberNonNeg(main) ? "" : "\"seconds\" takes a non-negative number";
}

std::string ValidHold(const Value& step, const Value& main, std::string_view) {
  if (!main.is_object()) return "\"hold\" takes an object of inputs";
  for (const auto& [k, v] : main.items()) {
    // Joysticks and keys are on or off. Other input names may be an axis or a button, and nothing
    // here knows which, so both a number and a boolean pass.
    if (k == "move_joystick" || k == "action_joystick" || k.starts_with("key:")) {
      if (!v.is_boolean()) return "input \"" + k + "\" takes true or false";
      // "key:" alone is 4 characters long, so 5 is the shortest name that includes a key.
      if (k.starts_with("key:") && k.size() < 5) return "a key is written \"key:c\"";
    } else if (!v.is_boolean() && !v.is_number()) {
      return "input \"" + k + "\" takes a number (an axis) or true/false (a button)";
    }
  }
  if (step.contains("for") && !IsNumberNonNeg(step["for"])) return "\"for\" takes seconds";
  return {};
}

std::string ValidPress(const Value&, const Value& main, std::string_view) {
  return IsNonEmptyString(main) ? "" : "\"press\" takes a button name or \"key:c\"";
}

std::string ValidSet(const Value& step, const Value& main, std::string_view) {
  // The value needs only to be present; its type is left open, null included.
  if (!step.contains("value")) return "\"set\" needs a \"value\"";
  return CheckAddress(main, "set");
}

std::string ValidActivate(const Value& step, const Value& main, std::string_view) {
  if (!step.contains("value") || !step["value"].is_boolean())
    return "\"activate\" needs \"value\": true or false";
  return CheckAddress(main, "activate");
}

std::string ValidSpawn(const Value& step, const Value& main, std::string_view) {
  if (!IsNonEmptyString(main)) return "\"spawn\" takes a prefab name";
  if (step.contains("name") && !step["name"].is_string()) return "\"name\" must be a string";
  if (step.contains("at")) {
    const Value& at = step["at"];
    bool ok = at.is_string() || (at.is_array() && at.size() == 3);
    // The guard matters: iterating a JSON string yields the string itself as one element, which is
    // no number and would turn a valid "$NAME" into an error.
    if (at.is_array())
      for (const auto& x : at) ok = ok && x.is_number();
    if (!ok) return "\"at\" takes [x, y, z] or a remembered \"$NAME\"";
  }
  return {};
}

std::string ValidStore(const Value&, const Value& main, std::string_view) {
  return ValidateStorePresets(main);
}

std::string ValidAds(const Value&, const Value& main, std::string_view) {
  return ValidateAds(main);
}

std::string ValidOnline(const Value&, const Value& main, std::string_view) {
  return main.is_boolean() ? "" : "\"online\" takes true or false";
}

std::string ValidRestart(const Value&, const Value& main, std::string_view) {
  // Exactly true is required: false and 1 are both refused.
  return main == Value(true) ? "" : "\"restart\" takes true";
}

std::string ValidSnapshot(const Value&, const Value& main, std::string_view) {
  // The size test refuses a bare ".png", which has 4 characters and no name before the extension.
  if (!main.is_string() || !main.get<std::string>().ends_with(".png") ||
      main.get<std::string>().size() < 5)
    return "\"snapshot\" takes the name of a PNG file (\"city.png\")";
  return {};
}

std::string ValidRemember(const Value& step, const Value& main, std::string_view) {
  if (!step.contains("as") || !IsNonEmptyString(step["as"]))
    return "\"remember\" needs \"as\": a name";
  return CheckAddress(main, "remember");
}

std::string ValidExpect(const Value& step, const Value& main, std::string_view) {
  OpArg cmp{};
  // FindCompare is called for its error alone. The expected value may be of any kind, as the kind
  // at the address is not known yet.
  if (auto e = FindCompare(step, cmp); !e.empty()) return "\"expect\" " + e;
  if (step.contains("tol") && !IsNumberNonNeg(step["tol"]))
    return "\"tol\" takes a non-negative number";
  return CheckAddress(main, "expect");
}

std::string ValidExpectStore(const Value& step, const Value& main, std::string_view) {
  if (!IsNonEmptyString(main)) return "\"expect_store\" takes a key";
  // Handled before FindCompare, which would reject a step that has no comparison. This holds for
  // "absent": false too: the key's presence, not its value, selects this branch.
  if (step.contains("absent")) {
    if (!step["absent"].is_boolean()) return "\"absent\" takes true or false";
    for (const char* o : {"eq", "ne", "lt", "le", "gt", "ge"})
      if (step.contains(o)) return "\"absent\" cannot be combined with a comparison";
    return {};
  }
  OpArg cmp{};
  if (auto e = FindCompare(step, cmp); !e.empty()) return "\"expect_store\" " + e;
  // Equality takes any store value, including {"float": 2}. An ordered comparison takes a bare
  // number, so "lt": {"int": 5} is refused.
  if (cmp.op == CompareOp::Eq || cmp.op == CompareOp::Ne) {
    StoreValue sv;
    if (engine::Status st = ParseStoreValue(*cmp.value, sv); !st.ok()) return st.message;
  } else if (!cmp.value->is_number()) {
    return "an ordered comparison of a store key takes a number";
  }
  return {};
}

std::string ValidExpectText(const Value& step, const Value& main, std::string_view) {
  // The two booleans add up to 0, 1 or 2, and only 1 is right. The next lookup depends on it:
  // operator[] on a const object needs the key to exist.
  int n = step.contains("eq") + step.contains("contains");
  if (n != 1) return "\"expect_text\" needs exactly one of \"eq\" and \"contains\"";
  const Value& s = step.contains("eq") ? step["eq"] : step["contains"];
  if (!s.is_string()) return "\"expect_text\" compares with a string";
  return CheckAddress(main, "expect_text");
}

std::string ValidExpectActive(const Value& step, const Value& main, std::string_view) {
  if (!step.contains("eq") || !step["eq"].is_boolean())
    return "\"expect_active\" needs \"eq\": true or false";
  return CheckAddress(main, "expect_active");
}

std::string ValidExpectCount(const Value& step, const Value& main, std::string_view) {
  // As with "key:", 5 characters is the least that leaves a tag after the prefix.
  if (!main.is_string() || !main.get<std::string>().starts_with("tag:") ||
      main.get<std::string>().size() < 5)
    return "\"expect_count\" takes \"tag:T\"";
  OpArg cmp{};
  if (auto e = FindCompare(step, cmp); !e.empty()) return "\"expect_count\" " + e;
  // `cmp.value` is null until FindCompare succeeds, so this test has to follow the one above.
  if (!cmp.value->is_number_integer()) return "\"expect_count\" compares with a whole number";
  return {};
}

std::string ValidExpectFile(const Value& step, const Value& main, std::string_view) {
  if (!IsNonEmptyString(main)) return "\"expect_file\" takes a file name";
  // Any ".." is refused, wherever it stands, so a plain name such as "a..b" does not pass either.
  if (main.get<std::string>().find('/') != std::string::npos ||
      main.get<std::string>().find("..") != std::string::npos)
    return "\"expect_file\" takes a name inside the data folder, not a path";
  if (!step.contains("exists") || !step["exists"].is_boolean())
    return "\"expect_file\" needs \"exists\": true or false";
  return {};
}

std::string ValidExpectDistance(const Value& step, const Value& main, std::string_view) {
  if (!main.is_array() || main.size() != 2 || !main[0].is_string() || !main[1].is_string())
    return "\"expect_distance\" takes [A, B], two addresses or remembered \"$NAME\"s";
  // A "$NAME" is no address and is left out of the parse; whether anything was remembered under it
  // is not checked here.
  for (const auto& a : main)
    if (!a.get<std::string>().starts_with("$"))
      if (auto e = CheckAddress(a, "position"); !e.empty()) return e;
  OpArg cmp{};
  if (auto e = FindCompare(step, cmp); !e.empty()) return "\"expect_distance\" " + e;
  if (!cmp.value->is_number()) return "\"expect_distance\" compares with a number";
  if (step.contains("tol") && !IsNumberNonNeg(step["tol"]))
    return "\"tol\" takes a non-negative number";
  return {};
}

}  // namespace

// The table has static storage, so the span and the row pointers StepKind hands out stay valid for
// the whole run. Unused params slots are empty views; "expect_store" fills all 8, so another key
// there needs a larger array. Adding or moving a row means the same change in the runner's table.
std::span<const StepFormat> StepFormats() {
  static const StepFormat formats[] = {
      {"wait", {}, ValidWait},
      {"seconds", {}, ValidSeconds},
      {"hold", {"for"}, ValidHold},
      {"press", {}, ValidPress},
      {"click", {}, ValidAddress},
      {"pointer_down", {}, ValidAddress},
      {"pointer_up", {}, ValidAddress},
      {"call", {"arg"}, ValidAddress},
      {"set", {"value"}, ValidSet},
      {"activate", {"value"}, ValidActivate},
      {"spawn", {"name", "at"}, ValidSpawn},
      {"store", {}, ValidStore},
      {"delete", {}, ValidNonEmptyText},
      {"ads", {}, ValidAds},
      {"online", {}, ValidOnline},
      {"restart", {}, ValidRestart},
      {"load", {}, ValidNonEmptyText},
      {"print", {}, ValidAddress},
      {"snapshot", {}, ValidSnapshot},
      {"remember", {"as"}, ValidRemember},
      {"expect", {"eq", "ne", "lt", "le", "gt", "ge", "tol"}, ValidExpect},
      {"expect_store", {"eq", "ne", "lt", "le", "gt", "ge", "tol", "absent"}, ValidExpectStore},
      {"expect_text", {"eq", "contains"}, ValidExpectText},
      {"expect_active", {"eq"}, ValidExpectActive},
      {"expect_log", {}, ValidNonEmptyText},
      {"expect_no_log", {}, ValidNonEmptyText},
      {"expect_sound", {}, ValidNonEmptyText},
      {"expect_count", {"eq", "ne", "lt", "le", "gt", "ge"}, ValidExpectCount},
      {"expect_file", {"exists"}, ValidExpectFile},
      {"expect_distance", {"eq", "ne", "lt", "le", "gt", "ge", "tol"}, ValidExpectDistance},
  };
  return formats;
}

// Looks up each key of the step in the table, so the order of keys does not matter. It follows
// that no step kind may share its name with a parameter: a kind called "value" would make each
// "set" step count as two actions. Use `row` only when the result is not null.
const StepFormat* StepKind(const Value& step, size_t& row, std::string& error) {
  const StepFormat* found = nullptr;
  const std::span<const StepFormat> formats = StepFormats();
  for (const auto& [k, v] : step.items())
    for (size_t i = 0; i < formats.size(); ++i) {
      if (formats[i].name != k) continue;
      if (found) {
        error = "has two actions, \"" + std::string(found->name) + "\" and \"" + k + "\"";
        return nullptr;
      }
      found = &formats[i];
      row = i;
    }
  if (!found) error = "names no known action or check";
  return found;
}

namespace {

// Checks go from the outside in: the kind, then the key names, then the values. The validators can
// therefore count on an object that has its main key and no unknown keys.
std::string ValidateStep(const Value& step) {
  if (!step.is_object()) return "a step must be an object";
  std::string error;
  size_t row = 0;
  const StepFormat* kind = StepKind(step, row, error);
  if (!kind) return error;
  for (const auto& [k, v] : step.items()) {
    if (k == kind->name || k == "note") continue;
    bool taken = false;
    // The empty test keeps unused slots from matching a key that is itself the empty string.
    for (std::string_view p : kind->params) taken = taken || (!p.empty() && p == k);
    if (!taken) return "\"" + std::string(kind->name) + "\" does not take \"" + k + "\"";
  }
  // The lookup on a const object needs the key to exist, which StepKind has just established.
  return kind->validate(step, step[std::string(kind->name)], kind->name);
}

}  // namespace

// Goes through the top-level keys, then the steps, and stops at the first error. Every key but
// "steps" is optional, and "description" may hold anything.
engine::Status ValidateScript(const Value& doc) {
  if (!doc.is_object()) return engine::Status::Error("the file must hold a JSON object");
  for (const auto& [k, v] : doc.items()) {
    if (k == "scene" || k == "data_dir") {
      if (!v.is_string() || v.get<std::string>().empty())
        return engine::Status::Error("\"" + k + "\" must be a non-empty string");
    } else if (k == "seed") {
      // The range is that of a 32-bit unsigned integer; the type test comes first because
      // get<int64_t>() throws on a string.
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
  // A missing "steps" is an error, an empty array is not.
  if (!doc.contains("steps") || !doc["steps"].is_array())
    return engine::Status::Error("\"steps\" must be an array");
  const Value& steps = doc["steps"];
  for (size_t i = 0; i < steps.size(); ++i)
    if (auto e = ValidateStep(steps[i]); !e.empty())
      return engine::Status::Error("step " + std::to_string(i + 1) + ": " + e);
  return engine::Status::Ok();
}

}  // namespace app
