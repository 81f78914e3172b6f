/*
 * Sends each log line to the capture buffer, stderr, a file and the registered sinks, as far as
 * each is turned on. All settings sit in one shared state that Write reads afresh for each line,
 * so a change takes effect from the next line.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <map>

namespace engine {

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

namespace {
struct LogState {
  bool capture = false;
  std::vector<LogLine> captured;
  bool echo = true;
  LogLevel echoLevel = LogLevel::Warning;
  std::FILE* file = nullptr;
  std::map<int, std::function<void(const LogLine&)>> sinks;
  int nextSink = 1;
  bool writing = false;  // a sink that logs must not recurse forever
};
// Created on first use, because the layer table can log an error during static initialisation.
LogState& S() {
  static LogState s;
  return s;
}
}  // namespace

namespace Log {

void Write(LogLevel level, std::string_view text) {
  LogState& s = S();
  LogLine line{level, std::string(text)};
  if (s.capture) s.captured.push_back(line);
  // The level filters stderr alone; capture, file and sinks take lines of any level.
  if (s.echo && level >= s.echoLevel)
    std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), line.text.c_str());
  if (s.file) {
    std::fprintf(s.file, "[%s] %s\n", LogLevelName(level), line.text.c_str());
    // Flushed line by line, so the file is up to date if the process dies.
    std::fflush(s.file);
  }
  // A line logged from inside a sink still reaches capture, stderr and the file, but no sink.
  if (s.writing) return;
  s.writing = true;
  for (auto& [id, sink] : s.sinks) sink(line);
  s.writing = false;
}

void SetCapture(bool on) {
  S().capture = on;
}
const std::vector<LogLine>& Captured() {
  return S().captured;
}
void ClearCaptured() {
  S().captured.clear();
}
bool CapturedContains(std::string_view needle) {
  for (const auto& l : S().captured)
    if (l.text.find(needle) != std::string::npos) return true;
  return false;
}

void SetEcho(bool on, LogLevel min_level) {
  S().echo = on;
  S().echoLevel = min_level;
}

bool SetFileSink(const std::string& path) {
  LogState& s = S();
  if (s.file) std::fclose(s.file);
  // Cleared before opening, so after a failed open there is no file sink rather than a closed
  // handle.
  s.file = nullptr;
  if (path.empty()) return true;
  s.file = std::fopen(path.c_str(), "a");
  return s.file != nullptr;
}

int AddSink(std::function<void(const LogLine&)> sink) {
  // Ids keep rising even across Reset, so an old id can't remove a newer sink.
  int id = S().nextSink++;
  S().sinks[id] = std::move(sink);
  return id;
}
void RemoveSink(int id) {
  S().sinks.erase(id);
}

void Reset() {
  LogState& s = S();
  s.capture = false;
  s.captured.clear();
  s.echo = true;
  s.echoLevel = LogLevel::Warning;
  SetFileSink("");
  s.sinks.clear();
}

}  // namespace Log
}  // namespace engine
