// The city (data/scenes/GamePlay.json) played by the autopilot, as `borough run` plays it.
//   city_frame/S: one frame of the city at the Great preset, its population manager's pools and
//     placement limits (the busy caps too) S times as large; its time is the mean frame, with
//     p50_us and p99_us, and cpu_p50_us and cpu_p99_us for the frame thread's CPU time.
//   city_frame/baseline/S: the same frames (same seed, same inputs), timing only what Bullet's
//     own step and Detour's own crowd update take in them.
//   city_frame_inactive/S: pools S times as large, limits as they are: the rest of each pool
//     idle.
//   city_launch_cached and city_launch_uncached: a fresh progress folder to the end of the
//     first frame, with the navigation tiles already on disk or built.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/autopilot.h"
#include "app/session.h"
#include "engine/core/engine.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/physics_world.h"
#include "game/population/ai_manager.h"
#include "game/ui/ui_manager.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr uint32_t kSeed = 5;
constexpr int kWarmup = 60;    // frames before measuring: the first second settles bodies
constexpr int kFrames = 1200;  // 20 s of game time

double Seconds(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

// CPU time of the calling thread, in microseconds: on a shared machine a frame's wall time also
// holds the time its thread waited for a core.
double ThreadCpuMicros() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

// A folder of the benchmark's own, removed afterwards.
struct Folder {
  fs::path path;
  explicit Folder(const std::string& name) {
    static int counter = 0;
    path = fs::temp_directory_path() / ("borough-bench-" + std::to_string(::getpid()) + "-" +
                                        std::to_string(counter++) + "-" + name);
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

const std::string& RealData() {
  static const std::string path = engine::DefaultDataPath();
  return path;
}

// A data folder like the real one whose population manager makes `scale` times its pools of
// people and cars at start-up.
struct ScaledData {
  Folder folder{"data"};
  explicit ScaledData(int scale) {
    const fs::path real = RealData();
    for (const auto& e : fs::directory_iterator(real))
      if (e.path().filename() != "scenes")
        fs::create_directory_symlink(e.path(), folder.path / e.path().filename());
    fs::create_directories(folder.path / "scenes");
    for (const auto& e : fs::directory_iterator(real / "scenes"))
      if (e.path().filename() != "GamePlay.json")
        fs::create_symlink(e.path(), folder.path / "scenes" / e.path().filename());
    std::ifstream in(real / "scenes" / "GamePlay.json");
    json scene = json::parse(in);
    std::function<void(json&)> walk = [&](json& o) {
      if (o.contains("components"))
        for (json& c : o["components"])
          if (c["type"] == "AI_Manager")
            for (const char* pool : {"total_human_pool_spawned", "total_cars_pool_spawned"})
              c[pool] = c[pool].get<int>() * scale;
      if (o.contains("children"))
        for (json& child : o["children"]) walk(child);
    };
    for (json& root : scene["objects"]) walk(root);
    std::ofstream(folder.path / "scenes" / "GamePlay.json") << scene.dump();
  }
};

// Scenes load from BOROUGH_DATA while it is set.
struct DataOverride {
  explicit DataOverride(const std::string& path) { ::setenv("BOROUGH_DATA", path.c_str(), 1); }
  ~DataOverride() { ::unsetenv("BOROUGH_DATA"); }
};

// The city's navigation tiles, built once for every case that starts warm.
const fs::path& WarmCache() {
  static Folder folder("warm");
  static bool built = false;
  if (!built) {
    app::SessionConfig config;
    config.seed = kSeed;
    config.data_dir = folder.path.string();
    config.scene = "GamePlay";
    app::Session session(config, nullptr);
    if (!session.Start()) std::abort();
    app::Autopilot pilot(kSeed);
    session.Frame(pilot.Next(session.world()));  // the first frame builds the tiles
    built = true;
  }
  static const fs::path cache = folder.path / "cache";
  return cache;
}

// The city at the Great preset, its pools made `pools` times as large and its placement limits
// `caps` times as high.
struct City {
  Folder progress{"progress"};
  std::unique_ptr<ScaledData> data;
  std::unique_ptr<DataOverride> override_data;
  std::unique_ptr<app::Session> session;
  app::Autopilot pilot{kSeed};

  City(int pools, int caps) {
    fs::copy(WarmCache(), progress.path / "cache", fs::copy_options::recursive);
    if (pools > 1) {
      data = std::make_unique<ScaledData>(pools);
      override_data = std::make_unique<DataOverride>(data->folder.path.string());
    }
    app::SessionConfig config;
    config.seed = kSeed;
    config.data_dir = progress.path.string();
    config.scene = "GamePlay";
    session = std::make_unique<app::Session>(config, nullptr);
    if (engine::Status s = session->Start(); !s) {
      std::fprintf(stderr, "city: %s\n", s.message.c_str());
      std::abort();
    }
    if (UI_Manager* ui = world().FindObjectOfType<UI_Manager>()) ui->Great_Quality();
    if (AI_Manager* m = AI_Manager::ai_manager_singleton.get()) {
      m->human *= caps;
      m->cars *= caps;
    }
    AI_Manager::busy_cap_scale = caps;
    for (int i = 0; i < kWarmup; ++i) Frame();
  }
  ~City() { AI_Manager::busy_cap_scale = 1; }
  engine::World& world() { return session->world(); }
  void Frame() { session->Frame(pilot.Next(world())); }
};

void Percentiles(benchmark::State& state, std::vector<double> us, const std::string& prefix = "") {
  std::sort(us.begin(), us.end());
  state.counters[prefix + "p50_us"] = us[us.size() / 2];
  state.counters[prefix + "p99_us"] = us[us.size() * 99 / 100];
  state.counters[prefix + "max_us"] = us.back();
}

// The pooled people and traffic cars switched on now.
std::pair<int, int> Live() {
  AI_Manager* m = AI_Manager::ai_manager_singleton.get();
  if (!m) return {0, 0};
  return {AI_Manager::ActiveCount(m->all_ai_characters_spawned),
          AI_Manager::ActiveCount(m->all_cars_spawned)};
}

// The census at the end of the case; `people` and `cars` are the means over its frames.
void People(benchmark::State& state, City& city, double people, double cars) {
  state.counters["people"] = people;
  state.counters["objects"] = static_cast<double>(city.world().objectCount());
  state.counters["cars"] = cars;
  state.counters["people_now"] = Live().first;
  auto& physics = city.world().Service<engine::PhysicsWorld>();
  state.counters["bodies"] = physics.simulatedObjects();
  state.counters["joints"] = physics.simulatedConstraints();
}

// The autopilot's frames of `city`, each timed alone, with their spread and census.
void RunFrames(benchmark::State& state, City& city) {
  std::vector<double> us, cpu;
  us.reserve(kFrames);
  cpu.reserve(kFrames);
  double people = 0, cars = 0;
  for (auto _ : state) {
    const app::InputState input = city.pilot.Next(city.world());
    const double c0 = ThreadCpuMicros();
    const auto t0 = Clock::now();
    city.session->Frame(input);
    const double s = Seconds(t0, Clock::now());
    cpu.push_back(ThreadCpuMicros() - c0);
    state.SetIterationTime(s);
    us.push_back(s * 1e6);
    const auto [p, c] = Live();
    people += p;
    cars += c;
  }
  Percentiles(state, us);
  Percentiles(state, cpu, "cpu_");
  People(state, city, people / static_cast<double>(us.size()),
         cars / static_cast<double>(us.size()));
}

void BM_CityFrame(benchmark::State& state) {
  City city(static_cast<int>(state.range(0)), static_cast<int>(state.range(0)));
  RunFrames(state, city);
}
BENCHMARK(BM_CityFrame)
    ->Name("city_frame")
    ->Arg(1)
    ->Arg(10)
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_CityFrameBaseline(benchmark::State& state) {
  City city(static_cast<int>(state.range(0)), static_cast<int>(state.range(0)));
  auto& physics = city.world().Service<engine::PhysicsWorld>();
  auto& nav = city.world().Service<engine::NavMeshService>();
  physics.timeSimulation = nav.timeCrowd = true;
  std::vector<double> us;
  us.reserve(kFrames);
  for (auto _ : state) {
    const double before = physics.simulationSeconds + nav.crowdSeconds;
    city.Frame();
    const double s = physics.simulationSeconds + nav.crowdSeconds - before;
    state.SetIterationTime(s);
    us.push_back(s * 1e6);
  }
  Percentiles(state, us);
}
BENCHMARK(BM_CityFrameBaseline)
    ->Name("city_frame/baseline")
    ->Arg(1)
    ->Arg(10)
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_CityFrameInactive(benchmark::State& state) {
  City city(static_cast<int>(state.range(0)), 1);
  RunFrames(state, city);
}
BENCHMARK(BM_CityFrameInactive)
    ->Name("city_frame_inactive")
    ->Arg(10)
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void Launch(benchmark::State& state, bool cached) {
  for (auto _ : state) {
    Folder progress("launch");
    if (cached) fs::copy(WarmCache(), progress.path / "cache", fs::copy_options::recursive);
    app::SessionConfig config;
    config.seed = kSeed;
    config.data_dir = progress.path.string();
    config.scene = "GamePlay";
    const auto t0 = Clock::now();
    app::Session session(config, nullptr);
    if (!session.Start()) std::abort();
    app::Autopilot pilot(kSeed);
    session.Frame(pilot.Next(session.world()));
    state.SetIterationTime(Seconds(t0, Clock::now()));
    state.counters["tiles_cached"] =
        session.world().Service<engine::NavMeshService>().stats().cached ? 1 : 0;
  }
}
BENCHMARK_CAPTURE(Launch, cached, true)
    ->Name("city_launch_cached")
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Launch, uncached, false)
    ->Name("city_launch_uncached")
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetEcho(true, engine::LogLevel::Error);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
