/*
 * Passes key writes from one calling thread to a writer thread through two buffers: held_, which
 * belongs to the caller, and pending_, which mu_ guards. Merging keeps the newest value of a key.
 * Loop takes the whole of pending_ as one batch, commits it with the lock released, and puts the
 * batch back if the commit failed.
 */
#include "platform/store_writer.h"

#include <utility>

namespace platform {

StoreWriter::StoreWriter(Commit commit) : commit_(std::move(commit)) {
  thread_ = std::thread([this] { Loop(); });
}

StoreWriter::~StoreWriter() {
  Stop();
}

void StoreWriter::Hand(Writes frame) {
  // An empty frame still goes on while held_ has writes, as this call may be the one that gets the
  // lock.
  if (frame.empty() && held_.empty()) return;
  if (held_.empty())
    held_ = std::move(frame);
  else
    for (auto& [key, value] : frame) held_.insert_or_assign(key, std::move(value));
  std::unique_lock lock(mu_, std::try_to_lock);
  if (lock.owns_lock()) TakeHeld();
}

void StoreWriter::TakeHeld() {
  if (held_.empty()) return;
  if (pending_.empty())
    pending_ = std::move(held_);
  else
    for (auto& [key, value] : held_) pending_.insert_or_assign(key, std::move(value));
  held_.clear();
}

Status StoreWriter::Wait() {
  std::unique_lock lock(mu_);
  TakeHeld();
  wake_.notify_one();
  idle_.wait(lock, [this] { return !busy_ && (pending_.empty() || failed_ || stop_); });
  return last_;
}

Status StoreWriter::last() const {
  if (!failing_.load(std::memory_order_acquire)) return Status::Ok();
  std::lock_guard lock(mu_);
  return last_;
}

Status StoreWriter::Stop(size_t* left) {
  if (thread_.joinable()) {
    {
      std::lock_guard lock(mu_);
      TakeHeld();
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  std::lock_guard lock(mu_);
  if (left) *left = pending_.size();
  return last_;
}

void StoreWriter::Loop() {
  std::unique_lock lock(mu_);
  for (;;) {
    if (!stop_) wake_.wait_for(lock, failed_ ? kRetryPause : kPollPeriod);
    if (pending_.empty()) {
      if (stop_) return;
      continue;
    }
    Writes work = std::move(pending_);
    // A moved-from map has unspecified content, so it is emptied before frames merge into it
    // again.
    pending_.clear();
    busy_ = true;
    lock.unlock();
    Status s = commit_(work);
    lock.lock();
    busy_ = false;
    last_ = s;
    failed_ = !s.ok();
    failing_.store(failed_, std::memory_order_release);
    // Writes handed over during the commit are newer than the failed ones.
    if (failed_)
      for (auto& [key, value] : work) pending_.try_emplace(key, std::move(value));
    idle_.notify_all();
    // While stopping, a failure ends the thread; a success loops once more and leaves through the
    // empty check.
    if (stop_ && failed_) return;
  }
}

}  // namespace platform
