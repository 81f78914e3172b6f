#pragma once
// Expected failures of the platform services, as values.
#include <string>
#include <utility>

namespace platform {

enum class StatusCode {
  Ok,
  Recovered,  // worked, but something unreadable was moved aside first
  Refused,    // the input was not acceptable (an unsafe name, a disallowed scheme)
  Busy,       // the resource is already in use in this process
  NotReady,   // nothing to do yet (a reward already claimed today)
  Failed,     // an operating-system or library error; the message has its text
};

struct Status {
  StatusCode code = StatusCode::Ok;
  std::string message;

  static Status Ok() { return {}; }
  static Status Make(StatusCode c, std::string m) { return {c, std::move(m)}; }
  // Recovered counts as usable: the service runs, on fresh state.
  bool ok() const { return code == StatusCode::Ok || code == StatusCode::Recovered; }
};

}  // namespace platform
