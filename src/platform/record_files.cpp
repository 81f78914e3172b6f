/*
 * Keeps newly written records in memory while a writer thread puts each into its own file in one
 * folder. Write encodes the record, stores it in pending_ and queues its name; WriterLoop replaces
 * the file and then drops the entry. Read looks in pending_ before the disk, so a caller sees its
 * own write at once. A failed write stays in pending_ until a later Write or Flush queues it
 * again, and its message waits for Poll to log it. mu_ guards what the threads share, but folder_
 * is read without it and so changes only while no writer runs.
 */
#include "platform/record_files.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/log.h"
#include "platform/durable_file.h"

namespace platform {

namespace {

// Unsafe names come from outside; the log shows their bytes without letting them format it.
std::string Printable(std::string_view s) {
  std::string out;
  // The unsigned type matters: as signed char, bytes from 0x80 up would be negative and be escaped
  // as control characters. A newline comes out as \x0a.
  for (unsigned char c : s.substr(0, 120)) {
    if (c < 0x20 || c == 0x7f) {
      out += fmt::format("\\x{:02x}", c);
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  if (s.size() > 120) out += "...";
  return out;
}

// A temporary file of a record write: "NAME.dat.XXXXXX.tmp" (or "NAME.dat.tmp" from older builds).
bool IsTemporaryName(const std::string& fname) {
  // Record files end in ".dat", so even a record named "x.dat.tmp", stored as "x.dat.tmp.dat", is
  // not taken for a leftover.
  return fname.ends_with(".tmp") && fname.find(".dat.") != std::string::npos;
}

}  // namespace

RecordFiles::~RecordFiles() {
  // The writer empties its queue before it ends, so Poll comes second to log failures from those
  // last writes.
  StopWriter();
  Poll();
}

void RecordFiles::StopWriter() {
  if (!writer_.joinable()) return;
  {
    // Setting stop_ under the lock keeps the writer from missing the wake between testing its
    // condition and going to sleep.
    std::lock_guard lock(mu_);
    stop_ = true;
  }
  wake_.notify_all();
  writer_.join();
}

Status RecordFiles::Open(const std::string& folder) {
  // Joining first lets queued records go to the old folder before folder_ changes under the
  // writer.
  StopWriter();
  folder_.clear();
  pending_.clear();
  queue_.clear();
  Status s = EnsureFolder(folder);
  if (!s.ok()) {
    engine::Log::Errorf("Record files: {}", s.message);
    return s;
  }
  // A temporary file left behind is a write cut short by a crash: the record it was replacing
  // is still whole, and the leftover goes, said once so the crash shows afterwards.
  std::error_code ec;
  int stale = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string fname = entry.path().filename().string();
    if (IsTemporaryName(fname)) {
      std::error_code rm;
      if (std::filesystem::remove(entry.path(), rm)) ++stale;
    }
  }
  if (stale > 0)
    engine::Log::Infof("Record files: deleted {} unfinished .dat.tmp file{} in {}", stale,
                       stale == 1 ? "" : "s", folder);
  // Both are set before the thread starts: the writer uses folder_ without the lock, and a stop_
  // left true by StopWriter would end it as soon as the queue was empty.
  folder_ = folder;
  stop_ = false;
  writer_ = std::thread([this] { WriterLoop(); });
  return Status::Ok();
}

bool RecordFiles::IsSafeName(std::string_view name) {
  if (name.empty() || name.size() > 200 || name == ".") return false;
  // Refuses two dots in a row anywhere, so "a..b" fails while "a.b" passes.
  if (name.find("..") != std::string_view::npos) return false;
  for (unsigned char c : name) {
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
  }
  return true;
}

std::optional<std::string> RecordFiles::PathFor(std::string_view name) const {
  if (!IsSafeName(name)) return std::nullopt;
  return folder_ + "/" + std::string(name) + ".dat";
}

Status RecordFiles::Write(std::string_view name, const Record& record) {
  if (!IsSafeName(name)) {
    engine::Log::Errorf("Record files: refused unsafe name \"{}\"", Printable(name));
    return Status::Make(StatusCode::Refused, "unsafe record name");
  }
  if (!isOpen()) {
    engine::Log::Errorf("Record files: not open, record \"{}\" not written", name);
    return Status::Make(StatusCode::Failed, "record files not open");
  }
  // Encoding happens before the lock is taken, so a large record does not hold up the writer.
  std::string bytes = EncodeRecord(record);
  {
    std::lock_guard lock(mu_);
    auto it = pending_.find(name);
    if (it == pending_.end()) it = pending_.emplace(std::string(name), Pending{}).first;
    // Read serves the record and the writer takes the bytes, so both change under one lock. The
    // new generation tells the writer that any copy it already took is out of date.
    it->second.record = record;
    it->second.bytes = std::move(bytes);
    it->second.generation = next_generation_++;
    it->second.failed = false;
    Enqueue(it->first);
    // A new write also gives earlier failures another try. The writer does not requeue them
    // itself, so a full disk does not make it spin.
    for (auto& [n, p] : pending_) {
      if (p.failed) {
        p.failed = false;
        Enqueue(n);
      }
    }
  }
  wake_.notify_one();
  return Status::Ok();
}

// Call with mu_ held. Writes of A, B, A before the writer wakes queue only A, B, and A is written
// once with its second content.
void RecordFiles::Enqueue(const std::string& name) {
  // One queued entry per name: the writer always takes the newest bytes.
  if (std::find(queue_.begin(), queue_.end(), name) == queue_.end()) queue_.push_back(name);
}

std::optional<Record> RecordFiles::Read(std::string_view name) const {
  auto path = PathFor(name);
  if (!path) {
    engine::Log::Errorf("Record files: refused unsafe name \"{}\"", Printable(name));
    return std::nullopt;
  }
  if (!isOpen()) return std::nullopt;
  {
    std::lock_guard lock(mu_);
    // An entry is erased only after its file is replaced, so a write that has just left pending_
    // is already found on disk.
    auto it = pending_.find(name);
    if (it != pending_.end()) return it->second.record;
  }
  std::string bytes, error;
  switch (ReadWholeFile(*path, kMaxFileBytes, bytes, error)) {
    case ReadOutcome::Missing:
      return std::nullopt;
    case ReadOutcome::Ok:
      break;
    case ReadOutcome::TooLarge:
    case ReadOutcome::Failed:
      engine::Log::Warningf("Record file {} unreadable ({}); treated as missing", *path, error);
      return std::nullopt;
  }
  auto rec = DecodeRecord(bytes, error);
  if (!rec)
    engine::Log::Warningf("Record file {} unreadable ({}); treated as missing", *path, error);
  return rec;
}

void RecordFiles::WriterLoop() {
  std::unique_lock lock(mu_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
    if (queue_.empty()) break;  // stopping, and everything is written
    std::string name = std::move(queue_.front());
    queue_.pop_front();
    auto it = pending_.find(name);
    if (it == pending_.end()) continue;
    // Copied because a Write may replace the entry while the lock is released for the slow file
    // work.
    const std::string bytes = it->second.bytes;
    const uint64_t generation = it->second.generation;
    // The name has already left the queue, so busy_ is what tells Flush that a write is still
    // running.
    busy_ = true;
    lock.unlock();
    Status s = ReplaceFileDurably(folder_ + "/" + name + ".dat", bytes);
    lock.lock();
    busy_ = false;
    // Looks the entry up again, since it may have changed meanwhile. If generation 7 was written
    // while Write stored 8, the result for 7 is ignored and the entry stays; Write has queued the
    // name again, so 8 follows.
    it = pending_.find(name);
    if (it != pending_.end() && it->second.generation == generation) {
      if (s.ok()) {
        pending_.erase(it);
      } else {
        it->second.failed = true;
        failures_.push_back(s.message);
      }
    }
    if (queue_.empty()) idle_.notify_all();
  }
  idle_.notify_all();
}

void RecordFiles::Poll() {
  std::vector<std::string> failures;
  {
    std::lock_guard lock(mu_);
    // Swapping the messages out lets the logging run without the lock.
    failures.swap(failures_);
  }
  for (const auto& f : failures)
    engine::Log::Errorf("Record files: write failed, kept in memory: {}", f);
}

void RecordFiles::Flush() {
  {
    std::unique_lock lock(mu_);
    // Each failed record gets one more try. If that fails too it is not queued again, so the wait
    // below still ends and the record stays pending.
    for (auto& [n, p] : pending_) {
      if (p.failed) {
        p.failed = false;
        Enqueue(n);
      }
    }
    wake_.notify_one();
    // Without a writer nothing would empty the queue and the wait would never return.
    if (writer_.joinable()) idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
  }
  Poll();
}

// Counts records queued, being written or failed, so a value above 0 after Flush can mean a write
// that did not succeed.
size_t RecordFiles::PendingCount() const {
  std::lock_guard lock(mu_);
  return pending_.size();
}

}  // namespace platform
