#pragma once
// What the playtest runner shares with the file format's checks (script_format.cpp).
#include <initializer_list>
#include <string>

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
// The main key of a step names its kind; error when it names none or two.
std::string StepKind(const Value& step, std::string& error);

}  // namespace app
