#pragma once
// Scripted playtests (`borough script FILE.json`): the file format is in docs/SCENARIOS.md.
// One line per check on `out` ("ok N: ...", "FAIL N: ... expected X, got Y"), then
// "P passed, F failed". A malformed file is refused before anything runs, naming the step.
#include <iosfwd>
#include <optional>
#include <string>

#include "engine/reflect/codec.h"
#include "platform/progress_store.h"

namespace app {

using engine::Value;

struct ScriptResult {
  int passed = 0;
  int failed = 0;
  bool malformed = false;
  std::string error;  // what is malformed, naming the step
};

// A typed store value of a preset or an expectation: a JSON integer is an int, a number with a
// fraction a float, a string a string; or {"int": n}, {"float": x}, {"string": s}.
struct StoreValue {
  platform::ValueType type = platform::ValueType::Int;
  int32_t i = 0;
  float f = 0.0f;
  std::string s;
  std::string Describe() const;  // "int 5", "float 2.5", "string \"a\""
};
// Invalid, with what is wrong, when `v` is no store value.
engine::Status ParseStoreValue(const Value& v, StoreValue& out);

enum class CompareOp { Eq, Ne, Lt, Le, Gt, Ge };
std::optional<CompareOp> ParseCompareOp(std::string_view name);
const char* CompareOpName(CompareOp op);  // "eq"...
// Compares two JSON values: numbers numerically (within `tol`, which defaults to 1e-4 when
// either side has a fraction and 0 otherwise), vectors element by element, strings and bools for
// (in)equality only. Empty on success, else why it failed.
std::string CompareValues(const Value& actual, CompareOp op, const Value& expected,
                          std::optional<double> tol);

// The shape of a whole script document; Invalid when malformed, with "step N: what is wrong"
// (or the top-level key) as its message.
engine::Status ValidateScript(const Value& doc);

// Runs one script file; `out` receives the check lines and printed values, `err` diagnostics.
ScriptResult RunScriptFile(const std::string& path, std::ostream& out, std::ostream& err);
ScriptResult RunScript(const Value& doc, const std::string& base_dir, std::ostream& out,
                       std::ostream& err);

}  // namespace app
