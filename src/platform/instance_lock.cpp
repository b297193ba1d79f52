// The single-instance lock on a file.
#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

// Whether the descriptor still is the file under path: a holder that ended cleanly removes
// its lock file, and whoever locked the removed file in the meantime holds nothing.
bool SameFile(int fd, const std::string& path) {
  struct stat opened, named;
  return ::fstat(fd, &opened) == 0 && ::stat(path.c_str(), &named) == 0 &&
         opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

}  // namespace

InstanceLock::~InstanceLock() {
  Release();
}

bool InstanceLock::Acquire(const std::string& path) {
  Release();
  for (int attempt = 0; attempt < 10; ++attempt) {
    // flock needs no write access: opened for reading, the lock file that
    // another user's planner left in a shared folder serves as well,
    // instead of reporting a second start that is none.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    int result;
    do {
      result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
      ::close(fd);
      return false;
    }
    if (SameFile(fd, path)) {
      fd_ = fd;
      path_ = path;
      return true;
    }
    // The holder removed the file between our open and our lock: try the new one.
    ::close(fd);
  }
  return false;
}

void InstanceLock::Release() {
  if (fd_ < 0) return;
  // The file goes while it is still locked, so that nobody can lock it in between; whoever
  // opened it before then finds it gone after taking the lock and tries again.
  if (SameFile(fd_, path_)) ::unlink(path_.c_str());
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
  fd_ = -1;
  path_.clear();
}

}  // namespace platform
