/*
 * Makes a uniquely named folder and deletes it when its owner goes out of scope.
 */
#include "app/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace app {

TempFolder::TempFolder(const std::string& prefix) {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + prefix + "-XXXXXX";
  // mkdtemp writes the final name over the X's, so it needs a writable, null-terminated copy.
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (mkdtemp(buf.data())) path_ = buf.data();
}

TempFolder::~TempFolder() {
  if (path_.empty()) return;
  // With ec, a failed removal does not throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace app
