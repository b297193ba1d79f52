// Advisory lock files that tell other planners on a shared folder who has a file open.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace platform {

// Who holds a file: the user name, the machine, the process id and since when (seconds since
// 1970), as the lock file says.
struct LockHolder {
  std::string User;
  std::string Host;
  long Pid = 0;
  int64_t Since = 0;
  // "user auf host", for messages.
  std::string Describe() const;
  // "user auf host (Prozess 4242, seit 03.01.2027 14:05)", for the questions that remove it.
  std::string DescribeInFull() const;
  // "03.01.2027 14:05", local time.
  std::string SinceText() const;
};

// The lock file beside a file: its name with ".~LK" appended (VERKAUF.996.~LK).
std::string LockFileName(const std::string& file);

// How a lock file stands for this process.
//   None  no lock file;
//   Own   a lock of this process;
//   Live  another holder that still runs: on this machine its process exists, from another
//         machine it has touched the lock within the last few touch intervals, judged by the
//         shared folder's own clock; an empty lock younger than a minute is being written;
//   Stale a holder that is gone: its process has ended on this machine, another machine has
//         not touched it for too long, or the lock is empty or unreadable and older than a
//         minute.
enum class LockState { None, Own, Live, Stale };
struct LockInfo {
  LockState State = LockState::None;
  LockHolder Holder;
  bool Empty = false;      // the lock names nobody
  int64_t ModifiedNs = 0;  // the lock file's modification time
};
LockInfo InspectLock(const std::string& file);

// The holder of a file's lock when another live process holds it. A stale lock is removed
// (and the notice below told, unless its process has ended on this machine, which is
// certain); one of this process is none.
std::optional<LockHolder> OtherLockHolder(const std::string& file);

// Whether the lock file beside file names this process, as the file on disk says now (another
// machine may have removed it as stale).
bool LockStillOwn(const std::string& file);

// Removes a file's lock whoever holds it, for the user who has been asked; true when no lock
// file is left.
bool RemoveLock(const std::string& file);

// What the program says when it removes a stale lock: the file and the holder it named. The
// engine installs the message; without one nothing is said.
void SetStaleLockNotice(std::function<void(const std::string& file, const LockHolder&)> notice);

// The interval at which a holder touches its lock files, so that other machines see it is
// still there. The environment variable ZEP_LOCK_INTERVAL_MS shortens it for tests (as a whole
// number of milliseconds, at least 100); otherwise it is 15 seconds.
std::chrono::milliseconds LockTouchInterval();
// How long another machine's lock may go untouched before it is stale: four intervals and two
// seconds more, since network file systems keep modification times in whole seconds.
std::chrono::milliseconds LockStaleAge();

// Touches every lock file this process holds (sets its modification time to now).
void TouchOwnLocks();

// Touches this process's locks from a thread of its own at the touch interval for as long as
// the object lives; the tool keeps one for the run of its command.
class TLockKeeper {
 public:
  TLockKeeper();
  ~TLockKeeper();
  TLockKeeper(const TLockKeeper&) = delete;
  TLockKeeper& operator=(const TLockKeeper&) = delete;

 private:
  struct State;
  State* state_;
};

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
  // written) leaves the file unlocked, as nobody else can lock it there either. A stale lock
  // is removed first; a live one is never taken.
  Result Acquire(const std::string& file, LockHolder* holder = nullptr);
  void Release();
  bool Held() const { return !lockFile_.empty(); }
  // Whether the lock file on disk still names this process (nobody has removed it as stale).
  bool StillOwn() const;
  // Whether a held lock has been taken away: its file is gone or names another holder. A lock
  // file that cannot be read just now is not taken for lost.
  bool Lost() const;

 private:
  std::string lockFile_;
};

// The name of the user running this program.
std::string UserName();

// The current time by the clock of the file system that holds dir: the modification time of
// a file just written there. The local clock when nothing can be written there.
int64_t FolderTimeNs(const std::string& dir);

}  // namespace platform
