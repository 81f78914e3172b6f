#pragma once
// A fresh folder under $TMPDIR (else /tmp), removed with everything in it when this goes away.
#include <string>

namespace app {

class TempFolder {
 public:
  // `prefix` names the folder: "/tmp/PREFIX-XXXXXX". path() is empty when it cannot be made.
  explicit TempFolder(const std::string& prefix);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace app
