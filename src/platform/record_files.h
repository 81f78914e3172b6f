#pragma once
// The object serializer: one record per file "<data folder>/<name>.dat".
//
// Write makes the new record visible to Read at once and hands the file work (temporary file,
// flush, rename, flush of the folder) to a writer thread, so the frame never waits on a disk
// flush. A kill before the writer finishes leaves the previous file whole. A missing, truncated
// or corrupt file reads as missing, so its owner recreates it. All calls are for the main thread.
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/status.h"
#include "platform/record.h"

namespace platform {

using engine::Status;
using engine::StatusCode;

class RecordFiles {
 public:
  // Files larger than this are not records of ours and read as missing.
  static constexpr size_t kMaxFileBytes = 16u << 20;

  RecordFiles() = default;
  ~RecordFiles();  // finishes every queued write
  RecordFiles(const RecordFiles&) = delete;
  RecordFiles& operator=(const RecordFiles&) = delete;

  // Creates the folder when missing and removes temporary files a kill left behind.
  Status Open(const std::string& folder);
  bool isOpen() const { return !folder_.empty(); }
  const std::string& folder() const { return folder_; }

  // A name stays inside the data folder: not empty, at most 200 bytes, no path separators,
  // no "..", no control characters.
  static bool IsSafeName(std::string_view name);
  // "<folder>/<name>.dat", or empty for an unsafe name.
  std::optional<std::string> PathFor(std::string_view name) const;

  // Refuses (and logs) an unsafe name; otherwise the record replaces the file's whole content.
  Status Write(std::string_view name, const Record& record);
  std::optional<Record> Read(std::string_view name) const;
  // True when Read would return a record.
  bool Exists(std::string_view name) const { return Read(name).has_value(); }

  // Logs what the writer thread reported (failed writes stay pending and are retried by the
  // next Write or Flush). Call once a frame.
  void Poll();
  // Waits until every queued write is on disk (shutdown, tests, an explicit save).
  void Flush();
  size_t PendingCount() const;

 private:
  struct Pending {
    Record record;
    std::string bytes;
    uint64_t generation = 0;
    bool failed = false;
  };
  void WriterLoop();
  void Enqueue(const std::string& name);  // with mu_ held
  void StopWriter();

  std::string folder_;
  mutable std::mutex mu_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::map<std::string, Pending, std::less<>> pending_;
  std::deque<std::string> queue_;
  std::vector<std::string> failures_;
  uint64_t next_generation_ = 1;
  bool busy_ = false;
  bool stop_ = false;
  std::thread writer_;
};

}  // namespace platform
