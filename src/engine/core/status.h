#pragma once
// Expected failures are values: a code, and a message that says what went wrong. The engine, the
// platform services and the command's parsers all return this one type.
#include <string>
#include <utility>

namespace engine {

enum class StatusCode {
  Ok,
  Recovered,  // worked, but something unreadable was moved aside first
  Invalid,    // malformed input (a scene file, a script, an address); the message names it
  Refused,    // the input was not acceptable (an unsafe name, a disallowed scheme)
  Busy,       // the resource is already in use in this process
  NotReady,   // nothing to do yet (a reward already claimed today)
  Failed,     // an operating-system or library error; the message has its text
};

struct Status {
  StatusCode code = StatusCode::Ok;
  std::string message;

  static Status Ok() { return {}; }
  static Status Error(std::string m) { return {StatusCode::Invalid, std::move(m)}; }
  static Status Make(StatusCode c, std::string m) { return {c, std::move(m)}; }
  // Recovered counts as usable: the service runs, on fresh state.
  bool ok() const { return code == StatusCode::Ok || code == StatusCode::Recovered; }
  explicit operator bool() const { return ok(); }
};

}  // namespace engine
