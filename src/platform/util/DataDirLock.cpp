/*
 * Takes a non-blocking exclusive flock on a file in the data directory and keeps its descriptor
 * open, since closing it gives up the lock.
 */
#include "platform/util/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ink {

DataDirLock::Result DataDirLock::Acquire(const std::string& dir, std::string* why) {
  Release();
  const std::string file = LockFile(dir);
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (why) *why = "cannot create " + file + ": " + std::strerror(errno);
    return Result::Failed;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, because close may overwrite errno.
    int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) return Result::Busy;
    if (why) *why = "cannot lock " + file + ": " + std::strerror(err);
    return Result::Failed;
  }
  // The holder's process id, for whoever looks at the file.
  std::string pid = std::to_string(::getpid()) + "\n";
  // The file is emptied only once the lock is held, so a second run cannot wipe the holder's id.
  if (::ftruncate(fd, 0) == 0) {
    ssize_t n = ::write(fd, pid.data(), pid.size());
    (void)n;
  }
  fd_ = fd;
  return Result::Held;
}

void DataDirLock::Release() {
  if (fd_ < 0) return;
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
  fd_ = -1;
}

}  // namespace ink
