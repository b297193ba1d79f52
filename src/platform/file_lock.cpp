// Advisory lock files that tell other planners on a shared folder who has a file open.
#include "platform/file_lock.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/network_mount.h"

namespace platform {

namespace {

// The lock files this process holds, with how many holders share each. The map
// is never destroyed, so that locks held by objects that outlive it at the end
// of the program (open plans in a static list) can still be released. The lock
// keeper's thread reads it too, hence the mutex.
std::map<std::string, int>& OwnLocks() {
  static auto* locks = new std::map<std::string, int>;
  return *locks;
}
std::mutex& OwnLocksMutex() {
  static auto* mutex = new std::mutex;
  return *mutex;
}

bool IsOwnLockFile(const std::string& lockFile) {
  std::lock_guard<std::mutex> guard(OwnLocksMutex());
  return OwnLocks().count(lockFile) != 0;
}

std::function<void(const std::string&, const LockHolder&)>& StaleLockNotice() {
  static auto* notice = new std::function<void(const std::string&, const LockHolder&)>;
  return *notice;
}

// An empty or unreadable lock (its writer died before writing it) is stale after a minute.
constexpr int64_t kEmptyLockStaleNs = 60'000'000'000;

int64_t NowNs() {
  struct timespec ts;
  ::clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

int64_t ModifiedNs(const struct stat& st) {
  return static_cast<int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
}

// The lock text: user, host, process id and the time it was taken, one a line.
std::string LockText() {
  return UserName() + "\n" + HostName() + "\n" + std::to_string(::getpid()) + "\n" +
         std::to_string(static_cast<long long>(std::time(nullptr))) + "\n";
}

// Reads a lock file. Lock files stand beside the data and are no part of its
// changes, so they are read straight, not through the counted file layer.
// Empty when the file cannot be read; a holder without user or host when it
// names nobody.
std::optional<LockHolder> ReadLock(const std::string& lockFile) {
  const int fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  char buffer[4096];
  const ssize_t n = ::read(fd, buffer, sizeof buffer);
  ::close(fd);
  if (n < 0) return std::nullopt;
  const std::string text(buffer, static_cast<size_t>(n));
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 1;
  }
  LockHolder holder;
  if (lines.size() >= 1) holder.User = lines[0];
  if (lines.size() >= 2) holder.Host = lines[1];
  if (lines.size() >= 3) holder.Pid = std::strtol(lines[2].c_str(), nullptr, 10);
  if (lines.size() >= 4) holder.Since = std::strtoll(lines[3].c_str(), nullptr, 10);
  return holder;
}

bool IsOwn(const LockHolder& holder) {
  return holder.Host == HostName() && holder.Pid == static_cast<long>(::getpid());
}

// Whether the folder of a lock file is on a file system that may let two machines create the
// same file exclusively at once: SMB through smbnetfs does (in a test, both of two simultaneous
// exclusive creations succeeded more often than not), so a lock made there is read back.
bool ExclusiveCreateInDoubt(const std::string& lockFile) {
  const std::optional<NetworkMount> mount = NetworkMountOf(DirectoryPart(lockFile));
  return mount && mount->FileSystem == "fuse.smbnetfs";
}
// How long after writing its lock a process reads it back where creating is not exclusive.
constexpr auto kLockReadBackPause = std::chrono::milliseconds(150);

// How long a lock found empty is read again before it counts as one that names nobody: its
// holder makes it and writes its text with two calls, and a reader may come between them.
constexpr int kEmptyLockRereads = 10;
constexpr auto kEmptyLockRereadPause = std::chrono::milliseconds(30);

LockInfo Judge(const std::string& lockFile) {
  LockInfo info;
  struct stat st;
  if (::stat(lockFile.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return info;
  std::optional<LockHolder> holder = ReadLock(lockFile);
  for (int reread = 0;
       reread < kEmptyLockRereads && (!holder || holder->User.empty() || holder->Host.empty());
       ++reread) {
    std::this_thread::sleep_for(kEmptyLockRereadPause);
    if (::stat(lockFile.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return LockInfo();
    holder = ReadLock(lockFile);
  }
  info.Holder = holder.value_or(LockHolder{});
  info.ModifiedNs = ModifiedNs(st);
  if (info.Holder.Since == 0) info.Holder.Since = static_cast<int64_t>(st.st_mtim.tv_sec);
  info.Empty = !holder || holder->User.empty() || holder->Host.empty();
  if (!info.Empty && IsOwn(info.Holder)) {
    info.State = LockState::Own;
    return info;
  }
  if (!info.Empty && info.Holder.Host == HostName()) {
    info.State = ProcessAlive(info.Holder.Pid) ? LockState::Live : LockState::Stale;
    return info;
  }
  // Another machine's lock, or one that names nobody: its age by the folder's own clock, so
  // that machines whose clocks disagree judge alike.
  const int64_t age = FolderTimeNs(DirectoryPart(lockFile)) - ModifiedNs(st);
  const int64_t limit =
      info.Empty ? kEmptyLockStaleNs
                 : std::chrono::duration_cast<std::chrono::nanoseconds>(LockStaleAge()).count();
  info.State = age > limit ? LockState::Stale : LockState::Live;
  return info;
}

// Removes a stale lock; true when it is gone. One judged by its age (another machine's, or
// one naming nobody) is told, since that judgement is the program's and the user may want to
// know; one of a process that has ended on this machine goes quietly, as it is certain.
bool RemoveStale(const std::string& file, const std::string& lockFile, const LockInfo& info) {
  // A lock that changed since it was judged (another process removed the stale one and took
  // the file, or its holder touched it after all) is not this judgement's to remove.
  struct stat st;
  if (::stat(lockFile.c_str(), &st) != 0) return true;
  if (ModifiedNs(st) != info.ModifiedNs) return true;
  if (::unlink(lockFile.c_str()) != 0 && errno != ENOENT) return false;
  const bool certain = !info.Empty && info.Holder.Host == HostName();
  if (!certain && StaleLockNotice()) StaleLockNotice()(ResolvePath(file), info.Holder);
  return true;
}

std::string TimeText(int64_t seconds) {
  const time_t t = static_cast<time_t>(seconds);
  struct tm local {};
  ::localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, "%d.%m.%Y %H:%M", &local);
  return text;
}

}  // namespace

std::string LockHolder::Describe() const {
  if (User.empty() && Host.empty()) return "unbekannt";
  if (Host.empty()) return User;
  return User + " auf " + Host;
}

std::string LockHolder::DescribeInFull() const {
  std::string text = Describe() + " (";
  if (Pid > 0) text += "Prozess " + std::to_string(Pid) + ", ";
  return text + "seit " + TimeText(Since) + ")";
}

std::string LockHolder::SinceText() const {
  return TimeText(Since);
}

std::string LockFileName(const std::string& file) {
  return ResolvePath(file) + ".~LK";
}

std::string UserName() {
  std::vector<char> buffer(4096);
  struct passwd pw;
  struct passwd* found = nullptr;
  if (::getpwuid_r(::geteuid(), &pw, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_name && found->pw_name[0] != '\0') {
    return found->pw_name;
  }
  return std::to_string(::geteuid());
}

int64_t FolderTimeNs(const std::string& dir) {
  // A file of this process's own name, written, examined and removed at once.
  const std::string probe = (dir.empty() ? std::string("./") : dir) + ".~clock." + HostName() +
                            "." + std::to_string(::getpid());
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return NowNs();
  struct stat st;
  const bool ok = ::write(fd, "t", 1) == 1 && ::fstat(fd, &st) == 0;
  ::close(fd);
  // The time the server gave the file; some file systems set it only when the file is closed.
  struct stat after;
  const bool statted = ::stat(probe.c_str(), &after) == 0;
  ::unlink(probe.c_str());
  if (statted) return ModifiedNs(after);
  return ok ? ModifiedNs(st) : NowNs();
}

std::chrono::milliseconds LockTouchInterval() {
  // A test switch: ZEP_LOCK_INTERVAL_MS=500 lets a test see a stale lock after two seconds.
  if (const char* text = std::getenv("ZEP_LOCK_INTERVAL_MS")) {
    const long ms = std::strtol(text, nullptr, 10);
    if (ms >= 100) return std::chrono::milliseconds(ms);
  }
  return std::chrono::milliseconds(15'000);
}

std::chrono::milliseconds LockStaleAge() {
  return LockTouchInterval() * 4 + std::chrono::milliseconds(2'000);
}

void SetStaleLockNotice(std::function<void(const std::string&, const LockHolder&)> notice) {
  StaleLockNotice() = std::move(notice);
}

LockInfo InspectLock(const std::string& file) {
  const std::string lockFile = LockFileName(file);
  if (IsOwnLockFile(lockFile)) {
    LockInfo info;
    info.State = LockState::Own;
    return info;
  }
  return Judge(lockFile);
}

std::optional<LockHolder> OtherLockHolder(const std::string& file) {
  const std::string lockFile = LockFileName(file);
  if (IsOwnLockFile(lockFile)) return std::nullopt;
  const LockInfo info = Judge(lockFile);
  if (info.State == LockState::Stale) {
    RemoveStale(file, lockFile, info);
    // Whoever may have taken the file meanwhile is judged afresh.
    const LockInfo now = Judge(lockFile);
    if (now.State == LockState::Live) return now.Holder;
    return std::nullopt;
  }
  if (info.State != LockState::Live) return std::nullopt;
  return info.Holder;
}

bool LockStillOwn(const std::string& file) {
  const std::optional<LockHolder> found = ReadLock(LockFileName(file));
  return found && IsOwn(*found);
}

bool RemoveLock(const std::string& file) {
  const std::string lockFile = LockFileName(file);
  {
    std::lock_guard<std::mutex> guard(OwnLocksMutex());
    OwnLocks().erase(lockFile);
  }
  return ::unlink(lockFile.c_str()) == 0 || errno == ENOENT;
}

void TouchOwnLocks() {
  std::vector<std::string> files;
  {
    std::lock_guard<std::mutex> guard(OwnLocksMutex());
    for (const auto& entry : OwnLocks()) files.push_back(entry.first);
  }
  // The lock's own bytes are written again rather than its time set: a write takes the file
  // server's clock, where setting the time would take this machine's. Only a lock that still
  // names this process is touched.
  for (const std::string& lockFile : files) {
    const std::optional<LockHolder> found = ReadLock(lockFile);
    if (!found || !IsOwn(*found)) continue;
    {
      std::lock_guard<std::mutex> guard(OwnLocksMutex());
      if (!OwnLocks().count(lockFile)) continue;
    }
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) continue;
    char buffer[4096];
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, 0);
    if (n > 0 && ::pwrite(fd, buffer, static_cast<size_t>(n), 0) != n) {
      // A lock that cannot be touched goes stale for the others, as its holder would.
    }
    ::close(fd);
  }
}

struct TLockKeeper::State {
  std::mutex mutex;
  std::condition_variable wake;
  bool stop = false;
  std::thread thread;
};

TLockKeeper::TLockKeeper() : state_(new State) {
  state_->thread = std::thread([state = state_] {
    std::unique_lock<std::mutex> guard(state->mutex);
    while (!state->wake.wait_for(guard, LockTouchInterval(), [state] { return state->stop; })) {
      guard.unlock();
      TouchOwnLocks();
      guard.lock();
    }
  });
}

TLockKeeper::~TLockKeeper() {
  {
    std::lock_guard<std::mutex> guard(state_->mutex);
    state_->stop = true;
  }
  state_->wake.notify_all();
  state_->thread.join();
  delete state_;
}

TFileLock::~TFileLock() {
  Release();
}

TFileLock::TFileLock(TFileLock&& other) noexcept : lockFile_(std::move(other.lockFile_)) {
  other.lockFile_.clear();
}

TFileLock& TFileLock::operator=(TFileLock&& other) noexcept {
  if (this != &other) {
    Release();
    lockFile_ = std::move(other.lockFile_);
    other.lockFile_.clear();
  }
  return *this;
}

TFileLock::Result TFileLock::Acquire(const std::string& file, LockHolder* holder) {
  Release();
  const std::string lockFile = LockFileName(file);
  {
    std::lock_guard<std::mutex> guard(OwnLocksMutex());
    auto& own = OwnLocks();
    if (const auto it = own.find(lockFile); it != own.end()) {
      ++it->second;
      lockFile_ = lockFile;
      return Result::Acquired;
    }
  }
  auto take = [this, &lockFile] {
    std::lock_guard<std::mutex> guard(OwnLocksMutex());
    OwnLocks()[lockFile] = 1;
    lockFile_ = lockFile;
    return Result::Acquired;
  };
  // A few tries: a stale lock found on the first is removed and the next takes its place.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int fd = ::open(lockFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      const std::string text = LockText();
      const bool written =
          ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
      ::close(fd);
      if (!written) {
        ::unlink(lockFile.c_str());
        return Result::NotPossible;
      }
      if (ExclusiveCreateInDoubt(lockFile)) {
        // Where two machines may both have made the file, the one whose text it holds after a
        // moment has it; the other one's text was overwritten.
        std::this_thread::sleep_for(kLockReadBackPause);
        const LockInfo again = Judge(lockFile);
        if (again.State == LockState::None) continue;
        if (again.State != LockState::Own) {
          if (holder) *holder = again.Holder;
          return Result::HeldByOther;
        }
      }
      return take();
    }
    // Over SFTP an exclusive create of an existing file fails with a general error (EPERM)
    // rather than EEXIST; a lock file that is there is judged either way.
    if (errno != EEXIST) {
      struct stat st;
      if (::lstat(lockFile.c_str(), &st) != 0) return Result::NotPossible;
    }
    const LockInfo found = Judge(lockFile);
    if (found.State == LockState::Own) return take();
    if (found.State == LockState::None) continue;  // let go of meanwhile
    if (found.State == LockState::Stale) {
      if (!RemoveStale(file, lockFile, found)) return Result::NotPossible;
      continue;
    }
    if (holder) *holder = found.Holder;
    return Result::HeldByOther;
  }
  return Result::NotPossible;
}

bool TFileLock::StillOwn() const {
  if (lockFile_.empty()) return false;
  const std::optional<LockHolder> found = ReadLock(lockFile_);
  return found && IsOwn(*found);
}

bool TFileLock::Lost() const {
  if (lockFile_.empty()) return false;
  struct stat st;
  if (::stat(lockFile_.c_str(), &st) != 0) return errno == ENOENT;
  const std::optional<LockHolder> found = ReadLock(lockFile_);
  if (!found) return false;
  // A lock being written names nobody for a moment; it is another holder's either way.
  return !IsOwn(*found);
}

void TFileLock::Release() {
  if (lockFile_.empty()) return;
  bool last = false;
  {
    std::lock_guard<std::mutex> guard(OwnLocksMutex());
    auto& own = OwnLocks();
    const auto it = own.find(lockFile_);
    if (it != own.end() && --it->second <= 0) {
      own.erase(it);
      last = true;
    }
  }
  if (last) {
    // Only a lock that still names this process is removed.
    const std::optional<LockHolder> found = ReadLock(lockFile_);
    if (found && IsOwn(*found)) ::unlink(lockFile_.c_str());
  }
  lockFile_.clear();
}

}  // namespace platform
