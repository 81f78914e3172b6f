#pragma once
// What the playtest runner shares with the file format's checks (script_format.cpp).
#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/script.h"

namespace app {

struct OpArg {
  CompareOp op;
  const Value* value;
};

// The one comparison of a check; error when there is none or more than one (or one not in
// `allowed`, when given).
std::string FindCompare(const Value& step, OpArg& out,
                        std::initializer_list<const char*> allowed = {});
// One kind of step, a row of the one table of step kinds: its main key, the other keys it
// takes (besides "note"), and the check of its values before anything runs (empty when well
// formed). The runner (script.cpp) has a run table on the same rows, in the same order.
struct StepFormat {
  std::string_view name;
  std::array<std::string_view, 8> params;
  std::string (*validate)(const Value& step, const Value& main, std::string_view kind);
};
std::span<const StepFormat> StepFormats();

// The main key of a step names its kind (its row in StepFormats()); null with the error when it
// names none or two.
const StepFormat* StepKind(const Value& step, size_t& row, std::string& error);

}  // namespace app
