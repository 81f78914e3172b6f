#pragma once
// Process-wide log: the game's own plain lines ("Not enough cash") and engine diagnostics.
// Lines go to every sink; tests turn on capture and read the plain text back.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

struct LogLine {
  LogLevel level;
  std::string text;
};

const char* LogLevelName(LogLevel level);

namespace Log {

void Write(LogLevel level, std::string_view text);
inline void Debug(std::string_view text) {
  Write(LogLevel::Debug, text);
}
inline void Info(std::string_view text) {
  Write(LogLevel::Info, text);
}
inline void Warning(std::string_view text) {
  Write(LogLevel::Warning, text);
}
inline void Error(std::string_view text) {
  Write(LogLevel::Error, text);
}

template <class... A>
void Infof(fmt::format_string<A...> f, A&&... a) {
  Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Warningf(fmt::format_string<A...> f, A&&... a) {
  Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Errorf(fmt::format_string<A...> f, A&&... a) {
  Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
}

// Capture keeps every line in memory (tests, playtests' expect_log).
void SetCapture(bool on);
const std::vector<LogLine>& Captured();
void ClearCaptured();
bool CapturedContains(std::string_view needle);

// Echo to stderr from the given level up (default: Warning; off with SetEcho(false)).
void SetEcho(bool on, LogLevel min_level = LogLevel::Warning);

// Appends every line to a file; an empty path closes it. Returns false when it cannot be opened.
bool SetFileSink(const std::string& path);

// Extra listeners (the event log of a run). Returns an id for RemoveSink.
int AddSink(std::function<void(const LogLine&)> sink);
void RemoveSink(int id);

// Back to the defaults: no capture, no file, no extra sinks, echo of warnings and errors.
void Reset();

}  // namespace Log
}  // namespace engine
