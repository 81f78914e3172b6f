// The command's own parts: the frame-time spread, the data-folder lock, an interrupted playtest
// and the JSON lines of `borough script --json`.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/data_lock.h"
#include "app/frame_times.h"
#include "app/interrupt.h"
#include "app/script.h"
#include "app/temp_folder.h"

namespace {

using app::Value;

TEST(FrameTimes, QuantilesAreWithinTwoPercentAndTheWorstIsExact) {
  app::FrameTimes t;
  EXPECT_EQ(t.Quantile(0.5), 0.0);
  // 1..1000 ms: the median is 500 ms, the 99th percentile 990 ms.
  for (int ms = 1000; ms >= 1; --ms) t.Add(ms * 1e-3);
  t.Add(0.0);
  EXPECT_EQ(t.count(), 1001u);
  EXPECT_DOUBLE_EQ(t.worst(), 1.0);
  struct Case {
    double q, want;
  } cases[] = {{0.5, 0.500}, {0.99, 0.990}, {1.0, 1.0}, {0.001, 0.001}};
  for (const Case& c : cases) {
    EXPECT_GE(t.Quantile(c.q), c.want * 0.98) << c.q;
    EXPECT_LE(t.Quantile(c.q), c.want * 1.02) << c.q;
  }
  // Out-of-range times land in the end bins rather than outside the table.
  t.Add(1e9);
  t.Add(-1);
  EXPECT_DOUBLE_EQ(t.worst(), 1e9);
}

TEST(DataLock, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
  app::TempFolder dir("borough-lock-test");
  ASSERT_FALSE(dir.path().empty());
  const std::string folder = dir.path() + "/progress";
  app::DataLock first, second;
  std::string error;
  ASSERT_TRUE(first.Acquire(folder, error)) << error;  // creates the folder
  EXPECT_FALSE(second.Acquire(folder, error));
  EXPECT_NE(error.find("in use by another borough command"), std::string::npos) << error;
  first.Release();
  EXPECT_TRUE(second.Acquire(folder, error)) << error;
}

TEST(RunScript, APlaytestOnALockedFolderIsRefusedBeforeItRuns) {
  app::TempFolder dir("borough-lock-test");
  app::DataLock held;
  std::string error;
  ASSERT_TRUE(held.Acquire(dir.path(), error)) << error;
  std::ostringstream out, err;
  Value doc = {{"scene", "Sample"}, {"data_dir", dir.path()}, {"steps", Value::array()}};
  app::ScriptResult r = app::RunScript(doc, ".", out, err);
  EXPECT_TRUE(r.locked);
  EXPECT_NE(err.str().find("in use"), std::string::npos) << err.str();
}

// Every entry under `dir` whose name starts with `prefix`.
int EntriesNamed(const std::string& dir, const std::string& prefix) {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    n += e.path().filename().string().starts_with(prefix);
  return n;
}

// A signal that arrived stops the playtest after the step in progress; its temporary data folder
// is removed and the command exits 128 + the signal, with the total marked.
TEST(RunScript, AnInterruptStopsAfterTheStepInProgressAndRemovesTheTemporaryFolder) {
  app::TempFolder tmp("borough-tmpdir-test");
  const std::string file = tmp.path() + "/long.json";
  std::ofstream(file) << R"({"scene": "Sample", "steps": [{"seconds": 600},
      {"expect": "time.frameCount", "eq": 0}, {"expect": "time.frameCount", "eq": 0}]})";
  const char* before = std::getenv("TMPDIR");
  const std::string saved = before ? before : "";
  setenv("TMPDIR", tmp.path().c_str(), 1);
  app::SetInterruptSignal(SIGTERM);
  std::ostringstream out, err;
  const int status = app::RunScriptCommand({file}, false, out, err);
  app::SetInterruptSignal(0);
  if (before)
    setenv("TMPDIR", saved.c_str(), 1);
  else
    unsetenv("TMPDIR");
  EXPECT_EQ(status, 128 + SIGTERM);
  EXPECT_EQ(out.str(), "0 passed, 0 failed (interrupted)\n");
  EXPECT_EQ(EntriesNamed(tmp.path(), "borough-script-"), 0);
}

TEST(RunScript, JsonWritesOneObjectPerCheckAndPrintAndATotal) {
  app::TempFolder tmp("borough-json-test");
  const std::string file = tmp.path() + "/t.json";
  std::ofstream(file) << R"({"scene": "Sample", "steps": [{"wait": 1},
      {"expect": "time.frameCount", "eq": 1}, {"print": "time.frameCount"},
      {"expect": "time.frameCount", "eq": 5}]})";
  std::ostringstream out, err;
  EXPECT_EQ(app::RunScriptCommand({file}, true, out, err), 1);
  std::istringstream lines(out.str());
  std::vector<Value> got;
  for (std::string line; std::getline(lines, line);) got.push_back(Value::parse(line));
  ASSERT_EQ(got.size(), 4u) << out.str();
  EXPECT_EQ(
      got[0],
      (Value{{"file", file}, {"step", 2}, {"ok", true}, {"check", "expect time.frameCount eq 1"}}));
  EXPECT_EQ(got[1],
            (Value{{"file", file}, {"step", 3}, {"print", "time.frameCount"}, {"value", 1}}));
  EXPECT_EQ(got[2]["ok"], false);
  EXPECT_EQ(got[2]["failure"], "expected == 5, got 1");
  EXPECT_EQ(got[3],
            (Value{{"passed", 1}, {"failed", 1}, {"malformed", 0}, {"interrupted", false}}));
}

}  // namespace
