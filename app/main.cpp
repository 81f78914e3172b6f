// borough: the headless game (run), the game in a window (view), its recordings replayed
// (replay), scripted playtests (script) and benchmarks (bench).
// Data goes to stdout; progress and diagnostics to stderr. Usage errors exit 64.
#include <regex.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/bench_runner.h"
#include "app/interrupt.h"
#include "app/replay.h"
#include "app/run.h"
#include "app/script.h"
#include "app/view.h"
#include "app/view_loop.h"
#include "engine/core/log.h"

#ifndef BOROUGH_SOURCE_DIR
// With this fallback the source tree is the working directory, so data/ and bench/targets are then
// looked up from wherever the command is started.
#define BOROUGH_SOURCE_DIR "."
#endif
#ifndef BOROUGH_INSTALLED_DATA
// Joined to the executable's folder: from PREFIX/bin it leads to PREFIX/share/borough/data. An
// absolute path works as well, because joining one with operator/ drops the left side.
#define BOROUGH_INSTALLED_DATA "../share/borough/data"
#endif
#ifndef BOROUGH_VERSION
#define BOROUGH_VERSION "0.0.0"
#endif

namespace {

constexpr int kUsage = app::kExitUsage;
constexpr double kMaxSeconds = app::kMaxRunSeconds;

namespace fs = std::filesystem;

// Follows the Linux link /proc/self/exe to the real binary, so a command started through a symlink
// still finds the folders placed beside the real file. On failure the error goes to ec instead of
// an exception, and the result is ".", the working directory. LocateData and the folder of the
// bench programs both depend on it.
std::string ExecutableDir() {
  std::error_code ec;
  auto p = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(".") : p.parent_path().string();
}

// The game's data folder: $BOROUGH_DATA; else, for an installed command, the data installed beside
// it (PREFIX/share/borough/data for PREFIX/bin/borough); else the source tree's data/ the build
// came from. The engine reads it from $BOROUGH_DATA, so a found folder is set there.
void LocateData() {
  // An empty variable counts as unset. A folder named here is taken as it is, without a test that
  // it exists or holds scenes.
  if (const char* d = std::getenv("BOROUGH_DATA"); d && *d) return;
  std::error_code ec;
  // lexically_normal folds the ".." in the text alone: /usr/local/bin/../share/borough/data
  // becomes /usr/local/share/borough/data.
  fs::path installed = (fs::path(ExecutableDir()) / BOROUGH_INSTALLED_DATA).lexically_normal();
  // The scenes folder is the sign of an installed data folder. An error during the test counts as
  // no and leads to the source tree.
  std::string data = fs::is_directory(installed / "scenes", ec)
                         ? installed.string()
                         : std::string(BOROUGH_SOURCE_DIR) + "/data";
  // The final 1 allows overwriting, which is needed when the variable exists but is empty.
  setenv("BOROUGH_DATA", data.c_str(), 1);
}

// The bench targets: $BOROUGH_SOURCE_DIR/bench/targets, else the source tree's.
std::string TargetsDir() {
  // This is the environment variable, read at run time, and it wins over the macro of the same
  // name fixed at build time. LocateData falls back on the macro alone, so setting the variable
  // moves the bench targets but not the data folder.
  const char* src = std::getenv("BOROUGH_SOURCE_DIR");
  return std::string(src && *src ? src : BOROUGH_SOURCE_DIR) + "/bench/targets";
}

// Google Benchmark reads a filter as a POSIX extended expression, with a leading '-' negating it.
bool ValidFilter(const std::string& filter, std::string& error) {
  // The minus is not part of the expression, so only the rest is compiled: "-physics" is checked
  // as "physics". Compiling it here lets a bad expression end as a usage error before a benchmark
  // starts.
  std::string re = filter.starts_with("-") ? filter.substr(1) : filter;
  regex_t compiled;
  // REG_NOSUB asks for no match positions, as the pattern is only compiled here and not matched
  // against anything.
  int rc = regcomp(&compiled, re.c_str(), REG_EXTENDED | REG_NOSUB);
  if (rc != 0) {
    // regerror cuts the message to fit the buffer and terminates it. regfree belongs to the
    // success path alone, since a failed regcomp leaves nothing to free.
    char buf[256];
    regerror(rc, &compiled, buf, sizeof buf);
    error = buf;
    return false;
  }
  regfree(&compiled);
  return true;
}

const char* kEnvironment =
    "\nEnvironment:\n"
    "  BOROUGH_DATA        the game's data folder (scenes, prefabs); default: share/borough/data\n"
    "                      beside an installed command, else the source tree's data/\n"
    "  XDG_DATA_HOME       the progress folder is $XDG_DATA_HOME/borough when it is an absolute\n"
    "                      path, else ~/.local/share/borough (HOME)\n"
    "  BOROUGH_CACHE       the folder for built navigation tiles, which data folders can share;\n"
    "                      default: cache/ in the data folder\n"
    "  TMPDIR              where temporary data folders go (default /tmp)\n"
    "  BOROUGH_SOURCE_DIR  the source tree whose bench/targets `bench` reads\n";

// Called with the same two variables for the top-level command and for run, view, script and
// bench, so -q works before or after those names. Replay has no such flags of its own and takes
// them only in front: borough -q replay FILE.
void Verbosity(CLI::App* app, int& quiet, int& verbose) {
  app->add_flag("-q,--quiet", quiet, "Echo only errors of the log to stderr");
  app->add_flag("-v,--verbose", verbose, "Echo the log from info lines up to stderr");
}

}  // namespace

int main(int argc, char** argv) {
  // Must come before a command starts, since the engine takes the folder from the environment.
  // Changing the environment is also best done while the process has one thread.
  LocateData();
  CLI::App cli{"Borough: the game headless, scripted playtests and benchmarks"};
  cli.set_version_flag("--version", std::string("borough ") + BOROUGH_VERSION);
  // Exactly one subcommand must be given. The dispatch at the end relies on this: once the other
  // four are ruled out, only bench is left.
  cli.require_subcommand(1);
  cli.footer(std::string("\nRun 'borough SUBCOMMAND --help' for each subcommand's options.\n") +
             kEnvironment);
  int quiet = 0, verbose = 0;
  Verbosity(&cli, quiet, verbose);

  // The parser keeps references to the option variables and writes them during cli.parse, so they
  // must live until then. capture_default_str copies the current value into the help when it is
  // called, so a default has to be set before that.
  app::RunOptions run;
  std::string ads = "ready";
  auto* run_cmd = cli.add_subcommand("run", "Play a scene headless with the autopilot");
  run_cmd->add_option("--scene", run.scene,
                      "Scene to load (default: the city, or the sample scene)");
  run_cmd
      ->add_option("--seconds", run.seconds,
                   "Game seconds to play (60 frames each), 0 to " +
                       std::to_string(static_cast<int>(kMaxSeconds)))
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            // strtod stops at the first character it cannot use, so the test of *end rejects
            // "60s". Empty text needs its own test, because it leaves end at the terminator with
            // the value 0. "nan" and "inf" do parse and are caught by isfinite, while "1e3" passes
            // as 1000.
            char* end = nullptr;
            double v = std::strtod(text.c_str(), &end);
            if (text.empty() || *end != '\0' || !std::isfinite(v) || v < 0 || v > kMaxSeconds)
              return "a number of game seconds from 0 to 1000000 is needed, got " + text;
            // An empty string tells CLI11 that the value is valid; other text is taken as the
            // error message.
            return {};
          },
          "SECONDS", "game seconds"))
      ->capture_default_str();
  run_cmd->add_option("--seed", run.seed, "Random seed")->capture_default_str();
  auto* data_opt = run_cmd->add_option("--data-dir", run.data_dir,
                                       "Progress folder (default: the user's data folder, kept)");
  // This flag and --data-dir each choose the progress folder, so giving both is a usage error.
  run_cmd
      ->add_flag("--fresh", run.fresh,
                 "Play on a new temporary progress folder, removed afterwards (reproducible)")
      ->excludes(data_opt);
  run_cmd->add_flag("--offline", run.offline, "No network");
  run_cmd->add_option("--ads", ads, "Advert simulation")
      ->check(CLI::IsMember({"ready", "no-fill", "no-reward"}))
      ->capture_default_str();
  run_cmd->add_flag("--idle", run.idle, "No input at all");
  run_cmd->add_option("--log", run.log_file, "Write the event log to FILE");
  run_cmd->add_flag("--json", run.json, "Print the summary as one JSON object");
  Verbosity(run_cmd, quiet, verbose);
  run_cmd->footer(std::string(R"(
A run keeps the game's progress in its data folder, as the game does: two plain runs with one
seed end differently, because the second starts from the first one's progress. A run with
--fresh (or --data-dir on a new folder) and a seed is reproducible: the same event log, byte for
byte. One command at a time may use a data folder.

Examples:
  borough run --seconds 60 --seed 3
  borough run --fresh --seconds 120 --json | python3 -m json.tool
  borough run --scene Sample --idle --log events.txt
  borough run --fresh --scene Splash --seconds 120   # splash, main menu, then the city

Exit status: 0 done, 1 the run could not start, 64 usage error, 75 the data folder is in use,
130 / 143 interrupted by SIGINT / SIGTERM (the summary is still printed).
)") + kEnvironment);
  // Options added after the footer is set still appear above it, because the help text is put
  // together only when it is printed.
  run_cmd->add_option("--record", run.record_file, "Also record the run's inputs to FILE.rec");
  run_cmd->add_flag("--record-detail", run.record_detail,
                    "With --record: also the objects' digests at each hash, so that a replay "
                    "that parts names the object and fields that differ (larger files)");
  auto* snapshot_opt =
      run_cmd->add_option("--snapshot", run.snapshot_file,
                          "Draw the map and HUD headless into FILE.png (at the end of the run)");
  // Without --snapshot there is no file to draw into, so the parser refuses this option alone.
  run_cmd->add_option("--snapshot-at", run.snapshot_at, "Draw the snapshot at this game second")
      ->check(CLI::NonNegativeNumber)
      ->needs(snapshot_opt);
  run_cmd->add_option("--timeline", run.timeline_file,
                      "Write one CSV row per game second to FILE.csv (tools/plot_run.py)");

  app::ReplayOptions replay;
  auto* replay_cmd = cli.add_subcommand("replay", "Replay a recording and check its state hashes");
  replay_cmd->add_option("file", replay.file, "A recording (borough run --record)")->required();
  replay_cmd->add_option("--log", replay.log_file, "Write the replay's event log to FILE");
  replay_cmd->add_option("--until", replay.until, "Stop after this many game seconds")
      ->check(CLI::NonNegativeNumber);

  app::ViewOptions view;
  auto* view_cmd =
      cli.add_subcommand("view", "Play a scene in a window, with a map and an inspector");
  view_cmd->add_option("--scene", view.scene, "Scene to load (default: the city)");
  view_cmd->add_option("--seed", view.seed, "Random seed")->capture_default_str();
  view_cmd->add_option("--data-dir", view.data_dir,
                       "Progress folder (default: the user's data folder, kept)");
  view_cmd->add_flag("--autopilot", view.autopilot, "Let the autopilot play while you watch");
  view_cmd->add_option("--frames", view.frames, "Close after this many frames shown")
      ->check(CLI::NonNegativeNumber);
  view_cmd->add_option("--record", view.record_file, "Record the session's inputs to FILE.rec");
  view_cmd->add_flag("--record-detail", view.record_detail,
                     "With --record: also the objects' digests at each hash (larger files)");
  view_cmd->add_option("--events", view.events_file,
                       "Also play the window events of FILE, by shown frame (keys, clicks)");
  Verbosity(view_cmd, quiet, verbose);
  // Starting from a std::string makes each + a concatenation; two plain char pointers could not be
  // added.
  view_cmd->footer(std::string("\n") + app::kViewKeys + R"(

Without a display, SDL_VIDEODRIVER=offscreen (or dummy) runs it headless, as in CI.

Examples:
  borough view
  borough view --autopilot --seed 3 --record watched.rec
  SDL_VIDEODRIVER=offscreen borough view --frames 120
  SDL_VIDEODRIVER=dummy borough view --events tests/replays/view_walk.events --frames 900

An events file holds one window event a line, "FRAME VERB ARGS" (FRAME: frames shown before it):
press/down/up KEY, click/rclick/mousedown X Y, drag DX DY, mouseup, wheel N, quit.

Exit status: 0 closed, 1 the game or the window could not start (or the events file is
unreadable or malformed), 64 usage error, 75 the data folder is in use, 130 / 143 interrupted by
SIGINT / SIGTERM.
)" + kEnvironment);

  std::vector<std::string> scripts;
  bool script_json = false;
  auto* script_cmd = cli.add_subcommand("script", "Run scripted playtests");
  script_cmd->add_option("files", scripts, "Playtest files (JSON)")->required();
  script_cmd->add_flag("--json", script_json,
                       "One JSON object a line: each check, each printed value, then the total");
  Verbosity(script_cmd, quiet, verbose);
  script_cmd->footer(std::string(R"(
The file format is in docs/SCENARIOS.md. Each playtest runs on a fresh temporary data folder
unless it names one ("data_dir").

Examples:
  borough script tests/scenarios/sample_store.json
  borough script --json tests/scenarios/*.json

Exit status: 0 every check passed, 1 a check failed, 2 a file is malformed, 64 usage error,
75 a playtest's data folder is in use, 130 / 143 interrupted by SIGINT / SIGTERM.
)") + kEnvironment);

  std::string filter;
  bool bench_json = false;
  auto* bench_cmd =
      cli.add_subcommand("bench", "Run the benchmarks against their baselines and targets");
  bench_cmd->add_option("--filter", filter,
                        "Only cases matching this POSIX extended regular expression");
  bench_cmd->add_flag("--json", bench_json, "Print the results as one JSON object");
  Verbosity(bench_cmd, quiet, verbose);
  bench_cmd->footer(std::string(R"(
Runs the bench_* programs in the bench/ folder beside the command (built with the command unless
BOROUGH_BENCH=OFF) and checks bench/targets/*.json.

Examples:
  borough bench
  borough bench --filter 'physics_step' --json

Exit status: 0 every target met, 1 a target missed or a program failed, 3 no benchmark programs
found, 64 usage error (a bad --filter), 130 / 143 interrupted by SIGINT / SIGTERM.
)") + kEnvironment);

  // An unknown first word is a mistyped subcommand, not an unexpected argument.
  if (argc > 1 && argv[1][0] != '-') {
    // Only the first word is looked at. An option in front, as in "borough -q foo", skips this
    // test and leaves the mistake to cli.parse.
    bool known = false;
    std::string names;
    // The filter that accepts everything is needed: without one, get_subcommands returns just the
    // subcommands already parsed, and nothing has been parsed yet.
    for (const CLI::App* sub : cli.get_subcommands([](CLI::App*) { return true; })) {
      known = known || sub->get_name() == argv[1];
      names += (names.empty() ? "" : ", ") + sub->get_name();
    }
    if (!known) {
      std::cerr << "borough: unknown subcommand " << argv[1] << " (the subcommands are " << names
                << ")\nRun 'borough --help' for usage.\n";
      return kUsage;
    }
  }

  try {
    // Requests for help or the version arrive as exceptions derived from ParseError, so their
    // handlers must stand ahead of the general one. cli.exit prints the text they ask for and
    // returns 0.
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return cli.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return cli.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    // Real mistakes get the exit status 64 here, in place of the code that cli.exit would return.
    std::cerr << "borough: " << e.what() << "\nRun 'borough --help' for usage.\n";
    return kUsage;
  }
  // Tested after parsing because the two flags can sit at different levels, as in "borough -q run
  // -v". With neither flag the log's echo stays at its default.
  if (quiet && verbose) {
    std::cerr << "borough: -q and -v exclude each other\n";
    return kUsage;
  }
  if (quiet) engine::Log::SetEcho(true, engine::LogLevel::Error);
  if (verbose) engine::Log::SetEcho(true, engine::LogLevel::Info);
  // Installed before the dispatch, so that a Ctrl-C during a command is recorded for its loops
  // instead of ending the process at once.
  app::InstallInterruptHandlers();

  if (*run_cmd) {
    // "ready" needs no line of its own: it leaves fill and outcome at the defaults of RunOptions.
    if (ads == "no-fill") run.fill = platform::AdFill::NoFill;
    if (ads == "no-reward") run.outcome = platform::AdOutcome::Closed;
    // Off when stderr goes to a file or a pipe.
    run.status_line = isatty(STDERR_FILENO);
    return app::RunGame(run, std::cout, std::cerr);
  }
  if (*view_cmd) return app::ViewGame(view, std::cout, std::cerr);
  if (*replay_cmd) return app::ReplayGame(replay, std::cout, std::cerr);
  if (*script_cmd) return app::RunScriptCommand(scripts, script_json, std::cout, std::cerr);
  if (std::string error; !ValidFilter(filter, error)) {
    std::cerr << "borough bench: --filter " << filter << ": " << error
              << "\nRun 'borough bench --help' for usage.\n";
    return kUsage;
  }
  // The bench programs are looked up beside the executable, whatever the working directory, while
  // the targets come from the source tree.
  return app::RunBenchmarks(ExecutableDir() + "/bench", TargetsDir(), filter, bench_json, std::cout,
                            std::cerr);
}
