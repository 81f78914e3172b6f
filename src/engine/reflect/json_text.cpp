#include "engine/reflect/json_text.h"

#include <fmt/format.h>

namespace engine {

namespace {

constexpr size_t kReasonChars = 120;
constexpr size_t kPreviewChars = 40;

struct Where {
  size_t line = 1, column = 1;
};

// Line and column (both from 1) of byte `at`.
Where Locate(std::string_view text, size_t at) {
  Where w;
  for (size_t i = 0; i < at && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++w.line;
      w.column = 1;
    } else {
      ++w.column;
    }
  }
  return w;
}

// The byte where nesting first goes deeper than kMaxJsonDepth, or npos. Brackets inside strings
// do not count; a malformed text is left for the parser to describe.
size_t TooDeep(std::string_view text) {
  int depth = 0;
  bool in_string = false, escaped = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        in_string = false;
      continue;
    }
    if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::string_view::npos;
}

std::string Shorten(std::string s, size_t max) {
  if (s.size() <= max) return s;
  s.resize(max);
  return s + "...";
}

// Writes at most `budget` characters of `v`; stops descending once the budget is spent, so its
// depth is bounded by the budget whatever the value's.
void Preview(const Value& v, std::string& out, size_t budget) {
  if (out.size() >= budget) return;
  if (v.is_array() || v.is_object()) {
    const bool obj = v.is_object();
    out += obj ? '{' : '[';
    bool first = true;
    for (auto it = v.begin(); it != v.end() && out.size() < budget; ++it) {
      if (!first) out += ", ";
      first = false;
      if (obj) out += Value(it.key()).dump() + ": ";
      Preview(it.value(), out, budget);
    }
    if (out.size() < budget) out += obj ? '}' : ']';
    return;
  }
  out += v.is_string() ? Value(Shorten(v.get<std::string>(), budget)).dump() : v.dump();
}

std::string Prefix(const std::string& what) {
  return what.empty() ? std::string() : what + ": ";
}

}  // namespace

Status ParseJsonText(std::string_view text, const std::string& what, Value& out) {
  if (size_t at = TooDeep(text); at != std::string_view::npos) {
    const Where w = Locate(text, at);
    return Status::Error(fmt::format("{}JSON nested deeper than {} levels at line {}, column {}",
                                     Prefix(what), kMaxJsonDepth, w.line, w.column));
  }
  try {
    out = Value::parse(text.begin(), text.end());
  } catch (const Value::parse_error& e) {
    // The library's own text repeats the position (as a byte) before its reason.
    std::string reason = e.what();
    if (size_t colon = reason.find(": "); colon != std::string::npos) reason.erase(0, colon + 2);
    const Where w = Locate(text, e.byte > 0 ? e.byte - 1 : 0);
    return Status::Error(fmt::format("{}malformed JSON at line {}, column {}: {}", Prefix(what),
                                     w.line, w.column, Shorten(reason, kReasonChars)));
  } catch (const Value::exception& e) {
    // A number too large for a double is refused after its text was read: no position is kept.
    std::string reason = e.what();
    if (size_t bracket = reason.find("] "); bracket != std::string::npos)
      reason.erase(0, bracket + 2);
    return Status::Error(
        fmt::format("{}malformed JSON: {}", Prefix(what), Shorten(reason, kReasonChars)));
  }
  return {};
}

std::string JsonPreview(const Value& v) {
  if (!v.is_array() && !v.is_object() && !v.is_string()) return v.dump();
  std::string text;
  Preview(v, text, kPreviewChars);
  return detail::JsonKind(v) + " " + Shorten(text, kPreviewChars);
}

}  // namespace engine
