// Advisory lock files that tell other planners on a shared folder who has a file open.
#pragma once

#include <optional>
#include <string>

namespace platform {

// Who holds a file: the user name, the machine and the process id, as the lock file says.
struct LockHolder {
  std::string User;
  std::string Host;
  long Pid = 0;
  // "user auf host", for messages.
  std::string Describe() const;
};

// The lock file beside a file: its name with ".~LK" appended (VERKAUF.996.~LK).
std::string LockFileName(const std::string& file);

// The holder of a file's lock when another process holds it. A lock left by a process that
// has ended on this machine is removed and counts as none; one of this process is none.
std::optional<LockHolder> OtherLockHolder(const std::string& file);

// A lock on one file for as long as the object holds it. Locks are advisory: they keep
// nobody from writing, but let a second planner open the file read-only. Within this process
// one file's lock is shared: it is released when its last holder lets go.
class TFileLock {
 public:
  TFileLock() = default;
  ~TFileLock();
  TFileLock(const TFileLock&) = delete;
  TFileLock& operator=(const TFileLock&) = delete;
  TFileLock(TFileLock&& other) noexcept;
  TFileLock& operator=(TFileLock&& other) noexcept;

  enum class Result { Acquired, HeldByOther, NotPossible };
  // Takes the lock on file. HeldByOther fills holder; NotPossible (a folder that cannot be
  // written) leaves the file unlocked, as nobody else can lock it there either.
  Result Acquire(const std::string& file, LockHolder* holder = nullptr);
  void Release();
  bool Held() const { return !lockFile_.empty(); }

 private:
  std::string lockFile_;
};

// The name of the user running this program.
std::string UserName();

}  // namespace platform
