// borough: the headless game (run), scripted playtests (script) and benchmarks (bench).
// Data goes to stdout; progress and diagnostics to stderr. Usage errors exit 64.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/bench_runner.h"
#include "app/run.h"
#include "app/script.h"

#ifndef BOROUGH_SOURCE_DIR
#define BOROUGH_SOURCE_DIR "."
#endif
#ifndef BOROUGH_VERSION
#define BOROUGH_VERSION "0.0.0"
#endif

namespace {

constexpr int kUsage = 64;

std::string ExecutableDir() {
  std::error_code ec;
  auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(".") : p.parent_path().string();
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Borough: the game headless, scripted playtests and benchmarks"};
  cli.set_version_flag("--version", std::string("borough ") + BOROUGH_VERSION);
  cli.require_subcommand(1);

  app::RunOptions run;
  std::string ads = "ready";
  auto* run_cmd = cli.add_subcommand("run", "Play a scene headless with the autopilot");
  run_cmd->add_option("--scene", run.scene,
                      "Scene to load (default: the city, or the sample scene)");
  run_cmd->add_option("--seconds", run.seconds, "Game seconds to play (60 frames each)")
      ->check(CLI::NonNegativeNumber)
      ->capture_default_str();
  run_cmd->add_option("--seed", run.seed, "Random seed")->capture_default_str();
  run_cmd->add_option("--data-dir", run.data_dir,
                      "Progress folder (default: the user's data directory)");
  run_cmd->add_flag("--offline", run.offline, "No network");
  run_cmd->add_option("--ads", ads, "Advert simulation")
      ->check(CLI::IsMember({"ready", "no-fill", "no-reward"}))
      ->capture_default_str();
  run_cmd->add_flag("--idle", run.idle, "No input at all");
  run_cmd->add_option("--log", run.log_file, "Write the event log to FILE");
  run_cmd->add_flag("--json", run.json, "Print the summary as one JSON object");

  std::vector<std::string> scripts;
  auto* script_cmd = cli.add_subcommand("script", "Run scripted playtests");
  script_cmd->add_option("files", scripts, "Playtest files (JSON)")->required();

  std::string filter;
  bool bench_json = false;
  auto* bench_cmd =
      cli.add_subcommand("bench", "Run the benchmarks against their baselines and targets");
  bench_cmd->add_option("--filter", filter, "Only cases matching this regular expression");
  bench_cmd->add_flag("--json", bench_json, "Print the results as one JSON object");

  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return cli.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return cli.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    std::cerr << "borough: " << e.what() << "\nRun 'borough --help' for usage.\n";
    return kUsage;
  }

  if (*run_cmd) {
    if (ads == "no-fill") run.fill = platform::AdFill::NoFill;
    if (ads == "no-reward") run.outcome = platform::AdOutcome::Closed;
    run.status_line = isatty(STDERR_FILENO);
    return app::RunGame(run, std::cout, std::cerr);
  }
  if (*script_cmd) {
    int passed = 0, failed = 0;
    bool malformed = false;
    for (const auto& file : scripts) {
      if (scripts.size() > 1) std::cout << "# " << file << "\n";
      app::ScriptResult r = app::RunScriptFile(file, std::cout, std::cerr);
      if (r.malformed) {
        std::cerr << "borough script: " << file << ": " << r.error << "\n";
        malformed = true;
        continue;
      }
      passed += r.passed;
      failed += r.failed;
    }
    std::cout << passed << " passed, " << failed << " failed\n";
    return malformed ? 2 : failed ? 1 : 0;
  }
  const char* src = std::getenv("BOROUGH_SOURCE_DIR");
  std::string targets = std::string(src && *src ? src : BOROUGH_SOURCE_DIR) + "/bench/targets";
  return app::RunBenchmarks(ExecutableDir() + "/bench", targets, filter, bench_json, std::cout,
                            std::cerr);
}
