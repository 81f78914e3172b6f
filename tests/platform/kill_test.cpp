// A writer process is killed at random moments; whatever it left must open cleanly, hold only
// values that were written, hold every frame it had finished, and hold records whole or not at all.
// The suite kills it 200 times; BOROUGH_KILL_ROUNDS asks for more (scripts/kill.sh: 1,000).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <thread>

#include "engine/core/log.h"
#include "platform/progress_store.h"
#include "platform/record_files.h"
#include "temp_folder.h"

using platform::ProgressStore;
using platform::Record;
using platform::RecordFiles;
using platform::StatusCode;

namespace {

constexpr int kKeys = 6;
constexpr int kRecords = 3;

std::string StringFor(int frame, int key) {
  // Its length changes with the frame, so a torn value could not pass for a whole one.
  return "frame:" + std::to_string(frame) + ":" + std::to_string(key) + ":" +
         std::string(static_cast<size_t>(frame % 300), static_cast<char>('a' + key));
}

Record RecordFor(int frame, int index) {
  Record r;
  r.Add("frame", frame).Add("index", index).Add("text", StringFor(frame, index));
  r.Add("numbers", std::vector<int32_t>(static_cast<size_t>(frame % 100), frame));
  return r;
}

// Writes one frame after another and reports each finished frame through the pipe.
[[noreturn]] void WriterChild(const std::string& folder, int report_fd) {
  ProgressStore store;
  RecordFiles files;
  if (!store.Open(folder).ok() || !files.Open(folder).ok()) _exit(2);
  for (int frame = store.GetInt("k0", -1) + 1;; ++frame) {
    for (int k = 0; k < kKeys; ++k) {
      store.SetInt("k" + std::to_string(k), frame);
      store.SetFloat("f" + std::to_string(k), static_cast<float>(frame) + 0.5f);
      store.SetString("s" + std::to_string(k), StringFor(frame, k));
    }
    if (frame % 2 == 0)
      store.DeleteKey("toggle");
    else
      store.SetInt("toggle", frame);
    files.Write("rec" + std::to_string(frame % kRecords), RecordFor(frame, frame % kRecords));
    // A frame counts as finished once committed: the frame loop itself never waits for that.
    if (!store.EndFrame().ok() || !store.WaitForCommits().ok()) _exit(3);
    if (::write(report_fd, &frame, sizeof frame) != sizeof frame) _exit(4);
  }
}

TEST(KillTest, StoreAndRecordsSurviveSigkillAtRandomMoments) {
  engine::Log::Reset();
  engine::Log::SetEcho(false);
  engine::Log::SetCapture(true);
  platform_test::TempFolder dir;
  std::mt19937 rng(20260101);
  int last_seen = -1;
  int record_frame[kRecords] = {-1, -1, -1};
  const auto start = std::chrono::steady_clock::now();

  const char* asked = std::getenv("BOROUGH_KILL_ROUNDS");
  const int rounds = asked && std::atoi(asked) > 0 ? std::atoi(asked) : 200;
  for (int round = 0; round < rounds; ++round) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(fds[0]);
      WriterChild(dir.path(), fds[1]);
    }
    ::close(fds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(1000 + rng() % 30000));
    ::kill(pid, SIGKILL);
    int wstatus = 0;
    ASSERT_EQ(::waitpid(pid, &wstatus, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(wstatus)) << "writer stopped by itself, status " << wstatus;
    int reported = last_seen, frame = 0;
    while (::read(fds[0], &frame, sizeof frame) == sizeof frame) reported = frame;
    ::close(fds[0]);

    SCOPED_TRACE("round " + std::to_string(round));
    {
      ProgressStore store;
      ASSERT_EQ(store.Open(dir.path()).code, StatusCode::Ok);
      ASSERT_TRUE(store.CheckIntegrity().ok());
      const int got = store.GetInt("k0", -1);
      // Every finished frame is there, and at most the one the kill interrupted after its commit.
      ASSERT_GE(got, reported);
      ASSERT_LE(got, reported + 1);
      for (int k = 0; k < kKeys; ++k) {
        if (got < 0) break;
        const std::string n = std::to_string(k);
        ASSERT_EQ(store.GetInt("k" + n), got) << "a frame's writes commit together";
        ASSERT_EQ(store.GetFloat("f" + n), static_cast<float>(got) + 0.5f);
        ASSERT_EQ(store.GetString("s" + n), StringFor(got, k));
      }
      if (got >= 0) {
        ASSERT_EQ(store.HasKey("toggle"), got % 2 == 1);
      }
      last_seen = got;
    }
    RecordFiles files;
    ASSERT_TRUE(files.Open(dir.path()).ok());
    for (int i = 0; i < kRecords; ++i) {
      auto rec = files.Read("rec" + std::to_string(i));
      if (!rec) {
        ASSERT_EQ(record_frame[i], -1) << "a record once on disk never vanishes";
        continue;
      }
      const int f = rec->GetInt("frame").value_or(-1);
      ASSERT_EQ(*rec, RecordFor(f, i));
      ASSERT_GE(f, record_frame[i]) << "a record is only ever replaced by a newer one";
      record_frame[i] = f;
    }
  }
  EXPECT_FALSE(engine::Log::CapturedContains("moved aside"));
  EXPECT_FALSE(engine::Log::CapturedContains("treated as missing"));
  EXPECT_GT(last_seen, 200) << "the writer hardly ran; the test proved little";
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  RecordProperty("seconds", std::to_string(seconds));
  std::printf("%d kills in %.1f s; the writer reached frame %d\n", rounds, seconds, last_seen);
  engine::Log::Reset();
}

}  // namespace
