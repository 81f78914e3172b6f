/*
 * Gives a test its own directory on disk and lets it read and write whole files there as raw
 * bytes; construction makes the directory empty, destruction deletes it.
 */
#pragma once
// A fresh folder per test, removed afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace platform_test {

class TempFolder {
 public:
  TempFolder() {
    static int counter = 0;
    // Null when no test is running, hence the plain "t" below.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "t";
    // Parameterised tests have slashes in their names, which would otherwise become nested
    // folders.
    for (char& c : name)
      if (c == '/') c = '_';
    path_ =
        (std::filesystem::temp_directory_path() /
         ("borough-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + name))
            .string();
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    // The error_code overload reports failure in ec instead of throwing out of a destructor.
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& leaf) const { return path_ + "/" + leaf; }

 private:
  std::string path_;
};

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace platform_test
