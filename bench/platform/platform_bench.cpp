// Progress store and record files against bare SQLite, measured in the same run.
//   cached reads; one frame's writes against one bare transaction with the same upserts;
//   the worst frame over 10,000 frames of writes against bare autocommit upserts.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "platform/progress_store.h"
#include "platform/record_files.h"

namespace {

struct Folder {
  std::string path;
  explicit Folder(const char* tag) {
    path = (std::filesystem::temp_directory_path() /
            ("borough-bench-" + std::to_string(::getpid()) + "-" + tag))
               .string();
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~Folder() { std::filesystem::remove_all(path); }
};

std::vector<std::string> Keys(int n) {
  std::vector<std::string> keys;
  for (int i = 0; i < n; ++i) keys.push_back("key_" + std::to_string(i));
  return keys;
}

// The bare baseline: the same table, the same pragmas, SQLite's own checkpointing.
struct BareDb {
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  explicit BareDb(const std::string& folder) {
    sqlite3_open((folder + "/bare.sqlite").c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                 "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, "
                 "type INTEGER NOT NULL, value) WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(
        db,
        "INSERT INTO prefs(key, type, value) VALUES(?1, 0, ?2) "
        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
        -1, &upsert, nullptr);
  }
  ~BareDb() {
    sqlite3_finalize(upsert);
    sqlite3_close(db);
  }
  void Upsert(const std::string& key, int value) {
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert, 2, value);
    sqlite3_step(upsert);
    sqlite3_reset(upsert);
  }
};

void Quiet() {
  engine::Log::Reset();
  engine::Log::SetEcho(true, engine::LogLevel::Error);
}

void BM_StoreCachedGetInt(benchmark::State& state) {
  Quiet();
  Folder dir("get");
  platform::ProgressStore store;
  store.Open(dir.path);
  for (const auto& k : Keys(200)) store.SetInt(k, 1);
  store.SetInt("score", 42);
  store.EndFrame();
  for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("score"));
}
BENCHMARK(BM_StoreCachedGetInt)->Name("store_cached_read");

void BM_StoreCachedGetFloatDefault(benchmark::State& state) {
  Quiet();
  Folder dir("getf");
  platform::ProgressStore store;
  store.Open(dir.path);
  for (const auto& k : Keys(200)) store.SetInt(k, 1);
  store.EndFrame();
  for (auto _ : state) benchmark::DoNotOptimize(store.GetFloat("music_Key", 1.0f));
}
BENCHMARK(BM_StoreCachedGetFloatDefault)->Name("store_cached_read_default");

void BM_StoreFrameCommit(benchmark::State& state) {
  Quiet();
  Folder dir("frame");
  platform::ProgressStore store;
  store.Open(dir.path);
  const auto keys = Keys(static_cast<int>(state.range(0)));
  int v = 0;
  for (auto _ : state) {
    for (const auto& k : keys) store.SetInt(k, ++v);
    store.EndFrame();
  }
}
BENCHMARK(BM_StoreFrameCommit)->Name("store_frame_commit")->Arg(1)->Arg(4)->Arg(16);

void BM_BareSqliteTransaction(benchmark::State& state) {
  Folder dir("bare");
  BareDb bare(dir.path);
  const auto keys = Keys(static_cast<int>(state.range(0)));
  int v = 0;
  for (auto _ : state) {
    sqlite3_exec(bare.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (const auto& k : keys) bare.Upsert(k, ++v);
    sqlite3_exec(bare.db, "COMMIT", nullptr, nullptr, nullptr);
  }
}
BENCHMARK(BM_BareSqliteTransaction)->Name("store_frame_commit/baseline")->Arg(1)->Arg(4)->Arg(16);

// The case's time is its worst frame (manual time); the percentiles go into counters.
void Report(benchmark::State& state, std::vector<double>& us) {
  std::sort(us.begin(), us.end());
  state.SetIterationTime(us.back() / 1e6);
  state.counters["p50_us"] = us[us.size() / 2];
  state.counters["p99_us"] = us[us.size() * 99 / 100];
  state.counters["p999_us"] = us[us.size() * 999 / 1000];
  state.counters["max_us"] = us.back();
}

using Clock = std::chrono::steady_clock;
double Micros(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::micro>(b - a).count();
}

// CPU time of the calling thread: a frame whose wall time is far above it waited (for the disk,
// a lock, or a core on a loaded machine).
double ThreadCpuMicros() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

// A game commits once a frame, after the frame's other work; the frames here last 1 ms, so the
// background checkpoints keep up as they do in play (commits back to back would let the log
// grow without bound, which no frame loop does).
constexpr auto kFramePeriod = std::chrono::milliseconds(1);

// What the frame thread waits for over 10,000 frames: 6 values a frame and a record file
// every 30 frames, with checkpoints and file flushes left to the background threads.
void BM_StoreWorstFrame(benchmark::State& state) {
  Quiet();
  for (auto _ : state) {
    Folder dir("worst");
    platform::ProgressStore store;
    platform::RecordFiles files;
    store.Open(dir.path);
    files.Open(dir.path);
    const auto keys = Keys(5);
    std::vector<double> us;
    us.reserve(10000);
    double worst = 0, worst_cpu = 0;
    for (int frame = 0; frame < 10000; ++frame) {
      const auto t0 = Clock::now();
      const double c0 = ThreadCpuMicros();
      for (const auto& k : keys) store.SetInt(k, frame);
      store.SetString("text", std::string(100, static_cast<char>('a' + frame % 26)));
      if (frame % 30 == 0) {
        platform::Record r;
        r.Add("gun_prize_data", frame).Add("equipped_or_not", true);
        files.Write("gun" + std::to_string(frame % 7), r);
      }
      files.Poll();
      store.EndFrame();
      const double wall = Micros(t0, Clock::now());
      us.push_back(wall);
      if (wall > worst) worst = wall, worst_cpu = ThreadCpuMicros() - c0;
      std::this_thread::sleep_until(t0 + kFramePeriod);
    }
    files.Flush();
    state.counters["checkpoints"] = static_cast<double>(store.checkpointsCompleted());
    state.counters["worst_cpu_us"] = worst_cpu;
    Report(state, us);
  }
}
BENCHMARK(BM_StoreWorstFrame)
    ->Name("store_worst_frame")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The baseline the issue names: one autocommit upsert per frame, SQLite checkpointing inline.
void BM_BareAutocommitWorstFrame(benchmark::State& state) {
  for (auto _ : state) {
    Folder dir("bareworst");
    BareDb bare(dir.path);
    std::vector<double> us;
    us.reserve(10000);
    for (int frame = 0; frame < 10000; ++frame) {
      const auto t0 = Clock::now();
      bare.Upsert("score", frame);
      us.push_back(Micros(t0, Clock::now()));
      std::this_thread::sleep_until(t0 + kFramePeriod);
    }
    Report(state, us);
  }
}
BENCHMARK(BM_BareAutocommitWorstFrame)
    ->Name("store_worst_frame/baseline")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
