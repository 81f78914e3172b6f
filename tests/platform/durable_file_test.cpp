#include "platform/durable_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>
#include <vector>

#include "temp_folder.h"

namespace {

using platform_test::ReadBytes;
using platform_test::TempFolder;

// Two writers of one path (two commands on one folder, or a retry racing a write) each write
// into a temporary file of their own: every replace succeeds, the file holds one whole image,
// and no temporary file is left behind.
TEST(DurableFile, ConcurrentReplacesOfOnePathNeverCollide) {
  TempFolder dir;
  const std::string path = dir / "record.dat";
  const std::string a(4096, 'a'), b(4096, 'b');
  std::vector<std::string> errors[2];
  auto writer = [&](int who, const std::string& bytes) {
    for (int i = 0; i < 100; ++i) {
      platform::Status s = platform::ReplaceFileDurably(path, bytes);
      if (!s.ok()) errors[who].push_back(s.message);
    }
  };
  std::thread t1(writer, 0, a), t2(writer, 1, b);
  t1.join();
  t2.join();
  EXPECT_TRUE(errors[0].empty()) << errors[0].front();
  EXPECT_TRUE(errors[1].empty()) << errors[1].front();
  const std::string now = ReadBytes(path);
  EXPECT_TRUE(now == a || now == b);
  int entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
    ++entries;
    EXPECT_EQ(e.path().filename(), "record.dat");
  }
  EXPECT_EQ(entries, 1);
}

}  // namespace
