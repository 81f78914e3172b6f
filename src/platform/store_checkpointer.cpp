#include "platform/store_checkpointer.h"

#include <sqlite3.h>

#include <chrono>

namespace platform {

Status StoreCheckpointer::Start(const std::string& db_path) {
  Stop();
  int rc =
      sqlite3_open_v2(db_path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    std::string msg = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    sqlite3_close(db_);
    db_ = nullptr;
    return Status::Make(StatusCode::Failed, "checkpoint connection: " + msg);
  }
  // Checkpoints flush the log before and the database after, at this connection's setting.
  sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  stop_ = false;
  thread_ = std::thread([this] { Loop(); });
  return Status::Ok();
}

void StoreCheckpointer::Stop() {
  if (thread_.joinable()) {
    {
      std::lock_guard lock(mu_);
      stop_ = true;
    }
    cv_.notify_all();
    thread_.join();
  }
  if (db_) {
    sqlite3_close(db_);
    db_ = nullptr;
  }
}

void StoreCheckpointer::Notify(int wal_pages) {
  wal_pages_.store(wal_pages, std::memory_order_relaxed);
  // No lock here: a missed wake-up costs at most one polling interval of the loop.
  if (wal_pages >= threshold_pages_ && !requested_.exchange(true)) cv_.notify_one();
}

void StoreCheckpointer::Loop() {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  std::unique_lock lock(mu_);
  while (!stop_) {
    cv_.wait_for(lock, std::chrono::milliseconds(50),
                 [this] { return stop_ || requested_.load(); });
    if (stop_) break;
    const bool idle_due =
        wal_pages_.load() > 0 &&
        std::chrono::duration<double>(Clock::now() - last).count() >= idle_seconds_;
    if (!requested_.load() && !idle_due) continue;
    lock.unlock();
    int log_frames = 0, done_frames = 0;
    // Passive: it never takes the writer's lock, so the frame's commits carry on meanwhile.
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &log_frames,
                                       &done_frames);
    lock.lock();
    requested_.store(false);
    last = Clock::now();
    if (rc == SQLITE_OK && done_frames == log_frames) {
      wal_pages_.store(0);
      completed_.fetch_add(1, std::memory_order_relaxed);
    }
  }
}

}  // namespace platform
