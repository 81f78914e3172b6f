#pragma once
// JSON text from files: scenes, prefabs, controllers, playtests. A failure says where (line and
// column) and why; nesting is limited when the text is read, so that nothing that walks the
// value afterwards (loaders, printers) can recurse without end.
//
//   Value doc;
//   if (Status s = ParseJsonText(text, path, doc); !s) return s;  // "path: ... at line 3, column
//   7: ..."
#include <string>
#include <string_view>

#include "engine/core/status.h"
#include "engine/reflect/codec.h"

namespace engine {

// Arrays and objects nested deeper than this are refused.
inline constexpr int kMaxJsonDepth = 256;

// Parses `text` into `out`; `what` (a file name), when not empty, starts every message.
Status ParseJsonText(std::string_view text, const std::string& what, Value& out);

// A value for an error message: its kind, and for anything but a short scalar the first
// characters of its text, never the whole of a large value.
std::string JsonPreview(const Value& v);

}  // namespace engine
