/*
 * Tests the key-value store that keeps game progress in an SQLite file. A write is visible to
 * reads at once, is gathered until EndFrame and is then committed by a writer thread, so tests
 * must call WaitForCommits or close the store before they trust what is on disk. Closing commits
 * whatever is still pending. One process may have the file open once at a time, which is why
 * stores are scoped or closed before a reopen. The rest covers failing commits, damaged files, a
 * folder that cannot be used and the size of the log.
 */
#include "platform/progress_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <thread>

#include "engine/core/log.h"
#include "temp_folder.h"

using platform::ProgressStore;
using platform::Status;
using platform::StatusCode;
using platform::ValueType;
using platform_test::ReadBytes;
using platform_test::TempFolder;
using platform_test::WriteBytes;

namespace {

class ProgressStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::Reset();
    engine::Log::SetEcho(false);
    // Several tests look for log messages, so capture has to be on before a store is opened.
    engine::Log::SetCapture(true);
  }
  void TearDown() override { engine::Log::Reset(); }
  std::string db() const { return dir / ProgressStore::kFileName; }

  // Rows as another connection sees them on disk.
  int RowsOnDisk() const {
    // A separate read-only connection sees committed rows and nothing else, so writes still
    // waiting in the store do not count.
    sqlite3* raw = nullptr;
    sqlite3_open_v2(db().c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    // Stays -1 when the query fails, which keeps an unreadable table apart from an empty one.
    int rows = -1;
    if (sqlite3_prepare_v2(raw, "SELECT count(*) FROM prefs", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      rows = sqlite3_column_int(st, 0);
    // The statement has to go first, because sqlite3_close refuses to close a connection that
    // still has one. Finalizing a null statement does nothing.
    sqlite3_finalize(st);
    sqlite3_close(raw);
    return rows;
  }

  TempFolder dir;
};

TEST_F(ProgressStoreTest, ValuesSurviveReopenWithTheirTypes) {
  // The length is given because building the string from the literal alone would stop at the NUL
  // and keep just "a".
  const std::string with_nul("a\0b", 3);
  {
    ProgressStore s;
    ASSERT_EQ(s.Open(dir.path()).code, StatusCode::Ok);
    s.SetInt("score", 1234);
    s.SetInt("min", INT32_MIN);
    s.SetInt("max", INT32_MAX);
    s.SetFloat("music_Key", 0.1f);
    s.SetFloat("tiny", 1e-38f);
    s.SetFloat("neg", -154.6f);
    s.SetString("ONETIME", "1Save");
    s.SetString("empty", "");
    s.SetString("utf8", "Prüfung ✓");
    s.SetString("nul", with_nul);
    s.SetString("", "empty key");
    ASSERT_TRUE(s.EndFrame().ok());
  }
  // The first store was destroyed at the end of its block, so these values come from the file and
  // not from memory.
  ProgressStore s;
  ASSERT_EQ(s.Open(dir.path()).code, StatusCode::Ok);
  EXPECT_EQ(s.GetInt("score"), 1234);
  EXPECT_EQ(s.GetInt("min"), INT32_MIN);
  EXPECT_EQ(s.GetInt("max"), INT32_MAX);
  EXPECT_EQ(s.GetFloat("music_Key"), 0.1f);  // bit-exact, not merely close
  EXPECT_EQ(s.GetFloat("tiny"), 1e-38f);
  EXPECT_EQ(s.GetFloat("neg"), -154.6f);
  EXPECT_EQ(s.GetString("ONETIME"), "1Save");
  EXPECT_TRUE(s.HasKey("empty"));
  EXPECT_EQ(s.GetString("empty", "x"), "");
  EXPECT_EQ(s.GetString("utf8"), "Prüfung ✓");
  EXPECT_EQ(s.GetString("nul"), with_nul);
  EXPECT_EQ(s.GetString(""), "empty key");
  EXPECT_EQ(s.TypeOf("music_Key"), ValueType::Float);
}

TEST_F(ProgressStoreTest, AbsentAndMistypedKeysReadAsTheDefault) {
  ProgressStore s;
  ASSERT_TRUE(s.Open(dir.path()).ok());
  EXPECT_EQ(s.GetInt("score"), 0);
  EXPECT_EQ(s.GetFloat("music_Key"), 0.0f);
  EXPECT_EQ(s.GetString("gdpr"), "");
  EXPECT_EQ(s.GetInt("SelectedGun", 0), 0);
  EXPECT_EQ(s.GetFloat("music_Key", 1.0f), 1.0f);
  EXPECT_EQ(s.GetFloat("PlayerY", 154.6f), 154.6f);
  EXPECT_EQ(s.GetString("x", "dflt"), "dflt");

  s.SetFloat("f", 2.5f);
  // A stored float is not converted: the caller gets its own default of 7, not 2.
  EXPECT_EQ(s.GetInt("f", 7), 7);
  EXPECT_EQ(s.GetString("f"), "");
  // A key written with another type takes the new type.
  s.SetInt("f", 3);
  EXPECT_EQ(s.GetInt("f"), 3);
  EXPECT_EQ(s.GetFloat("f", -1.0f), -1.0f);
}

TEST_F(ProgressStoreTest, KeysAreCaseSensitive) {
  ProgressStore s;
  ASSERT_TRUE(s.Open(dir.path()).ok());
  s.SetInt("Health", 1);
  s.SetInt("health", 250);
  s.EndFrame();
  // The key was committed by the frame before, so this has to remove a row from the file and not
  // just cancel a waiting write.
  s.DeleteKey("Health");
  s.EndFrame();
  s.Close();
  ASSERT_TRUE(s.Open(dir.path()).ok());
  EXPECT_FALSE(s.HasKey("Health"));
  EXPECT_EQ(s.GetInt("health"), 250);
  EXPECT_FALSE(s.HasKey("HEALTH"));
}

TEST_F(ProgressStoreTest, DeletionPersistsAndMissingDeleteIsHarmless) {
  {
    ProgressStore s;
    ASSERT_TRUE(s.Open(dir.path()).ok());
    s.SetInt("QA", 1);
    s.SetInt("Time", 1);
    s.EndFrame();
    s.DeleteKey("QA");
    s.DeleteKey("never-written");
    // The deletion shows to reads before EndFrame, just as a write does.
    EXPECT_FALSE(s.HasKey("QA"));
    EXPECT_EQ(s.GetInt("QA"), 0);
    s.EndFrame();
  }
  ProgressStore s;
  ASSERT_TRUE(s.Open(dir.path()).ok());
  EXPECT_FALSE(s.HasKey("QA"));
  EXPECT_TRUE(s.HasKey("Time"));
  // Just "Time" remains; deleting a key that was never written must not leave an entry behind.
  EXPECT_EQ(s.size(), 1u);
}

TEST_F(ProgressStoreTest, WritesReachTheFileAtEndOfFrameTogether) {
  ProgressStore s;
  ASSERT_TRUE(s.Open(dir.path()).ok());
  s.SetInt("score", 10);
  s.SetInt("score", 20);  // coalesced: one row, last value
  s.SetInt("Gems", 5);
  s.SetString("gdpr", "gdpr");
  EXPECT_EQ(s.GetInt("score"), 20) << "a write is visible to the next read at once";
  // Zero, not -1: the table exists already, but none of this frame's writes has reached it.
  EXPECT_EQ(RowsOnDisk(), 0);
  // Four calls touched three keys, and the two writes to "score" count as one.
  EXPECT_EQ(s.PendingWrites(), 3u);
  ASSERT_TRUE(s.EndFrame().ok());
  EXPECT_EQ(s.PendingWrites(), 0u) << "handed to the writer";
  // EndFrame returns before the commit is done, so counting rows without this wait would race with
  // the writer thread.
  ASSERT_TRUE(s.WaitForCommits().ok());
  EXPECT_EQ(RowsOnDisk(), 3);
  // Set then delete in one frame leaves nothing behind.
  s.SetInt("tmp", 1);
  s.DeleteKey("tmp");
  ASSERT_TRUE(s.Save().ok());
  EXPECT_EQ(RowsOnDisk(), 3);
}

// The writer thread's commit fails while another process holds the store's write lock: the
// failure is reported and logged once, the frames' writes are kept (newer ones win) and land
// together once the lock is gone.
TEST_F(ProgressStoreTest, FailedCommitsKeepTheirWritesUntilACommitWorks) {
  ProgressStore s;
  ASSERT_TRUE(s.Open(dir.path()).ok());
  s.SetInt("score", 1);
  ASSERT_TRUE(s.Save().ok());
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(db().c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes SQLite's write lock straight away, without changing anything, and holds
  // it until the ROLLBACK below.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  s.SetInt("score", 2);
  s.SetString("name", "first");
  // The status is not checked here, because the writer may not have tried this frame yet. The next
  // call waits for the attempt and sees the failure.
  s.EndFrame();
  EXPECT_FALSE(s.WaitForCommits().ok());
  // Replaces a value whose commit has already failed. "second" must win over the kept "first" when
  // both frames finally land.
  s.SetString("name", "second");
  s.SetInt("gems", 3);
  EXPECT_FALSE(s.EndFrame().ok()) << "the frame loop hears of the failing commit";
  EXPECT_FALSE(s.WaitForCommits().ok());
  int failures = 0;
  for (const auto& line : engine::Log::Captured())
    failures += line.text.find("commit failed") != std::string::npos;
  EXPECT_EQ(failures, 1) << "logged once, not every frame";
  ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  // The writer tries again by itself after a pause.
  Status st;
  // Polls up to 50 times with 20 ms between tries, so a slow retry gets at least a second before
  // the test gives up.
  for (int i = 0; i < 50 && !(st = s.WaitForCommits()).ok(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(st.ok()) << st.message;
  EXPECT_TRUE(engine::Log::CapturedContains("commits work again"));
  // Reopening drops the values held in memory, so the checks below read what was really committed.
  s.Close();
  ASSERT_TRUE(s.Open(dir.path()).ok());
  EXPECT_EQ(s.GetInt("score"), 2);
  EXPECT_EQ(s.GetString("name"), "second");
  EXPECT_EQ(s.GetInt("gems"), 3);
}

TEST_F(ProgressStoreTest, CloseCommitsWhatTheLastFrameLeftPending) {
  {
    ProgressStore s;
    ASSERT_TRUE(s.Open(dir.path()).ok());
    // There is no EndFrame or Save before the block ends; the destructor has to commit this write.
    s.SetInt("score", 99);
  }
  ProgressStore s;
  ASSERT_TRUE(s.Open(dir.path()).ok());
  EXPECT_EQ(s.GetInt("score"), 99);
}

TEST_F(ProgressStoreTest, SecondOpenOfTheSameFileInOneProcessIsRefused) {
  ProgressStore a, b;
  ASSERT_EQ(a.Open(dir.path()).code, StatusCode::Ok);
  a.SetInt("score", 1);
  // The refusal must not disturb the first store, which still commits below. Once it closes, the
  // second can open the file and read its value.
  EXPECT_EQ(b.Open(dir.path()).code, StatusCode::Busy);
  EXPECT_TRUE(engine::Log::CapturedContains("already open"));
  EXPECT_TRUE(a.EndFrame().ok());
  a.Close();
  ASSERT_EQ(b.Open(dir.path()).code, StatusCode::Ok);
  EXPECT_EQ(b.GetInt("score"), 1);
}

// Fills a valid store, then spoils it in one of several ways.
struct Corruption {
  const char* name;
  void (*spoil)(const std::string& db);
};

// Replaces the whole file, header included, so it is no longer an SQLite database at all.
void Garbage(const std::string& db) {
  WriteBytes(db, std::string(5000, '\x5a'));
}
// Keeps the header but cuts off the second half, so the file is shorter than the database it
// describes.
void Truncated(const std::string& db) {
  std::filesystem::resize_file(db, std::filesystem::file_size(db) / 2);
}
// Starts at byte 4196 and changes one byte in seven. SQLite's 100-byte header at the front stays
// intact, so a check of the header alone would not notice the damage.
void ScribbledPages(const std::string& db) {
  std::string bytes = ReadBytes(db);
  for (size_t i = 4096 + 100; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(i * 31);
  WriteBytes(db, bytes);
}
// Leaves a sound SQLite file whose prefs table has the wrong columns, so the store has to check
// the table's shape as well as the file.
void ForeignTable(const std::string& db) {
  std::filesystem::remove(db);
  sqlite3* raw = nullptr;
  sqlite3_open(db.c_str(), &raw);
  sqlite3_exec(raw, "CREATE TABLE prefs(a, b)", nullptr, nullptr, nullptr);
  sqlite3_close(raw);
}

class ProgressStoreCorruptionTest : public ProgressStoreTest,
                                    public ::testing::WithParamInterface<Corruption> {};

TEST_P(ProgressStoreCorruptionTest, UnreadableStoreIsMovedAsideAndAFreshOneStarts) {
  {
    ProgressStore s;
    ASSERT_TRUE(s.Open(dir.path()).ok());
    // 400 values of 100 bytes make the file well over 40,000 bytes, which gives ScribbledPages
    // plenty to damage beyond its starting offset. The end of the block commits and closes before
    // the file is spoiled.
    for (int i = 0; i < 400; ++i) s.SetString("key" + std::to_string(i), std::string(100, 'v'));
  }
  GetParam().spoil(db());
  // Taken before Open, so the file that was moved aside can be compared byte for byte with what
  // Open found.
  const std::string spoiled = ReadBytes(db());

  ProgressStore s;
  platform::Status st = s.Open(dir.path());
  // Recovered differs from Ok so that the caller can tell a fresh start after damage from a normal
  // open.
  ASSERT_EQ(st.code, StatusCode::Recovered) << st.message;
  EXPECT_TRUE(engine::Log::CapturedContains("moved aside"));
  ASSERT_FALSE(s.movedAsideTo().empty());
  EXPECT_TRUE(ReadBytes(s.movedAsideTo()) == spoiled) << "the old file is kept as it was";
  EXPECT_EQ(s.size(), 0u);
  s.SetInt("score", 7);
  ASSERT_TRUE(s.EndFrame().ok());
  EXPECT_TRUE(s.CheckIntegrity().ok());
  s.Close();
  // Plain Ok this time: the replacement store is sound and is not moved aside again.
  ASSERT_EQ(s.Open(dir.path()).code, StatusCode::Ok);
  EXPECT_EQ(s.GetInt("score"), 7);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ProgressStoreCorruptionTest,
                         ::testing::Values(Corruption{"Garbage", Garbage},
                                           Corruption{"Truncated", Truncated},
                                           Corruption{"ScribbledPages", ScribbledPages},
                                           Corruption{"ForeignTable", ForeignTable}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgressStoreTest, StoreThatCannotBeCreatedKeepsValuesInMemory) {
  // A regular file stands where the folder should be, so no database can be created beneath it.
  const std::string blocker = dir / "not-a-folder";
  WriteBytes(blocker, "x");
  ProgressStore s;
  EXPECT_EQ(s.Open(blocker).code, StatusCode::Failed);
  EXPECT_TRUE(engine::Log::CapturedContains("in memory only"));
  s.SetInt("score", 5);
  // The frame reports that nothing was saved, yet the value stays readable for the rest of the
  // session.
  EXPECT_FALSE(s.EndFrame().ok());
  EXPECT_EQ(s.GetInt("score"), 5);
  EXPECT_EQ(ReadBytes(blocker), "x");
}

TEST_F(ProgressStoreTest, BackgroundCheckpointsKeepTheLogBounded) {
  ProgressStore s;
  ASSERT_TRUE(s.Open(dir.path()).ok());
  const std::string payload(10000, 'p');
  // Without checkpoints these frames leave more than 10 MB of log.
  for (int frame = 0; frame < 1000; ++frame) {
    // The names cycle through 50 keys, so the live data stays near 500 KB while the log takes in
    // 1000 writes of 10,000 bytes.
    s.SetString("blob" + std::to_string(frame % 50), payload + std::to_string(frame));
    ASSERT_TRUE(s.EndFrame().ok());
    // Gives the writer thread time to commit and checkpoint between frames; without a pause the
    // loop could outrun it.
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_GT(s.checkpointsCompleted(), 0u);
  // The limit is 8,388,608 bytes, below the 10 MB written. It is measured while the store is open,
  // because SQLite normally deletes the -wal file when the last connection closes.
  EXPECT_LT(std::filesystem::file_size(db() + "-wal"), 8u << 20);
  EXPECT_TRUE(s.CheckIntegrity().ok());
}

}  // namespace
