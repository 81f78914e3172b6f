#pragma once
// Scripted playtests (`borough script FILE.json`): the file format is in docs/SCENARIOS.md.
// One line per check on `out` ("ok N: ...", "FAIL N: ... expected X, got Y"), then
// "P passed, F failed". A malformed file is refused before anything runs, naming the step.
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/codec.h"
#include "platform/progress_store.h"

namespace app {

using engine::Value;

struct ScriptResult {
  int passed = 0;
  int failed = 0;
  bool malformed = false;
  std::string error;         // what is malformed, naming the step
  bool locked = false;       // the data folder is in use by another command
  bool interrupted = false;  // stopped by SIGINT or SIGTERM after the step in progress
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

// The step kinds the runner has a run for, in its table's order: the rows of the format's table
// (script_format.h), one for one.
std::vector<std::string_view> RunnerStepNames();

// How the check lines are written: text lines, or (json) one JSON object a line,
// {"file", "step", "ok", "check", "failure"} for a check and {"file", "step", "print", "value"}
// for a printed value.
struct ScriptOutput {
  bool json = false;
  std::string file;  // named in each JSON line
};

// Runs one script file; `out` receives the check lines and printed values, `err` diagnostics.
ScriptResult RunScriptFile(const std::string& path, std::ostream& out, std::ostream& err,
                           const ScriptOutput& output = {});
ScriptResult RunScript(const Value& doc, const std::string& base_dir, std::ostream& out,
                       std::ostream& err, const ScriptOutput& output = {});

// `borough script [--json] FILE...`: runs the files in order, then the total line ("P passed, F
// failed", or {"passed", "failed", "malformed", "interrupted"}). A signal stops after the step in
// progress. Exit status: 0, 1 a check failed, 2 a file is malformed, 75 a data folder is in use,
// 128 + the signal when interrupted.
int RunScriptCommand(const std::vector<std::string>& files, bool json, std::ostream& out,
                     std::ostream& err);

}  // namespace app
