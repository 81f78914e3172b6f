/*
 * Checks the benchmark runner from its naming rules up to whole runs. Benchmark JSON is parsed
 * into cases, and each case is paired with its baseline by name and judged against a target,
 * either a ratio or a time. The last two tests go through the complete run with temporary folders,
 * one holding a stand-alone script in place of a benchmark and one holding no programs, and check
 * the exit code and the text written.
 */
#include <gtest/gtest.h>

#include "app/bench_runner.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/temp_folder.h"

namespace {

using nlohmann::json;

TEST(Bench, BaselineNaming) {
  EXPECT_EQ(app::BaselineNames("step"), (std::vector<std::string>{"step/baseline"}));
  // With an argument in the name, the baseline part may stand before or after it, so there are two
  // candidates.
  EXPECT_EQ(app::BaselineNames("step/64"),
            (std::vector<std::string>{"step/baseline/64", "step/64/baseline"}));
  EXPECT_TRUE(app::IsBaselineName("step/baseline"));
  EXPECT_TRUE(app::IsBaselineName("step/baseline/64"));
  // The word must match a whole part of the name; a longer word that begins with it does not
  // count.
  EXPECT_FALSE(app::IsBaselineName("step/baselines"));
}

TEST(Bench, PairsTargetsAndVerdicts) {
  json doc = json::parse(R"({"benchmarks": [
    {"name": "a", "run_type": "iteration", "real_time": 2.0, "time_unit": "us"},
    {"name": "a/baseline", "run_type": "iteration", "real_time": 1.0, "time_unit": "us"},
    {"name": "b/16", "run_type": "iteration", "real_time": 9, "time_unit": "ns", "items_per_second": 1e8},
    {"name": "b/baseline/16", "run_type": "iteration", "real_time": 9, "time_unit": "ns", "items_per_second": 2e8},
    {"name": "c", "run_type": "iteration", "real_time": 50, "time_unit": "ns"},
    {"name": "c_mean", "run_type": "aggregate", "real_time": 50, "time_unit": "ns"}]})");
  auto cases = app::ParseBenchJson(doc);
  // Six rows give five cases, because the aggregate row c_mean is left out.
  ASSERT_EQ(cases.size(), 5u);
  EXPECT_TRUE(cases[2].per_item);
  // A rate takes the place of the measured time: 1e9 ns / 1e8 items = 10 ns per item, not the 9 in
  // real_time.
  EXPECT_DOUBLE_EQ(cases[2].ns, 10.0);
  json targets =
      json::parse(R"({"a": {"max_ratio": 1.5}, "b": {"max_ratio": 2.5}, "c": {"max_ns": 100}})");
  auto lines = app::Evaluate(cases, targets);
  // The two baseline rows get no line of their own; they serve only as the divisor for a and b/16.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_FALSE(lines[0].ok);  // ratio 2 > 1.5
  EXPECT_NE(lines[0].text.find("ratio 2 (target <= 1.5) MISS"), std::string::npos) << lines[0].text;
  EXPECT_TRUE(lines[1].ok);  // 10 / 5 = 2 <= 2.5, target found by the name without arguments
  EXPECT_NE(lines[1].text.find(" ok"), std::string::npos) << lines[1].text;
  // c has no baseline, so its time is held against max_ns directly: 50 <= 100.
  EXPECT_TRUE(lines[2].ok);
  EXPECT_NE(lines[2].text.find("(target <= 100 ns) ok"), std::string::npos) << lines[2].text;
}

// The programs are started directly, without a shell: a filter holding quotes and spaces reaches
// the program as one argument, byte for byte.
TEST(Bench, RunsEachProgramWithItsArgumentsVerbatim) {
  app::TempFolder dir("borough-bench-test");
  ASSERT_FALSE(dir.path().empty());
  const std::string args = dir.path() + "/args.txt";
  const std::string program = dir.path() + "/bench_fake";
  // The fake benchmark writes each argument it receives on a line of its own to args.txt, then
  // prints one result as JSON. The temporary stream closes at the end of the statement, so the
  // script is complete before it is started.
  std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << args
                         << "'\necho '{\"benchmarks\": [{\"name\": \"x\", \"real_time\": 3, "
                            "\"time_unit\": \"ns\"}]}'\n";
  // A program started directly needs the execute permission, which a newly written file lacks.
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  std::ostringstream out, err;
  // In a shell, $HOME would be expanded and the semicolon would end the command, so the comparison
  // below would show any shell in between.
  EXPECT_EQ(app::RunBenchmarks(dir.path(), dir.path(), "it's $HOME; x", false, out, err), 0)
      << err.str();
  std::ifstream in(args);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text, "--benchmark_format=json\n--benchmark_filter=it's $HOME; x\n");
  // A case without a target is still reported and does not make the run fail.
  EXPECT_EQ(out.str(), "x: 3 ns (no target)\n");
}

TEST(Bench, NoProgramsSaysHowToBuildThem) {
  app::TempFolder dir("borough-bench-test");
  std::ostringstream out, err;
  // The bench folder was never created, which gives exit code 3. The build hint names the second
  // folder passed, not the one searched.
  EXPECT_EQ(app::RunBenchmarks(dir.path() + "/bench", dir.path(), "", false, out, err), 3);
  EXPECT_NE(err.str().find("build them with `cmake --build " + dir.path() + "`"), std::string::npos)
      << err.str();
}

}  // namespace
