// Advisory lock files that tell other planners on a shared folder who has a file open.
#include "platform/file_lock.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <utility>
#include <vector>

#include "platform/files.h"

namespace platform {

namespace {

// The lock files this process holds, with how many holders share each. The map
// is never destroyed, so that locks held by objects that outlive it at the end
// of the program (open plans in a static list) can still be released.
std::map<std::string, int>& OwnLocks() {
  static auto* locks = new std::map<std::string, int>;
  return *locks;
}

std::string LockText() {
  return UserName() + "\n" + HostName() + "\n" + std::to_string(::getpid()) + "\n";
}

// Reads a lock file. Lock files stand beside the data and are no part of its
// changes, so they are read straight, not through the counted file layer.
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
  return holder;
}

// Whether the holder is a process that has ended on this machine.
bool IsStale(const LockHolder& holder) {
  return holder.Host == HostName() && holder.Pid != static_cast<long>(::getpid()) &&
         !ProcessAlive(holder.Pid);
}

bool IsOwn(const LockHolder& holder) {
  return holder.Host == HostName() && holder.Pid == static_cast<long>(::getpid());
}

}  // namespace

std::string LockHolder::Describe() const {
  if (Host.empty()) return User;
  return User + " auf " + Host;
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

std::optional<LockHolder> OtherLockHolder(const std::string& file) {
  const std::string lockFile = LockFileName(file);
  if (OwnLocks().count(lockFile)) return std::nullopt;
  struct stat st;
  if (::stat(lockFile.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  const std::optional<LockHolder> holder = ReadLock(lockFile);
  if (!holder || IsOwn(*holder)) return std::nullopt;
  if (IsStale(*holder)) {
    ::unlink(lockFile.c_str());
    return std::nullopt;
  }
  return holder;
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
  auto& own = OwnLocks();
  if (const auto it = own.find(lockFile); it != own.end()) {
    ++it->second;
    lockFile_ = lockFile;
    return Result::Acquired;
  }
  // Two tries: a stale lock found on the first is removed and the second takes its place.
  for (int attempt = 0; attempt < 2; ++attempt) {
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
      own[lockFile] = 1;
      lockFile_ = lockFile;
      return Result::Acquired;
    }
    if (errno != EEXIST) return Result::NotPossible;
    const std::optional<LockHolder> found = ReadLock(lockFile);
    // A lock being written this very moment reads as empty; it belongs to someone.
    if (found && IsOwn(*found)) {
      own[lockFile] = 1;
      lockFile_ = lockFile;
      return Result::Acquired;
    }
    if (found && IsStale(*found)) {
      ::unlink(lockFile.c_str());
      continue;
    }
    if (holder) *holder = found.value_or(LockHolder{});
    return Result::HeldByOther;
  }
  return Result::NotPossible;
}

void TFileLock::Release() {
  if (lockFile_.empty()) return;
  auto& own = OwnLocks();
  const auto it = own.find(lockFile_);
  if (it != own.end() && --it->second <= 0) {
    own.erase(it);
    // Only a lock that still names this process is removed.
    const std::optional<LockHolder> found = ReadLock(lockFile_);
    if (found && IsOwn(*found)) ::unlink(lockFile_.c_str());
  }
  lockFile_.clear();
}

}  // namespace platform
