/*
 * Holds an exclusive lock on a folder through one open descriptor, which is also the only record
 * of ownership. Acquire stores the descriptor only once flock has succeeded, so a failed call
 * leaves nothing held. Release may be called repeatedly, and the destructor relies on it.
 */
#include "app/data_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace app {

DataLock::~DataLock() {
  Release();
}

bool DataLock::Acquire(const std::string& folder, std::string& error) {
  // An earlier lock is given up first, even if taking the new one then fails.
  Release();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    error = "cannot create the data folder " + folder + ": " + ec.message();
    return false;
  }
  const std::string path = (std::filesystem::path(folder) / "borough.lock").string();
  // Without O_CLOEXEC a spawned program would inherit the descriptor and could keep the lock after
  // this object closed its own.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot open " + path + ": " + std::strerror(errno);
    return false;
  }
  int rc;
  do {
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    // Saved because close may overwrite errno.
    int saved = errno;
    ::close(fd);
    error = saved == EWOULDBLOCK
                ? "the data folder " + folder +
                      " is in use by another borough command; wait for it to finish or use "
                      "another folder"
                : "cannot lock " + path + ": " + std::strerror(saved);
    return false;
  }
  fd_ = fd;
  return true;
}

void DataLock::Release() {
  if (fd_ < 0) return;
  ::close(fd_);  // closing the only descriptor releases the lock
  fd_ = -1;
}

}  // namespace app
