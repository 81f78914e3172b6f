#pragma once
// The progress store: typed values (32-bit int, 32-bit float, string) under case-sensitive keys.
//
// Reads come from memory. Writes change memory at once; EndFrame, which the frame loop calls at
// the end of every frame, hands the frame's writes to a writer thread that commits them together,
// in one transaction, in frame order: the frame never waits for the disk. Once committed a write
// is in the store's log and survives a kill of the process, so a kill loses at most the frames
// not yet committed (the last moment's). WaitForCommits waits for them; Save and Close also
// flush the log to disk, which survives a power cut too. The log is checkpointed by a background
// thread.
//
// A store that cannot be opened or fails its integrity check is renamed to
// "<file>.corrupt-<millis>" (kept, never deleted) and a fresh one is started. A store that
// cannot be started at all keeps working in memory for the run and logs why.
//
// One store per file per process; its calls are for the main thread.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/status.h"
#include "platform/store_writer.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

using engine::Status;
using engine::StatusCode;

class StoreCheckpointer;

class ProgressStore {
 public:
  static constexpr const char* kFileName = "progress.sqlite";

  ProgressStore();
  ~ProgressStore();  // commits what is pending, then closes
  ProgressStore(const ProgressStore&) = delete;
  ProgressStore& operator=(const ProgressStore&) = delete;

  // Opens "<folder>/progress.sqlite", creating the folder and the store when missing.
  // Ok, Recovered (the old file was moved aside), Busy (already open in this process) or Failed.
  Status Open(const std::string& folder);
  void Close();
  bool isOpen() const { return db_ != nullptr; }
  const std::string& path() const { return path_; }
  // Where an unreadable store was moved by the last Open, or empty.
  const std::string& movedAsideTo() const { return moved_aside_to_; }

  // A key that is absent, or holds another type, reads as the default (0, 0.0, "").
  int32_t GetInt(std::string_view key, int32_t def = 0) const {
    const Value* v = Find(key);
    return v && v->type == ValueType::Int ? v->i : def;
  }
  float GetFloat(std::string_view key, float def = 0.0f) const {
    const Value* v = Find(key);
    return v && v->type == ValueType::Float ? v->f : def;
  }
  std::string GetString(std::string_view key, std::string_view def = {}) const {
    const Value* v = Find(key);
    return v && v->type == ValueType::String ? v->s : std::string(def);
  }
  bool HasKey(std::string_view key) const { return Find(key) != nullptr; }
  std::optional<ValueType> TypeOf(std::string_view key) const {
    const Value* v = Find(key);
    return v ? std::optional<ValueType>(v->type) : std::nullopt;
  }
  size_t size() const { return cache_.size(); }
  // Every key, sorted (so that a copy of the store comes out the same each time).
  std::vector<std::string> Keys() const;

  void SetInt(std::string_view key, int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);

  // Hands this frame's writes (and any an earlier frame kept back) to the writer thread, which
  // commits them in one transaction; a failed commit keeps them and is tried again. Call every
  // frame. Returns (and logs once) the failure of a commit
  // still being retried, or Failed when the store is not open.
  Status EndFrame();
  // Waits until every frame handed over is committed, or a commit failed; its status.
  Status WaitForCommits();
  // EndFrame, WaitForCommits, then flushes the log and the database to disk (waits on the disk).
  Status Save();
  size_t PendingWrites() const { return dirty_.size(); }

  // SQLite's own integrity check of the open file.
  Status CheckIntegrity();
  // Checkpoints the background thread has completed since Open.
  uint64_t checkpointsCompleted() const;

 private:
  using Value = StoreValue;
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Map = std::unordered_map<std::string, Value, Hash, std::equal_to<>>;
  using KeySet = std::unordered_set<std::string, Hash, std::equal_to<>>;

  const Value* Find(std::string_view key) const {
    auto it = cache_.find(key);
    return it == cache_.end() ? nullptr : &it->second;
  }
  Value& Slot(std::string_view key);
  void MarkDirty(std::string_view key);
  Status OpenFile();  // open, check, load; closes again on failure
  Status MoveAside();
  void CloseDb();
  Status Exec(const char* sql);
  // The writer thread's commit of frames' writes.
  Status CommitWrites(const StoreWriter::Writes& writes);
  // Logs a failing commit once and its recovery; the latest commit's status.
  Status Report(Status latest);
  static int OnWalCommit(void* self, sqlite3* db, const char* name, int pages);

  std::string folder_;
  std::string path_;
  std::string moved_aside_to_;
  bool registered_ = false;
  Map cache_;
  KeySet dirty_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  std::unique_ptr<StoreCheckpointer> checkpointer_;
  std::unique_ptr<StoreWriter> writer_;
  std::mutex db_mu_;  // the connection: the writer's commits, the main thread's integrity check
  bool commit_failing_ = false;  // logs a failing commit once, not every frame
};

}  // namespace platform
