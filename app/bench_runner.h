#pragma once
// `borough bench`: runs every bench_* program beside the command, pairs each case with its
// baseline, and checks the targets in bench/targets/*.json.
//
// A case's baseline is named by inserting "/baseline" after the case's own name: "step" pairs
// with "step/baseline", and a case with arguments "step/64" pairs with "step/baseline/64" (or,
// failing that, "step/64/baseline"). Cases whose name holds a "/baseline" part are baselines.
// Targets: {"case": {"max_ratio": R}} compares case/baseline, {"case": {"max_ns": N}} the case
// alone; both in nanoseconds per item when the case reports items_per_second, else per iteration.
// A target keyed by the name without arguments applies to every argument.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace app {

struct BenchCase {
  std::string name;
  double ns = 0;  // per item when items were reported, else real time per iteration
  bool per_item = false;
};

struct BenchLine {
  std::string name;
  double ns = 0;
  bool per_item = false;
  std::optional<double> baseline_ns;
  std::optional<double> max_ratio;
  std::optional<double> max_ns;
  bool ok = true;
  std::string text;  // the printed line
};

// Google Benchmark's JSON output: its cases, aggregates left out.
std::vector<BenchCase> ParseBenchJson(const nlohmann::json& doc);
// The baseline names tried for a case, in order.
std::vector<std::string> BaselineNames(const std::string& name);
bool IsBaselineName(const std::string& name);
// Pairs cases with baselines and targets ({case: {...}} merged from every targets file).
std::vector<BenchLine> Evaluate(const std::vector<BenchCase>& cases, const nlohmann::json& targets);

// Exit status: 0 when every target is met, 1 when one is missed, 3 when nothing could be run.
int RunBenchmarks(const std::string& bench_dir, const std::string& targets_dir,
                  const std::string& filter, bool json, std::ostream& out, std::ostream& err);

}  // namespace app
