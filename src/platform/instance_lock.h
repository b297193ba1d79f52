// A lock that lets only one instance of a program run, and that dies with its process.
#pragma once

#include <string>

namespace platform {

// Holds an exclusive lock on a file (flock); the kernel drops it when the
// process ends in any way, so a crash leaves nothing behind that counts. A
// clean release removes the file as well.
class InstanceLock {
 public:
  InstanceLock() = default;
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // True when this process now holds the lock on path (created if missing);
  // false when another process holds it or the file cannot be opened.
  bool Acquire(const std::string& path);
  // Removes the lock file (when it may) and gives the lock up.
  void Release();
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
  std::string path_;
};

}  // namespace platform
