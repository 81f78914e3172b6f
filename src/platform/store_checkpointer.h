#pragma once
// Moves the progress store's write-ahead log into the database from a connection and thread of
// its own, so the frame's commit never pays for a checkpoint or its disk flushes.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/status.h"

struct sqlite3;

namespace platform {

using engine::Status;
using engine::StatusCode;

class StoreCheckpointer {
 public:
  // A checkpoint starts once the log holds `threshold_pages` pages, or after `idle_seconds`
  // with anything in it.
  explicit StoreCheckpointer(int threshold_pages = 256, double idle_seconds = 1.0)
      : threshold_pages_(threshold_pages), idle_seconds_(idle_seconds) {}
  ~StoreCheckpointer() { Stop(); }
  StoreCheckpointer(const StoreCheckpointer&) = delete;
  StoreCheckpointer& operator=(const StoreCheckpointer&) = delete;

  Status Start(const std::string& db_path);
  void Stop();

  // Called by the committing thread with the log's size after each commit; never blocks.
  void Notify(int wal_pages);

  uint64_t completed() const { return completed_.load(std::memory_order_relaxed); }

 private:
  void Loop();

  const int threshold_pages_;
  const double idle_seconds_;
  sqlite3* db_ = nullptr;
  std::thread thread_;
  std::mutex mu_;
  std::condition_variable cv_;
  bool stop_ = false;
  std::atomic<int> wal_pages_{0};
  std::atomic<bool> requested_{false};
  std::atomic<uint64_t> completed_{0};
};

}  // namespace platform
