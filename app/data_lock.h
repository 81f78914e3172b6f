#pragma once
// One command at a time on a data folder: the lock is an flock(2) on the folder's "borough.lock",
// held for the life of this object and released by the kernel if the process dies.
#include <string>

namespace app {

inline constexpr int kExitLocked = 75;  // the data folder is in use (EX_TEMPFAIL)

class DataLock {
 public:
  DataLock() = default;
  ~DataLock();
  DataLock(const DataLock&) = delete;
  DataLock& operator=(const DataLock&) = delete;

  // Creates the folder when missing and takes its lock without waiting. False with `error` set
  // when another process holds it or the lock file cannot be opened.
  bool Acquire(const std::string& folder, std::string& error);
  void Release();
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace app
