/*
 * Keeps progress values in memory and persists them to an SQLite database in WAL mode. Setters
 * change cache_ and note the key in dirty_; EndFrame turns the dirty keys into one batch for the
 * StoreWriter, whose callback CommitWrites writes it as a single transaction. Open has to succeed
 * before anything is persisted: without it the setters still work on cache_, but EndFrame drops
 * the dirty keys and reports a failure. Once the store is open, db_mu_ guards the connection in
 * CommitWrites and CheckIntegrity, and Close stops the writer before it frees the connection.
 */
#include "platform/progress_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <set>

#include "engine/core/log.h"
#include "platform/durable_file.h"
#include "platform/store_checkpointer.h"

namespace platform {

namespace {

// Two connections writing one file from one process would each believe their cache.
std::mutex& OpenPathsMutex() {
  static std::mutex m;
  return m;
}
// Canonical paths of the stores open in this process; touched only with OpenPathsMutex held.
std::set<std::string>& OpenPaths() {
  static std::set<std::string> paths;
  return paths;
}

// weakly_canonical accepts a path whose last parts do not exist yet, as on a first run. Two
// spellings of one file, such as data/x and data/../data/x, give the same entry.
std::string CanonicalPath(const std::string& path) {
  std::error_code ec;
  auto p = std::filesystem::weakly_canonical(path, ec);
  return ec ? path : p.string();
}

int64_t WallMillis() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

constexpr const char* kSelectSql = "SELECT key, type, value FROM prefs";
constexpr const char* kUpsertSql =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDeleteSql = "DELETE FROM prefs WHERE key = ?1";

Status SqlError(sqlite3* db, const char* what) {
  return Status::Make(StatusCode::Failed, std::string(what) + ": " + sqlite3_errmsg(db));
}

}  // namespace

ProgressStore::ProgressStore() = default;

ProgressStore::~ProgressStore() {
  Close();
}

// Finds or creates the entry. The lookup takes the string_view as it is, so a std::string is built
// only for a new key.
ProgressStore::Value& ProgressStore::Slot(std::string_view key) {
  auto it = cache_.find(key);
  if (it == cache_.end()) it = cache_.emplace(std::string(key), Value{}).first;
  return it->second;
}

void ProgressStore::MarkDirty(std::string_view key) {
  if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

void ProgressStore::SetInt(std::string_view key, int32_t value) {
  Value& v = Slot(key);
  v.type = ValueType::Int;
  v.i = value;
  // The slot may have held a String before; its text is dropped.
  v.s.clear();
  MarkDirty(key);
}

void ProgressStore::SetFloat(std::string_view key, float value) {
  Value& v = Slot(key);
  v.type = ValueType::Float;
  v.f = value;
  v.s.clear();
  MarkDirty(key);
}

void ProgressStore::SetString(std::string_view key, std::string_view value) {
  Value& v = Slot(key);
  v.type = ValueType::String;
  v.s.assign(value);
  MarkDirty(key);
}

// An unknown key is not marked dirty. For a known one EndFrame later finds the key in dirty_ but
// not in cache_, and that is what makes it a delete.
void ProgressStore::DeleteKey(std::string_view key) {
  auto it = cache_.find(key);
  if (it == cache_.end()) return;
  cache_.erase(it);
  MarkDirty(key);
}

Status ProgressStore::Exec(const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    Status s = Status::Make(StatusCode::Failed, std::string(sql) + ": " + (err ? err : "?"));
    // sqlite3_exec allocates the message, so it is freed here once the Status has its copy.
    sqlite3_free(err);
    return s;
  }
  return Status::Ok();
}

Status ProgressStore::Open(const std::string& folder) {
  // Close also clears cache_ and dirty_, so values belong in the store after Open, not before.
  Close();
  moved_aside_to_.clear();
  Status s = EnsureFolder(folder);
  if (!s.ok()) {
    engine::Log::Errorf("Progress store: {}; keeping progress in memory only", s.message);
    return s;
  }
  folder_ = folder;
  path_ = folder + "/" + kFileName;
  {
    std::lock_guard lock(OpenPathsMutex());
    // insert answers false when the path is already present, which makes the check and the claim
    // one step under the lock. registered_ stays false on that branch, so a later Close leaves the
    // other store's entry alone.
    if (!OpenPaths().insert(CanonicalPath(path_)).second) {
      engine::Log::Errorf("Progress store {} is already open in this process", path_);
      path_.clear();
      return Status::Make(StatusCode::Busy, "already open in this process");
    }
    registered_ = true;
  }

  StatusCode result = StatusCode::Ok;
  s = OpenFile();
  // Without a file there is nothing to move and the first error stands. After a successful move
  // the path is free, and the second OpenFile creates a new database there.
  if (!s.ok() && FileExists(path_)) {
    Status moved = MoveAside();
    if (moved.ok()) {
      engine::Log::Warningf("Progress store {} unreadable ({}); moved aside to {}, starting fresh",
                            path_, s.message, moved_aside_to_);
      result = StatusCode::Recovered;
      s = OpenFile();
    } else {
      engine::Log::Errorf("Progress store {} unreadable ({}) and cannot be moved aside: {}", path_,
                          s.message, moved.message);
    }
  }
  // db_ is null and there is no writer_ at this point, so values live in cache_ only. registered_
  // stays set, which keeps the claim on the path until Close.
  if (!s.ok()) {
    engine::Log::Errorf("Progress store {} cannot be opened ({}); keeping progress in memory only",
                        path_, s.message);
    return s;
  }

  // The helpers start only after OpenFile has finished, because OpenFile uses the connection
  // without taking db_mu_.
  checkpointer_ = std::make_unique<StoreCheckpointer>();
  Status c = checkpointer_->Start(path_);
  if (c.ok()) {
    // Replaces SQLite's own automatic checkpoint, which would run inside the frame's commit.
    sqlite3_wal_hook(db_, &ProgressStore::OnWalCommit, this);
  } else {
    engine::Log::Warningf("Progress store: {}; checkpoints run inside commits", c.message);
    checkpointer_.reset();
  }
  // The callback captures this, so the writer has to be stopped before the members CommitWrites
  // uses go away; Close sees to that.
  writer_ = std::make_unique<StoreWriter>(
      [this](const StoreWriter::Writes& writes) { return CommitWrites(writes); });
  return Status::Make(result, result == StatusCode::Recovered ? "moved aside to " + moved_aside_to_
                                                              : std::string());
}

Status ProgressStore::OpenFile() {
  int rc =
      sqlite3_open_v2(path_.c_str(), &db_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  Status s;
  // SQLite usually hands out a connection even when opening fails. It carries the error text and
  // still has to be closed.
  if (rc != SQLITE_OK) {
    s = Status::Make(StatusCode::Failed, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    CloseDb();
    return s;
  }
  sqlite3_extended_result_codes(db_, 1);
  // Opening may meet another process's lock briefly; commits later never wait (they retry).
  sqlite3_busy_timeout(db_, 2000);
  // The Status argument is built before the call, so its text is copied out of db_ before CloseDb
  // frees it.
  auto fail = [&](Status st) {
    CloseDb();
    cache_.clear();
    return st;
  };

  {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &st, nullptr) != SQLITE_OK)
      return fail(SqlError(db_, "integrity check"));
    std::string verdict;
    // A sound database answers with the single row "ok"; otherwise the first problem reported is
    // enough. The text belongs to the statement, so it is copied into verdict before the finalize.
    int step = sqlite3_step(st);
    if (step == SQLITE_ROW) verdict = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    if (step != SQLITE_ROW) return fail(SqlError(db_, "integrity check"));
    if (verdict != "ok")
      return fail(Status::Make(StatusCode::Failed, "integrity check: " + verdict));
  }

  // Checked before anything is written, so that a file moved aside stays exactly as it was.
  {
    sqlite3_stmt* st = nullptr;
    bool exists = false;
    if (sqlite3_prepare_v2(db_,
                           "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'",
                           -1, &st, nullptr) == SQLITE_OK)
      exists = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    // Preparing compiles a statement against the real schema without running it. A prefs table
    // that lacks a column, or the unique key that ON CONFLICT needs, is caught here; a new file
    // has no table yet and skips the loop.
    for (const char* sql : {kSelectSql, kUpsertSql, kDeleteSql}) {
      if (!exists) break;
      st = nullptr;
      const int prc = sqlite3_prepare_v2(db_, sql, -1, &st, nullptr);
      sqlite3_finalize(st);
      if (prc != SQLITE_OK) return fail(SqlError(db_, "unexpected table layout"));
    }
  }
  {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &st, nullptr) != SQLITE_OK)
      return fail(SqlError(db_, "journal mode"));
    std::string mode;
    if (sqlite3_step(st) == SQLITE_ROW)
      mode = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    if (mode != "wal") return fail(SqlError(db_, "journal mode is not WAL"));
  }
  // In WAL mode NORMAL commits without waiting on the disk yet never corrupts: a commit is
  // durable against a crashed process at once and against a power cut after the next flush.
  if (Status e = Exec("PRAGMA synchronous=NORMAL"); !e.ok()) return fail(e);
  // The log file keeps its largest size otherwise; trimmed when it restarts after a checkpoint.
  if (Status e = Exec("PRAGMA journal_size_limit=4194304"); !e.ok()) return fail(e);

  // The value column has no declared type, so SQLite keeps an integer, float or text as it was
  // bound instead of converting it.
  if (Status e = Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, "
                      "type INTEGER NOT NULL, value) WITHOUT ROWID");
      !e.ok())
    return fail(e);

  cache_.clear();
  {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, kSelectSql, -1, &st, nullptr) != SQLITE_OK)
      return fail(SqlError(db_, "unexpected table layout"));
    int skipped = 0;
    int step;
    while ((step = sqlite3_step(st)) == SQLITE_ROW) {
      // Reading a blob with its byte count keeps keys that contain zero bytes whole. A zero-length
      // blob comes back as a null pointer, hence the check.
      const void* kp = sqlite3_column_blob(st, 0);
      std::string key(kp ? static_cast<const char*>(kp) : "",
                      static_cast<size_t>(sqlite3_column_bytes(st, 0)));
      const int type = sqlite3_column_int(st, 1);
      const int vt = sqlite3_column_type(st, 2);
      Value v;
      bool good = true;
      if (type == int(ValueType::Int) && vt == SQLITE_INTEGER) {
        const sqlite3_int64 x = sqlite3_column_int64(st, 2);
        // An Int row outside the 32-bit range, such as 3000000000, is skipped rather than wrapped
        // to another number.
        good = x >= INT32_MIN && x <= INT32_MAX;
        v.type = ValueType::Int;
        v.i = static_cast<int32_t>(x);
      } else if (type == int(ValueType::Float) && (vt == SQLITE_FLOAT || vt == SQLITE_INTEGER)) {
        v.type = ValueType::Float;
        v.f = static_cast<float>(sqlite3_column_double(st, 2));
      } else if (type == int(ValueType::String) && (vt == SQLITE_TEXT || vt == SQLITE_BLOB)) {
        v.type = ValueType::String;
        const void* p = sqlite3_column_blob(st, 2);
        v.s.assign(p ? static_cast<const char*>(p) : "",
                   static_cast<size_t>(sqlite3_column_bytes(st, 2)));
      } else {
        // The type number and the stored type disagree, or the type is unknown. The row stays in
        // the table but does not enter cache_.
        good = false;
      }
      if (good) {
        cache_[std::move(key)] = std::move(v);
      } else {
        ++skipped;
      }
    }
    sqlite3_finalize(st);
    // The loop also ends on an error, and a partly read table must not pass for the complete
    // store.
    if (step != SQLITE_DONE) return fail(SqlError(db_, "reading the store"));
    if (skipped > 0)
      engine::Log::Warningf("Progress store: {} entries of unknown type ignored", skipped);
  }

  struct {
    sqlite3_stmt** slot;
    const char* sql;
  } statements[] = {
      {&begin_, "BEGIN IMMEDIATE"}, {&commit_, "COMMIT"},   {&rollback_, "ROLLBACK"},
      {&upsert_, kUpsertSql},       {&delete_, kDeleteSql},
  };
  // Compiled once and reused for each batch. The slots point at members, so if one fails to
  // compile, CloseDb still finalizes those already made. BEGIN IMMEDIATE takes the write lock at
  // the start, so a lock held elsewhere shows up before any row is written.
  for (auto& s2 : statements) {
    if (sqlite3_prepare_v3(db_, s2.sql, -1, SQLITE_PREPARE_PERSISTENT, s2.slot, nullptr) !=
        SQLITE_OK)
      return fail(SqlError(db_, s2.sql));
  }
  sqlite3_busy_timeout(db_, 0);
  return Status::Ok();
}

Status ProgressStore::MoveAside() {
  std::string aside = path_ + ".corrupt-" + std::to_string(WallMillis());
  // Two moves in the same millisecond would share a name; a taken ".corrupt-1700000000000" leads
  // to a name ending in "-1", then "-2".
  for (int n = 1; FileExists(aside); ++n)
    aside = path_ + ".corrupt-" + std::to_string(WallMillis()) + "-" + std::to_string(n);
  // The log and its index belong to the old file: a fresh store must never replay them.
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const std::string from = path_ + suffix;
    if (!FileExists(from)) continue;
    std::error_code ec;
    // The suffix goes after the new base name, where SQLite looks for a database's log, so the set
    // still belongs together if the moved file is opened.
    std::filesystem::rename(from, aside + suffix, ec);
    if (ec) return Status::Make(StatusCode::Failed, ec.message());
  }
  // Set only once the files present have been renamed; Open puts this name in its message.
  moved_aside_to_ = aside;
  return SyncFolder(folder_);
}

void ProgressStore::CloseDb() {
  // Statements go first, because sqlite3_close refuses while one is still unfinalized. Finalizing
  // a null statement does nothing, so a half-opened store can come through here too.
  for (sqlite3_stmt** st : {&begin_, &commit_, &rollback_, &upsert_, &delete_}) {
    sqlite3_finalize(*st);
    *st = nullptr;
  }
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

// The order matters: EndFrame hands over the last dirty keys while the writer still runs, Stop
// comes before the statements CommitWrites uses are finalized, and the WAL hook is removed before
// checkpointer_ goes. A second call finds db_ null and registered_ false and just clears what is
// already empty.
void ProgressStore::Close() {
  if (db_) {
    EndFrame();
    size_t left = 0;
    Status s = writer_ ? writer_->Stop(&left) : Status::Ok();
    if (left > 0)
      engine::Log::Errorf("Progress store: {} writes could not be committed before closing: {}",
                          left, s.message);
    writer_.reset();
    if (checkpointer_) checkpointer_->Stop();
    sqlite3_wal_hook(db_, nullptr, nullptr);
    checkpointer_.reset();
  }
  CloseDb();
  if (registered_) {
    std::lock_guard lock(OpenPathsMutex());
    OpenPaths().erase(CanonicalPath(path_));
    registered_ = false;
  }
  cache_.clear();
  dirty_.clear();
  commit_failing_ = false;
}

// SQLite calls this after a commit, with the number of pages now in the log; self is the pointer
// given to sqlite3_wal_hook. It runs inside the COMMIT step while CommitWrites holds db_mu_, so
// nothing called from here may lock that mutex. An error code would make the COMMIT report failure
// although the data is already in.
int ProgressStore::OnWalCommit(void* self, sqlite3*, const char*, int pages) {
  auto* store = static_cast<ProgressStore*>(self);
  if (store->checkpointer_) store->checkpointer_->Notify(pages);
  return SQLITE_OK;
}

// The Status is the writer's last(), read without a call to Wait. A caller that needs the outcome
// of this batch goes on to WaitForCommits, as Save does.
Status ProgressStore::EndFrame() {
  if (dirty_.empty()) {
    if (!writer_) return Status::Ok();
    writer_->Hand({});  // writes an earlier frame kept back
    return Report(writer_->last());
  }
  if (!db_) {
    // Memory only: the values stay readable for the run.
    dirty_.clear();
    return Status::Make(StatusCode::Failed, "store not open");
  }
  StoreWriter::Writes frame;
  // dirty_ holds only names, so several changes to one key in a frame become one write: setting 5
  // and then 8 hands over 8. A key no longer in cache_ goes out as nullopt, a delete. Values are
  // copied, so later setters do not alter the batch.
  for (const std::string& key : dirty_) {
    const Value* v = Find(key);
    frame.emplace(key, v ? std::optional<Value>(*v) : std::nullopt);
  }
  dirty_.clear();
  writer_->Hand(std::move(frame));
  return Report(writer_->last());
}

Status ProgressStore::WaitForCommits() {
  if (!writer_) return Status::Make(StatusCode::Failed, "store not open");
  return Report(writer_->Wait());
}

// Logs only when the state changes: 600 failing frames give one error line, and the first good
// result after them gives one info line.
Status ProgressStore::Report(Status latest) {
  if (!latest.ok()) {
    if (!commit_failing_)
      engine::Log::Errorf("Progress store: commit failed, its writes are kept and tried again: {}",
                          latest.message);
    commit_failing_ = true;
    return latest;
  }
  if (commit_failing_) engine::Log::Info("Progress store: commits work again");
  commit_failing_ = false;
  return latest;
}

// Writes the batch as one transaction, so either the whole of it is stored or none. The error text
// is copied into the Status before the rollback can replace it.
Status ProgressStore::CommitWrites(const StoreWriter::Writes& writes) {
  std::lock_guard lock(db_mu_);
  auto step = [](sqlite3_stmt* st) {
    int rc = sqlite3_step(st);
    sqlite3_reset(st);
    return rc == SQLITE_DONE;
  };
  if (!step(begin_)) return SqlError(db_, "begin");
  Status s;
  for (const auto& [key, v] : writes) {
    sqlite3_stmt* st = v ? upsert_ : delete_;
    // SQLITE_STATIC lets SQLite read the batch's own memory without a copy. That holds because
    // writes outlives the step and the bindings are cleared right after it.
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (v) {
      sqlite3_bind_int(st, 2, static_cast<int>(v->type));
      switch (v->type) {
        case ValueType::Int:
          sqlite3_bind_int(st, 3, v->i);
          break;
        case ValueType::Float:
          sqlite3_bind_double(st, 3, v->f);
          break;
        case ValueType::String:
          sqlite3_bind_text(st, 3, v->s.data(), static_cast<int>(v->s.size()), SQLITE_STATIC);
          break;
      }
    }
    const bool ok = step(st);
    sqlite3_clear_bindings(st);
    if (!ok) {
      s = SqlError(db_, "write");
      break;
    }
  }
  if (s.ok() && !step(commit_)) s = SqlError(db_, "commit");
  // Some errors, such as a full disk, can make SQLite roll back by itself; autocommit is then on
  // again and another ROLLBACK would fail. Otherwise the transaction is still open and has to end
  // here, or the next BEGIN would be refused.
  if (!s.ok() && !sqlite3_get_autocommit(db_)) step(rollback_);
  return s;
}

Status ProgressStore::Save() {
  Status s = EndFrame();
  if (!s.ok()) return s;
  if (!db_) return Status::Make(StatusCode::Failed, "store not open");
  // Flushing starts only after this wait, since a batch still queued would not be in the files
  // yet.
  s = WaitForCommits();
  if (!s.ok()) return s;
  for (const char* suffix : {"-wal", ""}) {
    Status f = SyncFile(path_ + suffix);
    if (!f.ok()) return f;
  }
  return SyncFolder(folder_);
}

uint64_t ProgressStore::checkpointsCompleted() const {
  return checkpointer_ ? checkpointer_->completed() : 0;
}

Status ProgressStore::CheckIntegrity() {
  if (!db_) return Status::Make(StatusCode::Failed, "store not open");
  // The wait has to come before the lock: with db_mu_ already held, the CommitWrites being waited
  // for could never finish. Keys still in dirty_ are not part of the check.
  if (writer_) writer_->Wait();
  std::lock_guard lock(db_mu_);
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &st, nullptr) != SQLITE_OK)
    return SqlError(db_, "integrity check");
  std::string verdict;
  if (sqlite3_step(st) == SQLITE_ROW)
    verdict = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  sqlite3_finalize(st);
  if (verdict == "ok") return Status::Ok();
  return Status::Make(StatusCode::Failed, "integrity check: " + verdict);
}

// Lists cache_ rather than the table, so keys set but not yet committed are included and deleted
// ones are already gone.
std::vector<std::string> ProgressStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(cache_.size());
  for (const auto& [key, value] : cache_) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  return keys;
}

}  // namespace platform
