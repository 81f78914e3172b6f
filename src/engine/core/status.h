#pragma once
// Expected failures are values: ok, or a message that says what went wrong.
#include <string>
#include <utility>

namespace engine {

struct Status {
  bool ok = true;
  std::string message;

  static Status Ok() { return {}; }
  static Status Error(std::string m) { return {false, std::move(m)}; }
  explicit operator bool() const { return ok; }
};

}  // namespace engine
