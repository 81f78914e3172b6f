/*
 * Wraps POSIX file calls so that failures come back with the errno text and writes reach the disk
 * in a fixed order. ReplaceFileDurably fills and flushes a temporary file, renames it onto the
 * target and ends in SyncFolder, because the new name is durable only once the folder itself is
 * flushed. ReadWholeFile is the reading side, with its size limit checked before the buffer is
 * allocated.
 */
#include "platform/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace platform {

namespace {

std::string ErrnoText(const char* what, const std::string& path) {
  return std::string(what) + " " + path + ": " + std::strerror(errno);
}

// Retries the short writes and interruptions that write(2) is allowed.
bool WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// A bare file name has an empty parent, which means the current folder: "a.dat" gives ".".
std::string ParentOf(const std::string& path) {
  std::string parent = std::filesystem::path(path).parent_path().string();
  return parent.empty() ? "." : parent;
}

}  // namespace

Status EnsureFolder(const std::string& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return Status::Make(StatusCode::Failed, "cannot create " + folder + ": " + ec.message());
  return Status::Ok();
}

Status SyncFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return Status::Ok();
    return Status::Make(StatusCode::Failed, ErrnoText("cannot open", path));
  }
  int rc = ::fsync(fd);
  // close may overwrite errno, so the value left by fsync is put back before ErrnoText reads it.
  int saved = errno;
  ::close(fd);
  errno = saved;
  if (rc != 0) return Status::Make(StatusCode::Failed, ErrnoText("cannot flush", path));
  return Status::Ok();
}

Status SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Status::Make(StatusCode::Failed, ErrnoText("cannot open folder", folder));
  int rc = ::fsync(fd);
  int saved = errno;
  ::close(fd);
  errno = saved;
  if (rc != 0) return Status::Make(StatusCode::Failed, ErrnoText("cannot flush folder", folder));
  return Status::Ok();
}

Status ReplaceFileDurably(const std::string& path, std::string_view bytes) {
  // A name of its own in the target's folder (so the rename stays on one file system): two
  // writers of one path never write into each other's temporary file.
  std::string pattern = path + ".XXXXXX.tmp";
  // The 4 is the length of the ".tmp" suffix. mkostemps replaces the six X characters before it in
  // place, so pattern then holds the real name.
  int fd = ::mkostemps(pattern.data(), 4, O_CLOEXEC);
  const std::string tmp = pattern;
  if (fd < 0) return Status::Make(StatusCode::Failed, ErrnoText("cannot create", tmp));
  // mkostemps creates the file for its owner only (0600), hence the fchmod. The flush has to come
  // before the rename, or a power cut could leave the target name on a file whose contents never
  // reached the disk.
  if (::fchmod(fd, 0644) != 0 || !WriteAll(fd, bytes) || ::fsync(fd) != 0) {
    // Built before close and unlink, which may change errno.
    Status s = Status::Make(StatusCode::Failed, ErrnoText("cannot write", tmp));
    ::close(fd);
    ::unlink(tmp.c_str());
    return s;
  }
  if (::close(fd) != 0) {
    Status s = Status::Make(StatusCode::Failed, ErrnoText("cannot close", tmp));
    ::unlink(tmp.c_str());
    return s;
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    Status s = Status::Make(StatusCode::Failed, ErrnoText("cannot rename onto", path));
    ::unlink(tmp.c_str());
    return s;
  }
  // A failure here comes after the rename: path already shows the new bytes, but the rename may
  // not survive a power cut.
  return SyncFolder(ParentOf(path));
}

ReadOutcome ReadWholeFile(const std::string& path, size_t max_bytes, std::string& out,
                          std::string& error) {
  out.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return ReadOutcome::Missing;
    error = ErrnoText("cannot open", path);
    return ReadOutcome::Failed;
  }
  struct stat st {};
  // Opening a folder read-only succeeds, so the file type is checked before st_size is used.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = "not a regular file: " + path;
    ::close(fd);
    return ReadOutcome::Failed;
  }
  if (static_cast<size_t>(st.st_size) > max_bytes) {
    error = "file too large: " + path;
    ::close(fd);
    return ReadOutcome::TooLarge;
  }
  out.resize(static_cast<size_t>(st.st_size));
  size_t got = 0;
  while (got < out.size()) {
    ssize_t n = ::read(fd, out.data() + got, out.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  // A file that shrank under us reads as what it now holds; the caller's checksum judges it.
  out.resize(got);
  return ReadOutcome::Ok;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

}  // namespace platform
