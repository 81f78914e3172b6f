#pragma once
// Commits the progress store's frames from a thread of its own, in the order they were handed
// over, so that the frame never waits for the disk. Frames waiting together are committed in one
// transaction, so each frame's writes still land together. A failed commit keeps its writes
// (newer writes of the same keys win) and is tried again after a pause.
//
// The frame thread neither wakes the writer nor waits for its lock: waking a thread on a busy
// machine hands it the core and the frame loses it for milliseconds, so the writer looks for work
// every kPollPeriod, and a frame that finds the lock taken keeps its writes for the next frame.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/status.h"

namespace platform {

using engine::Status;
using engine::StatusCode;

enum class ValueType : int { Int = 0, Float = 1, String = 2 };

struct StoreValue {
  ValueType type = ValueType::Int;
  int32_t i = 0;
  float f = 0.0f;
  std::string s;
};

class StoreWriter {
 public:
  // Key to its new value, or to nothing for a deletion.
  using Writes = std::map<std::string, std::optional<StoreValue>, std::less<>>;
  // Commits the writes in one transaction; runs on the writer thread.
  using Commit = std::function<Status(const Writes&)>;
  static constexpr std::chrono::milliseconds kRetryPause{100};
  static constexpr std::chrono::milliseconds kPollPeriod{4};

  explicit StoreWriter(Commit commit);
  ~StoreWriter();  // Stop()
  StoreWriter(const StoreWriter&) = delete;
  StoreWriter& operator=(const StoreWriter&) = delete;

  // Hands one frame's writes over; never waits for the disk or the writer. Call from one thread
  // (as Wait and Stop).
  void Hand(Writes frame);
  // Waits until every frame handed over is committed, or a commit failed; that commit's status.
  Status Wait();
  // The latest commit's status (Ok before the first).
  Status last() const;
  // Tries once more to commit what is left, then ends the thread. The writes still uncommitted
  // then (lost with the process) are counted in `left`.
  Status Stop(size_t* left = nullptr);

 private:
  void Loop();

  Commit commit_;
  mutable std::mutex mu_;
  std::condition_variable wake_, idle_;
  void TakeHeld();  // with mu_ held

  Writes held_;     // the calling thread's frames not yet handed over (the lock was taken)
  Writes pending_;  // handed over and not yet taken, or kept from a failed commit
  std::atomic<bool> failing_{false};
  bool busy_ = false;
  bool failed_ = false;
  bool stop_ = false;
  Status last_;
  std::thread thread_;
};

}  // namespace platform
