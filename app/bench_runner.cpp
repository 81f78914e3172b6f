/*
 * Runs benchmark programs one after another and turns their JSON output into verdicts against
 * target files. RunBenchmarks gathers the programs, merges the targets, and passes each program's
 * output through RunProgram, ParseBenchJson and Evaluate. Evaluate sees the cases of one program
 * at a time, so a case and its baseline have to come from the same program. Progress and failures
 * go to the error stream, results to the output stream.
 */
#include "app/bench_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>

#include <fmt/format.h>

#include "app/interrupt.h"

extern char** environ;

namespace app {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A unit other than these three is taken as nanoseconds; 2.5 "us" gives 2500.
double ToNs(double value, const std::string& unit) {
  if (unit == "us") return value * 1e3;
  if (unit == "ms") return value * 1e6;
  if (unit == "s") return value * 1e9;
  return value;
}

// Units change at ten of the larger one or more: 9999 stays "9999 ns", 12500 becomes "12.5 us" and
// 25000000 becomes "25 ms".
std::string Format(double ns, bool per_item) {
  std::string unit = "ns";
  double v = ns;
  if (ns >= 1e7)
    v = ns / 1e6, unit = "ms";
  else if (ns >= 1e4)
    v = ns / 1e3, unit = "us";
  return fmt::format("{:.4g} {}{}", v, unit, per_item ? "/item" : "");
}

// Runs a program with these arguments, no shell between, and collects its standard output.
// The status is the waitpid status, or -1 when the program could not be started.
int RunProgram(const std::string& program, const std::vector<std::string>& args, std::string& out) {
  int fds[2];
  // Close-on-exec keeps both pipe ends from leaking into the child; the copy that dup2 makes on
  // standard output does not carry the flag, so it survives the exec.
  if (::pipe2(fds, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  std::vector<char*> argv;
  // The array borrows the strings' own buffers, so program and args must stay unchanged until
  // posix_spawn returns.
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  // The close that follows drops the parent's write end. While it stayed open, the read loop would
  // never see end of file.
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (rc != 0) {
    ::close(fds[0]);
    return -1;
  }
  // The pipe is drained before waitpid: a child with more output than the pipe holds would block
  // on its write while the parent waited for it to exit.
  char buf[4096];
  for (;;) {
    ssize_t n = ::read(fds[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fds[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return status;
}

// The target for a case: by its full name, else by the name without arguments.
const json* FindTarget(const json& targets, const std::string& name) {
  // The entry under the full name replaces the shorter one whole. If "step" sets max_ratio and
  // "step/64" sets just max_ns, the case "step/64" has no ratio target.
  if (targets.contains(name)) return &targets[name];
  size_t slash = name.find('/');
  if (slash != std::string::npos && targets.contains(name.substr(0, slash)))
    return &targets[name.substr(0, slash)];
  return nullptr;
}

}  // namespace

std::vector<BenchCase> ParseBenchJson(const json& doc) {
  std::vector<BenchCase> out;
  if (!doc.contains("benchmarks") || !doc["benchmarks"].is_array()) return out;
  for (const auto& b : doc["benchmarks"]) {
    // An entry without a run_type counts as an iteration.
    if (b.value("run_type", "iteration") != "iteration" || !b.contains("name")) continue;
    if (b.contains("error_occurred") && b["error_occurred"].get<bool>()) continue;
    BenchCase c;
    c.name = b["name"].get<std::string>();
    if (b.contains("items_per_second") && b["items_per_second"].get<double>() > 0) {
      // Throughput is turned into time per item: 2e6 items per second gives 500 ns. The test above
      // for a positive rate keeps zero out of the division.
      c.ns = 1e9 / b["items_per_second"].get<double>();
      c.per_item = true;
    } else {
      c.ns = ToNs(b.value("real_time", 0.0), b.value("time_unit", "ns"));
    }
    out.push_back(c);
  }
  return out;
}

std::vector<std::string> BaselineNames(const std::string& name) {
  std::vector<std::string> out;
  size_t slash = name.find('/');
  if (slash == std::string::npos) {
    out.push_back(name + "/baseline");
  } else {
    // The split is at the first slash, so "step/64/8" tries "step/baseline/64/8" and then
    // "step/64/8/baseline".
    out.push_back(name.substr(0, slash) + "/baseline" + name.substr(slash));
    out.push_back(name + "/baseline");
  }
  return out;
}

bool IsBaselineName(const std::string& name) {
  return name.ends_with("/baseline") || name.find("/baseline/") != std::string::npos;
}

std::vector<BenchLine> Evaluate(const std::vector<BenchCase>& cases, const json& targets) {
  std::map<std::string, const BenchCase*> by_name;
  // The map points into `cases`, which must not change while it is used. When a name occurs twice
  // the last one serves as the baseline, though both still get a line.
  for (const auto& c : cases) by_name[c.name] = &c;
  std::vector<BenchLine> out;
  for (const auto& c : cases) {
    if (IsBaselineName(c.name)) continue;
    BenchLine l;
    l.name = c.name;
    l.ns = c.ns;
    l.per_item = c.per_item;
    for (const auto& b : BaselineNames(c.name))
      if (auto it = by_name.find(b); it != by_name.end()) {
        l.baseline_ns = it->second->ns;
        break;
      }
    if (const json* t = FindTarget(targets, c.name)) {
      if (t->contains("max_ratio") && (*t)["max_ratio"].is_number())
        l.max_ratio = (*t)["max_ratio"].get<double>();
      if (t->contains("max_ns") && (*t)["max_ns"].is_number())
        l.max_ns = (*t)["max_ns"].get<double>();
    }
    std::string text = l.name + ": " + Format(l.ns, l.per_item);
    std::string verdicts;
    if (l.baseline_ns) {
      // For example, 150 ns against a baseline of 200 ns gives 0.75, which meets a max_ratio of
      // 0.8.
      double ratio = *l.baseline_ns > 0 ? l.ns / *l.baseline_ns : 0.0;
      text +=
          ", baseline " + Format(*l.baseline_ns, l.per_item) + fmt::format(", ratio {:.3g}", ratio);
      if (l.max_ratio) {
        bool ok = ratio <= *l.max_ratio;
        // Results are and-ed, so a case with both kinds of target has to meet both, and a later
        // pass cannot hide an earlier miss.
        l.ok = l.ok && ok;
        text += fmt::format(" (target <= {:g}) {}", *l.max_ratio, ok ? "ok" : "MISS");
      }
    } else if (l.max_ratio) {
      // A ratio that cannot be worked out is a miss; otherwise renaming or dropping a baseline
      // would quietly switch its target off.
      l.ok = false;
      text += fmt::format(" (target ratio <= {:g}, but no baseline case) MISS", *l.max_ratio);
    }
    if (l.max_ns) {
      bool ok = l.ns <= *l.max_ns;
      l.ok = l.ok && ok;
      text += " (target <= " + Format(*l.max_ns, l.per_item) + ") " + (ok ? "ok" : "MISS");
    }
    if (!l.max_ratio && !l.max_ns) text += " (no target)";
    l.text = text;
    out.push_back(std::move(l));
  }
  return out;
}

int RunBenchmarks(const std::string& bench_dir, const std::string& targets_dir,
                  const std::string& filter, bool as_json, std::ostream& out, std::ostream& err) {
  std::vector<fs::path> programs;
  std::error_code ec;
  // With the error code a folder that cannot be opened gives an empty range instead of an
  // exception, and so ends in the "no bench_* programs" message.
  for (const auto& e : fs::directory_iterator(bench_dir, ec))
    if (e.is_regular_file() && e.path().filename().string().starts_with("bench_") &&
        (fs::status(e.path()).permissions() & fs::perms::owner_exec) != fs::perms::none)
      programs.push_back(e.path());
  if (programs.empty()) {
    err << "borough bench: no bench_* programs in " << bench_dir
        << "; build them with `cmake --build " << fs::path(bench_dir).parent_path().string()
        << "` (a build configured with -DBOROUGH_BENCH=ON, the default)\n";
    return 3;
  }
  // Directory order is unspecified; sorting keeps runs and reports in a stable order.
  std::sort(programs.begin(), programs.end());

  json targets = json::object();
  for (const auto& e : fs::directory_iterator(targets_dir, ec)) {
    if (e.path().extension() != ".json") continue;
    std::ifstream in(e.path());
    // Passing false turns parse exceptions off; bad input comes back as a discarded value instead.
    json t = json::parse(in, nullptr, false);
    if (t.is_discarded() || !t.is_object()) {
      err << "borough bench: " << e.path().string()
          << " is not a JSON object of targets; ignored\n";
      continue;
    }
    // Entries merge by case name, whole: a file read later replaces an earlier entry for the same
    // case, it does not add to it.
    for (const auto& [k, v] : t.items()) targets[k] = v;
  }

  bool all_ok = true;
  json report = json::array();
  for (const auto& p : programs) {
    err << "running " << p.filename().string() << "...\n";
    std::vector<std::string> args = {"--benchmark_format=json"};
    if (!filter.empty()) args.push_back("--benchmark_filter=" + filter);
    std::string text;
    int status = RunProgram(p.string(), args, text);
    // Checked before the status, so a program cut short by the interrupt is not reported as a
    // failure.
    if (Interrupted()) break;
    if (status < 0) {
      err << "borough bench: cannot run " << p.string() << "\n";
      all_ok = false;
      continue;
    }
    // A filter that matches nothing in this program leaves it silent: nothing to report.
    if (status == 0 && text.find_first_not_of(" \t\r\n") == std::string::npos) continue;
    json doc = json::parse(text, nullptr, false);
    // The status is waitpid's raw value, not the exit code: on Linux an exit code of 1 is printed
    // as 256.
    if (status != 0 || doc.is_discarded()) {
      err << "borough bench: " << p.filename().string() << " failed (status " << status << ")\n";
      all_ok = false;
      continue;
    }
    for (const auto& l : Evaluate(ParseBenchJson(doc), targets)) {
      all_ok = all_ok && l.ok;
      if (as_json) {
        json j = {{"name", l.name}, {"ns", l.ns}, {"per_item", l.per_item}, {"ok", l.ok}};
        if (l.baseline_ns) j["baseline_ns"] = *l.baseline_ns, j["ratio"] = l.ns / *l.baseline_ns;
        if (l.max_ratio) j["max_ratio"] = *l.max_ratio;
        if (l.max_ns) j["max_ns"] = *l.max_ns;
        report.push_back(j);
      } else {
        out << l.text << "\n";
      }
    }
  }
  // JSON is held back until the end so the output is a single document; after an interrupt it
  // still holds the programs that finished.
  if (as_json) out << json{{"benchmarks", report}, {"ok", all_ok}}.dump() << "\n";
  if (Interrupted()) return InterruptExitStatus();
  return all_ok ? 0 : 1;
}

}  // namespace app
