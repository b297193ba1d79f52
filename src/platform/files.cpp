// Paths and files on a file system that distinguishes case, for a system whose names do not.
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>
#include <vector>

#include "platform/file_lock.h"
#include "platform/platform_state.h"
#include "platform/text.h"
#include "platform/write_fence.h"

namespace platform {

namespace {

long atomicWriteFailAfter = -1;

// The fault hook: the operation numbered faultAt (counting from 1 since the
// hook was set) fails with faultErrno. Every thread's file operations are
// counted, hence the atomic count; the hooks themselves are set by a test
// while no other thread works.
long faultAt = 0;
int faultErrno = 0;
std::atomic<long> operationCount{0};
bool faultHit = false;
// So many operations from faultAt on fail.
long faultTimes = 1;

// The kill hook: the operation numbered killAt ends the process instead.
long killAt = 0;

// The stale-size hook: so many bytes short of their end do the next staleOpens whole-file
// reads stop.
uint64_t staleBytes = 0;
int staleOpens = 0;

[[noreturn]] void EndAsIfKilled() {
  ::_exit(137);
}

// Counts one file operation; true (with errno set) when it is the one to fail.
bool Fault() {
  ++operationCount;
  if (killAt > 0 && operationCount == killAt) EndAsIfKilled();
  if (faultAt <= 0 || operationCount < faultAt || operationCount >= faultAt + faultTimes)
    return false;
  faultHit = true;
  errno = faultErrno;
  return true;
}

int OpenCounted(const char* path, int flags, mode_t mode = 0) {
  if (Fault()) return -1;
  return ::open(path, flags, mode);
}

int RenameCounted(const char* from, const char* to) {
  if (Fault()) return -1;
  return ::rename(from, to);
}

int UnlinkCounted(const char* path) {
  if (Fault()) return -1;
  return ::unlink(path);
}

// Whether an error means that the file is held open elsewhere, for which a rename or removal
// is worth another try: EEXIST from a rename through smbnetfs while another machine has the
// target open, EBUSY from smbnetfs while this machine has it open and from a CIFS mount.
bool HeldOpenElsewhere(int err, bool renaming) {
  return err == EBUSY || (renaming && err == EEXIST);
}

// Runs a rename or removal, and while it fails because the file is held open elsewhere, runs
// it again after a pause that grows from 10 ms to 250 ms, for kBusyRetryMs in all; 0 or the
// errno of the last attempt. A rename that replaces a file cannot meet an existing target in
// any other sense, so EEXIST is only ever a file held open.
template <class Operation>
int RetryWhileHeldOpen(bool renaming, const Operation& operation) {
  int waited = 0;
  int pause = 10;
  for (;;) {
    if (operation() == 0) return 0;
    const int err = errno;
    if (!HeldOpenElsewhere(err, renaming) || waited >= kBusyRetryMs) return err;
    std::this_thread::sleep_for(std::chrono::milliseconds(pause));
    waited += pause;
    pause = pause * 2 > 250 ? 250 : pause * 2;
  }
}

// The DOS code of a rename or removal that failed with err after RetryWhileHeldOpen.
int HeldOpenCode(int err, bool renaming) {
  if (renaming && err == EEXIST) return dos::kSharingViolation;
  return DosErrorFromErrno(err);
}

// Asks the file system for the status of the open file afresh, then gives it: a network mount
// that caches attributes (FUSE's attr_timeout, CIFS's actimeo) refreshes them for
// AT_STATX_FORCE_SYNC, and the reads of the file then end at its true size. A kernel or file
// system without statx is asked the ordinary way.
int FreshStatus(int fd, struct stat* st) {
  struct statx ignored;
  ::statx(fd, "", AT_EMPTY_PATH | AT_STATX_FORCE_SYNC, STATX_BASIC_STATS, &ignored);
  return ::fstat(fd, st);
}

// The same for a name; links are followed, as stat() does.
int FreshStatusOfName(const char* name, struct stat* st) {
  struct statx ignored;
  ::statx(AT_FDCWD, name, AT_STATX_FORCE_SYNC, STATX_BASIC_STATS, &ignored);
  return ::stat(name, st);
}

int FsyncCounted(int fd) {
  if (Fault()) return -1;
  return ::fsync(fd);
}

ssize_t WriteCounted(int fd, const char* data, size_t size) {
  // A kill in the middle of a write leaves half of it on disk.
  if (killAt > 0 && operationCount + 1 == killAt) {
    [[maybe_unused]] const ssize_t half = ::write(fd, data, size / 2);
    EndAsIfKilled();
  }
  if (Fault()) return -1;
  return ::write(fd, data, size);
}

std::string WithSlash(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// The key under which two names match without regard to case. A name that
// is UTF-8 is compared by its Windows-1252 form, so that "büro.abt" on disk
// matches "BÜRO.ABT" whether the caller spells it in UTF-8 or in 1252.
std::string FoldName(const std::string& name) {
  bool ascii = true;
  for (const char c : name) ascii = ascii && static_cast<uint8_t>(c) < 0x80;
  if (!ascii && IsValidUtf8(name)) return AnsiUpper(Utf8ToAnsi(name));
  return AnsiUpper(name);
}

// The entry of dir whose name matches name without regard to case; the
// first in byte order when several do, empty when none does.
std::string FindEntryNoCase(const std::string& dir, const std::string& name) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return std::string();
  const std::string key = FoldName(name);
  std::string found;
  while (const dirent* e = ::readdir(d)) {
    const std::string entry = e->d_name;
    if (entry == "." || entry == "..") continue;
    if (FoldName(entry) == key && (found.empty() || entry < found)) found = entry;
  }
  ::closedir(d);
  return found;
}

// Upper case for a name the system makes: Windows-1252 by its rules; in a
// UTF-8 name only ASCII letters and the Latin-1 letters, so the name stays
// well-formed.
std::string UpperName(const std::string& name) {
  bool ascii = true;
  for (const char c : name) ascii = ascii && static_cast<uint8_t>(c) < 0x80;
  if (ascii || !IsValidUtf8(name)) return AnsiUpper(name);
  std::string out = name;
  for (size_t i = 0; i < out.size(); ++i) {
    const auto c = static_cast<uint8_t>(out[i]);
    if (c >= 'a' && c <= 'z') {
      out[i] = static_cast<char>(c - 0x20);
    } else if (c == 0xC3 && i + 1 < out.size()) {
      const auto n = static_cast<uint8_t>(out[i + 1]);
      // U+00E0..U+00FE except U+00F7 are lower-case letters with a partner 0x20 below.
      if (n >= 0xA0 && n <= 0xBE && n != 0xB7) out[i + 1] = static_cast<char>(n - 0x20);
      ++i;
    }
  }
  return out;
}

int LastErrorCode() {
  return DosErrorFromErrno(errno);
}

std::string CurrentDirectory() {
  std::vector<char> buffer(PATH_MAX);
  while (!::getcwd(buffer.data(), buffer.size())) {
    if (errno != ERANGE) return "/";
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

bool WriteAll(int fd, const std::string& bytes, int& code) {
  size_t done = 0;
  while (done < bytes.size()) {
    size_t chunk = bytes.size() - done;
    if (atomicWriteFailAfter >= 0) {
      const size_t allowed = static_cast<size_t>(atomicWriteFailAfter);
      if (done >= allowed) {
        code = dos::kWriteError;
        return false;
      }
      if (chunk > allowed - done) chunk = allowed - done;
    }
    const ssize_t n = WriteCounted(fd, bytes.data() + done, chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      // An input/output error while writing is a write error, not the read error EIO maps to.
      code = errno == EIO ? dos::kWriteError : LastErrorCode();
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// Whether this process may write the file or folder. Root may write
// anything, and access() says so; for root the mode bits decide, so that a
// file or folder without any write bit stays write protected, as a user
// expects of something marked read-only.
bool MayWrite(const std::string& path, const struct stat& st) {
  if (::geteuid() == 0) return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
  return ::access(path.c_str(), W_OK) == 0;
}

struct tm LocalTime(time_t t) {
  struct tm local {};
  ::localtime_r(&t, &local);
  return local;
}

}  // namespace

int DosErrorFromErrno(int err) {
  switch (err) {
    case 0:
      return dos::kOk;
    case ENOENT:
      return dos::kFileNotFound;
    case ENOTDIR:
      return dos::kPathNotFound;
    case EMFILE:
    case ENFILE:
      return dos::kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
      return dos::kAccessDenied;
    case EBADF:
      return dos::kInvalidHandle;
    case ENOMEM:
      return dos::kNotEnoughMemory;
    case EXDEV:
      return dos::kNotSameDevice;
    case EIO:
      return dos::kReadError;
    case ENOSPC:
    case EDQUOT:
      return dos::kDiskFull;
    case EOPNOTSUPP:
    case ENOSYS:
      return dos::kNotSupported;
    // A connection to the file server that is down or broke off.
    case ENOTCONN:
    case ECONNRESET:
    case ECONNABORTED:
    case ECONNREFUSED:
    case ENETDOWN:
    case ENETUNREACH:
    case ENETRESET:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENOLINK:
    case EREMOTEIO:
      return dos::kNetworkError;
    case ESTALE:
      return dos::kNetworkNameGone;
    case EEXIST:
      return dos::kFileExists;
    case EINVAL:
      return dos::kInvalidParameter;
    case ETIMEDOUT:
      return dos::kTimeout;
    case EROFS:
      return dos::kWriteProtected;
    case EBUSY:
    case ETXTBSY:
    case EAGAIN:
      return dos::kBusy;
    case ENAMETOOLONG:
      return dos::kNameTooLong;
    case EFBIG:
    case EOVERFLOW:
      return dos::kFileTooBig;
    case EINTR:
    case ECANCELED:
      return dos::kInterrupted;
    case ELOOP:
      return dos::kTooManyLinks;
    default:
      return 1000 + err;
  }
}

std::string ProgramDirectory() {
  const std::string& chosen = TPlatformSlot::Current().ProgramDirectory;
  if (!chosen.empty()) return chosen;
  // The executable's folder is found once; it cannot change while the program runs.
  static const std::string executables = [] {
    std::string dir;
    std::vector<char> buffer(PATH_MAX + 1);
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n > 0) {
      dir = DirectoryPart(std::string(buffer.data(), static_cast<size_t>(n)));
      // A system installation keeps its programs in .../bin and its data in .../share/zep.
      const std::string suffix = "/bin/";
      if (dir.size() > suffix.size() &&
          dir.compare(dir.size() - suffix.size(), suffix.size(), suffix) == 0) {
        const std::string shared = dir.substr(0, dir.size() - suffix.size()) + "/share/zep/";
        if (DirectoryExists(shared)) dir = shared;
      }
    }
    if (dir.empty()) dir = WithSlash(CurrentDirectory());
    return dir;
  }();
  return executables;
}

void SetProgramDirectory(const std::string& dir) {
  TPlatformSlot::Current().ProgramDirectory = dir.empty() ? std::string() : WithSlash(dir);
}

bool FileExists(const std::string& name) {
  struct stat st;
  return !name.empty() && ::stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool MayWriteTo(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && MayWrite(path, st);
}

bool DirectoryExists(const std::string& name) {
  struct stat st;
  return !name.empty() && ::stat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string ResolvePath(const std::string& path) {
  if (path.empty()) return path;
  // A path that is there as it is written needs no search: each of its components is there too.
  if (Exists(path)) return path;
  std::string result;
  size_t pos = 0;
  if (path[0] == '/') {
    result = "/";
    pos = 1;
  }
  bool searching = true;  // false once a component matched nothing
  while (pos <= path.size()) {
    size_t end = path.find('/', pos);
    if (end == std::string::npos) end = path.size();
    const std::string component = path.substr(pos, end - pos);
    std::string chosen = component;
    if (searching && !component.empty() && component != "." && component != "..") {
      if (!Exists(result + component)) {
        const std::string match = FindEntryNoCase(result, component);
        if (match.empty()) {
          searching = false;
        } else {
          chosen = match;
        }
      }
    }
    result += chosen;
    if (end < path.size()) result += '/';
    pos = end + 1;
  }
  return result;
}

std::string ExpandPath(const std::string& name) {
  if (name.empty()) return name;
  const std::string absolute = name[0] == '/' ? name : WithSlash(CurrentDirectory()) + name;
  std::vector<std::string> parts;
  size_t pos = 0;
  while (pos <= absolute.size()) {
    size_t end = absolute.find('/', pos);
    if (end == std::string::npos) end = absolute.size();
    const std::string component = absolute.substr(pos, end - pos);
    if (component == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!component.empty() && component != ".") {
      parts.push_back(component);
    }
    pos = end + 1;
  }
  std::string normal;
  for (const std::string& part : parts) normal += "/" + part;
  if (normal.empty()) normal = "/";
  const char last = absolute.back();
  if (normal.size() > 1 && (last == '/' || absolute.ends_with("/.") || absolute.ends_with("/.."))) {
    normal += '/';
  }
  return ResolvePath(normal);
}

std::string CanonicalPath(const std::string& name) {
  std::string expanded = ExpandPath(name);
  if (expanded.empty()) return expanded;
  char* real = ::realpath(expanded.c_str(), nullptr);
  if (!real) return expanded;
  std::string result = real;
  std::free(real);
  return result;
}

std::string FileNamePart(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string DirectoryPart(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string ExtensionPart(const std::string& path) {
  const std::string name = FileNamePart(path);
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

std::string ReplaceExtension(const std::string& path, const std::string& ext) {
  const std::string dir = DirectoryPart(path);
  std::string name = FileNamePart(path);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  if (!ext.empty()) name += "." + ext;
  return dir + name;
}

std::string SystemFileName(const std::string& path) {
  if (path.empty()) return path;
  std::string resolved = ResolvePath(path);
  if (Exists(resolved)) return resolved;
  const std::string dir = DirectoryPart(path);
  const std::string name = FileNamePart(path);
  return (dir.empty() ? std::string() : ResolvePath(dir)) + UpperName(name);
}

int OpenForReading(const std::string& name, int& code, struct stat* info) {
  // Without O_NONBLOCK opening a FIFO would wait for a writer; a folder, a
  // device or a FIFO is no file of the system and is refused once it is seen
  // for what it is.
  const int fd = OpenCounted(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    code = LastErrorCode();
    return -1;
  }
  struct stat st;
  if (FreshStatus(fd, &st) != 0) {
    code = LastErrorCode();
    ::close(fd);
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    code = dos::kNotRegularFile;
    ::close(fd);
    return -1;
  }
  // Of the flags the descriptor was opened with, only O_NONBLOCK is one F_SETFL changes.
  ::fcntl(fd, F_SETFL, 0);
  if (info) *info = st;
  code = dos::kOk;
  return fd;
}

std::FILE* OpenStreamForReading(const std::string& name, int& code) {
  const int fd = OpenForReading(name, code);
  if (fd < 0) return nullptr;
  std::FILE* f = ::fdopen(fd, "rb");
  if (!f) {
    code = LastErrorCode();
    ::close(fd);
  }
  return f;
}

namespace {

// One attempt of ReadWholeFile: the bytes up to the end of the file, and in size the size the
// file system gives for it once they are read (asked afresh).
int ReadWholeFileOnce(const std::string& name, std::string& bytes, uint64_t maxSize,
                      uint64_t& size) {
  bytes.clear();
  int code = dos::kOk;
  struct stat st;
  const int fd = OpenForReading(name, code, &st);
  if (fd < 0) return code;
  if (static_cast<uint64_t>(st.st_size) > maxSize) {
    ::close(fd);
    return kFileTooLarge;
  }
  if (st.st_size > 0) bytes.reserve(static_cast<size_t>(st.st_size));
  // A stale size of the test hook: the reads end that many bytes early, as the kernel ends them
  // at the size it keeps.
  uint64_t end = UINT64_MAX;
  if (staleOpens > 0) {
    --staleOpens;
    const auto known = static_cast<uint64_t>(st.st_size);
    end = known > staleBytes ? known - staleBytes : 0;
  }
  char buffer[65536];
  for (;;) {
    const size_t want = end - bytes.size() < sizeof buffer ? static_cast<size_t>(end - bytes.size())
                                                           : sizeof buffer;
    const ssize_t n = want == 0 ? 0 : ::read(fd, buffer, want);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      code = errno == EIO ? dos::kReadError : LastErrorCode();
      ::close(fd);
      bytes.clear();
      return code;
    }
    // A file that grows while it is read is still held to the limit.
    if (bytes.size() + static_cast<size_t>(n) > maxSize) {
      ::close(fd);
      bytes.clear();
      return kFileTooLarge;
    }
    bytes.append(buffer, static_cast<size_t>(n));
  }
  size = static_cast<uint64_t>(st.st_size);
  if (FreshStatus(fd, &st) == 0 && static_cast<uint64_t>(st.st_size) > size)
    size = static_cast<uint64_t>(st.st_size);
  ::close(fd);
  return dos::kOk;
}

}  // namespace

int ReadWholeFile(const std::string& name, std::string& bytes, uint64_t maxSize) {
  // The pauses between attempts add up to more than a second, the time for which FUSE and
  // CIFS keep attributes by default, for a mount where asking afresh does not help.
  constexpr int kPauseMs[kShortReadAttempts - 1] = {50, 300, 900};
  for (int attempt = 0;; ++attempt) {
    uint64_t size = 0;
    const int code = ReadWholeFileOnce(name, bytes, maxSize, size);
    if (code != dos::kOk || bytes.size() >= size) return code;
    if (attempt + 1 == kShortReadAttempts) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(kPauseMs[attempt]));
  }
  bytes.clear();
  return dos::kReadError;
}

void SetFileKill(long n) {
  killAt = n;
  operationCount = 0;
}

void SetStaleSize(uint64_t bytes, int opens) {
  staleBytes = bytes;
  staleOpens = bytes > 0 ? opens : 0;
}

void SetFileFault(long n, int err, long times) {
  faultAt = n;
  faultErrno = err;
  faultTimes = times > 0 ? times : 1;
  operationCount = 0;
  faultHit = false;
}

long FileOperationCount() {
  return operationCount;
}

bool FileFaultHit() {
  return faultHit;
}

std::string HostName() {
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "localhost";
  return name;
}

namespace {

// The stamp of the file of st, its bytes read through fd where they are needed (at offset 0 on,
// so that a read position is kept).
FileStamp StampOf(const struct stat& st, int fd) {
  FileStamp stamp;
  stamp.Exists = true;
  stamp.Size = static_cast<uint64_t>(st.st_size);
  stamp.ModifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  if (st.st_mtim.tv_nsec != 0) return stamp;
  // Whole seconds: FNV-1a over the bytes of a regular file of a size the system's files have.
  if (fd >= 0 && S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) <= kDefaultMaxFileSize) {
    uint64_t hash = 14695981039346656037ull;
    char buffer[65536];
    off_t offset = 0;
    ssize_t n;
    while ((n = ::pread(fd, buffer, sizeof buffer, offset)) > 0) {
      for (ssize_t i = 0; i < n; ++i) {
        hash ^= static_cast<unsigned char>(buffer[i]);
        hash *= 1099511628211ull;
      }
      offset += n;
    }
    stamp.ContentHash = hash;
  }
  return stamp;
}

}  // namespace

FileStamp StampOfFile(const std::string& name) {
  // Asked afresh, so that a network mount's cached attributes do not hide a change another
  // machine made a moment ago.
  struct stat st;
  if (FreshStatusOfName(name.c_str(), &st) != 0) return FileStamp();
  // Only a regular file is opened for its bytes, and only when they are needed.
  const bool hashed = st.st_mtim.tv_nsec == 0 && S_ISREG(st.st_mode);
  const int fd = hashed ? ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY) : -1;
  FileStamp stamp = StampOf(st, fd);
  if (fd >= 0) ::close(fd);
  return stamp;
}

FileStamp StampOfOpenFile(int fd, const struct stat* known) {
  if (known) return StampOf(*known, fd);
  struct stat st;
  if (FreshStatus(fd, &st) != 0) return FileStamp();
  return StampOf(st, fd);
}

bool ProcessAlive(long pid) {
  if (pid <= 0) return false;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// How old another machine's temporary file must be to count as left over.
constexpr int64_t kForeignTemporaryAgeNs = 600ll * 1000000000;

int RemoveStaleTemporaries(const std::string& name, const std::string& goneHost, long gonePid) {
  const std::string dir = DirectoryPart(name);
  const std::string prefix = "." + FileNamePart(name) + ".";
  const std::string host = HostName();
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return 0;
  std::vector<std::string> stale;
  int64_t folderNow = 0;
  while (const dirent* e = ::readdir(d)) {
    const std::string entry = e->d_name;
    if (!entry.starts_with(prefix)) continue;
    // HOST.PID.XXXXXX after the prefix; the host may itself hold dots.
    const std::string rest = entry.substr(prefix.size());
    const size_t lastDot = rest.rfind('.');
    if (lastDot == std::string::npos || rest.size() - lastDot - 1 != 6) continue;
    const size_t pidDot = lastDot == 0 ? std::string::npos : rest.rfind('.', lastDot - 1);
    if (pidDot == std::string::npos) continue;
    const std::string pidText = rest.substr(pidDot + 1, lastDot - pidDot - 1);
    if (pidText.empty() || pidText.size() > 10 ||
        pidText.find_first_not_of("0123456789") != std::string::npos) {
      continue;
    }
    const long pid = std::strtol(pidText.c_str(), nullptr, 10);
    if (gonePid > 0 && pid == gonePid && rest.substr(0, pidDot) == goneHost) {
      stale.push_back(dir + entry);
      continue;
    }
    if (rest.substr(0, pidDot) != host) {
      // Another machine's process cannot be asked; a save takes seconds, so a
      // temporary file untouched for ten minutes by the folder's clock is left over.
      struct stat st;
      if (::lstat((dir + entry).c_str(), &st) != 0) continue;
      if (folderNow == 0) folderNow = FolderTimeNs(dir);
      const int64_t modified =
          static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
      if (folderNow - modified > kForeignTemporaryAgeNs) stale.push_back(dir + entry);
      continue;
    }
    // This process saves one file at a time, so a temporary file of its own
    // for this target is left over from an earlier save as well.
    if (pid != static_cast<long>(::getpid()) && ProcessAlive(pid)) continue;
    stale.push_back(dir + entry);
  }
  ::closedir(d);
  int removed = 0;
  for (const std::string& path : stale) {
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && UnlinkCounted(path.c_str()) == 0)
      ++removed;
  }
  return removed;
}

bool MayWriteFile(const std::string& name) {
  struct stat st;
  if (::stat(name.c_str(), &st) != 0) return true;
  return MayWrite(name, st);
}

bool CopyFileMode(const std::string& source, const std::string& target) {
  struct stat st;
  return ::stat(source.c_str(), &st) == 0 && ::chmod(target.c_str(), st.st_mode & 07777) == 0;
}

void SetAtomicWriteFailAfter(long bytes) {
  atomicWriteFailAfter = bytes;
}

int AtomicWriteFile(const std::string& name, const std::string& bytes) {
  if (name.empty()) return dos::kFileNotFound;
  // A link stays a link: the file it points to is the one replaced.
  std::string target = name;
  struct stat st;
  if (::lstat(name.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    if (char* real = ::realpath(name.c_str(), nullptr)) {
      target = real;
      std::free(real);
    }
  }
  const bool existed = ::stat(target.c_str(), &st) == 0;
  if (existed && S_ISDIR(st.st_mode)) return dos::kAccessDenied;
  // A device or a pipe is never replaced by a file (as root, the rename would
  // put a plain file in place of /dev/null).
  if (existed && !S_ISREG(st.st_mode)) return dos::kNotRegularFile;
  // The rename would replace even a write-protected file; like writing in
  // place, saving must fail on it. The mode bits decide, since for root
  // access() allows everything.
  if (existed && !MayWrite(target, st)) return dos::kAccessDenied;
  const std::string dir = DirectoryPart(target);
  const std::string dirName = dir.empty() ? std::string(".") : dir;
  struct stat dirSt;
  if (::stat(dirName.c_str(), &dirSt) == 0 && !MayWrite(dirName, dirSt)) {
    return dos::kAccessDenied;
  }
  mode_t mode;
  if (existed) {
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }

  if (!PassWriteFence(target, FenceStep::Write, &bytes)) return dos::kChangeLost;
  RemoveStaleTemporaries(target);
  // The temporary name tells which process on which host writes it, so that
  // one left by a killed save can be told from one being written.
  std::string temp = dir + "." + FileNamePart(target) + "." + HostName() + "." +
                     std::to_string(::getpid()) + ".XXXXXX";
  const int fd = Fault() ? -1 : ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? dos::kPathNotFound : LastErrorCode();

  int code = dos::kOk;
  bool good = WriteAll(fd, bytes, code);
  if (good && ::fchmod(fd, mode) != 0) {
    code = LastErrorCode();
    good = false;
  }
  if (good && existed) {
    // Only the owner or root may hand a file to another owner; otherwise it stays ours.
    if (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) {
      [[maybe_unused]] const int ignored = ::fchown(fd, st.st_uid, st.st_gid);
    }
  }
  if (good && FsyncCounted(fd) != 0) {
    code = errno == EIO ? dos::kWriteError : LastErrorCode();
    good = false;
  }
  if (::close(fd) != 0 && good) {
    code = errno == EIO ? dos::kWriteError : LastErrorCode();
    good = false;
  }
  // The fence is asked once more right before the rename, which is the moment the new bytes
  // take the file's place.
  if (good && !PassWriteFence(target, FenceStep::Rename)) {
    code = dos::kChangeLost;
    good = false;
  }
  if (good) {
    const int err = RetryWhileHeldOpen(
        true, [&temp, &target] { return RenameCounted(temp.c_str(), target.c_str()); });
    if (err != 0) {
      code = HeldOpenCode(err, true);
      good = false;
    }
  }
  if (!good) {
    ::unlink(temp.c_str());
    return code;
  }
  SyncDirectory(dir);
  return dos::kOk;
}

// Unlike the DOS call, a rename replaces an existing target.
int RenameFileRaw(const std::string& source, const std::string& target) {
  if (!PassWriteFence(target, FenceStep::Rename)) return dos::kChangeLost;
  const int err = RetryWhileHeldOpen(
      true, [&source, &target] { return RenameCounted(source.c_str(), target.c_str()); });
  return err == 0 ? dos::kOk : HeldOpenCode(err, true);
}

int DeleteFileRaw(const std::string& name) {
  if (!PassWriteFence(name, FenceStep::Remove)) return dos::kChangeLost;
  const int err = RetryWhileHeldOpen(false, [&name] { return UnlinkCounted(name.c_str()); });
  return err == 0 ? dos::kOk : HeldOpenCode(err, false);
}

bool SyncDirectory(const std::string& dir) {
  // The rename or removal of a file reaches the disk with its directory.
  const int dirFd =
      OpenCounted(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return false;
  const bool ok = FsyncCounted(dirFd) == 0;
  ::close(dirFd);
  return ok;
}

int FileSize(const std::string& name, uint64_t& size) {
  struct stat st;
  size = 0;
  if (::stat(name.c_str(), &st) != 0) return LastErrorCode();
  size = static_cast<uint64_t>(st.st_size);
  return dos::kOk;
}

std::optional<uint64_t> FreeSpace(const std::string& path) {
  struct statvfs vfs;
  if (::statvfs(path.c_str(), &vfs) != 0) {
    std::string dir = DirectoryPart(path);
    if (dir.empty()) dir = ".";
    if (::statvfs(dir.c_str(), &vfs) != 0) return std::nullopt;
  }
  if (vfs.f_blocks == 0) return std::nullopt;
  return static_cast<uint64_t>(vfs.f_bavail) * static_cast<uint64_t>(vfs.f_frsize);
}

// The packed form holds 1980 to 2107; times outside are clamped to its ends.
uint32_t PackDosDateTime(int year, int month, int day, int hour, int minute, int second) {
  if (year < 1980) return PackDosDateTime(1980, 1, 1, 0, 0, 0);
  if (year > 2107) return PackDosDateTime(2107, 12, 31, 23, 59, 58);
  const uint32_t date = (static_cast<uint32_t>(year - 1980) << 9) |
                        (static_cast<uint32_t>(month & 0x0F) << 5) |
                        static_cast<uint32_t>(day & 0x1F);
  const uint32_t time = (static_cast<uint32_t>(hour & 0x1F) << 11) |
                        (static_cast<uint32_t>(minute & 0x3F) << 5) |
                        static_cast<uint32_t>((second / 2) & 0x1F);
  return (date << 16) | time;
}

DosDateTime UnpackDosDateTime(uint32_t dosDateTime) {
  const uint32_t date = dosDateTime >> 16;
  const uint32_t time = dosDateTime & 0xFFFF;
  DosDateTime t;
  t.Year = 1980 + static_cast<int>(date >> 9);
  t.Month = static_cast<int>((date >> 5) & 0x0F);
  t.Day = static_cast<int>(date & 0x1F);
  t.Hour = static_cast<int>(time >> 11);
  t.Minute = static_cast<int>((time >> 5) & 0x3F);
  t.Second = static_cast<int>(time & 0x1F) * 2;
  return t;
}

std::optional<uint32_t> FileDosDateTime(const std::string& name) {
  struct stat st;
  if (::stat(name.c_str(), &st) != 0) return std::nullopt;
  const struct tm t = LocalTime(st.st_mtime);
  return PackDosDateTime(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
}

bool SetFileDosDateTime(const std::string& name, uint32_t dosDateTime) {
  const DosDateTime d = UnpackDosDateTime(dosDateTime);
  struct tm t {};
  t.tm_year = d.Year - 1900;
  t.tm_mon = d.Month - 1;
  t.tm_mday = d.Day;
  t.tm_hour = d.Hour;
  t.tm_min = d.Minute;
  t.tm_sec = d.Second;
  t.tm_isdst = -1;
  const time_t when = ::mktime(&t);
  if (when == static_cast<time_t>(-1)) return false;
  struct timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;
  times[1].tv_sec = when;
  times[1].tv_nsec = 0;
  return ::utimensat(AT_FDCWD, name.c_str(), times, 0) == 0;
}

bool CopyFileTime(const std::string& source, const std::string& target) {
  struct stat st;
  if (::stat(source.c_str(), &st) != 0) return false;
  struct timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;
  times[1] = st.st_mtim;
  return ::utimensat(AT_FDCWD, target.c_str(), times, 0) == 0;
}

std::string TempFileName(const std::string& dir, const std::string& prefix) {
  static std::atomic<unsigned> counter{0};
  const std::string base = dir.empty() ? std::string() : WithSlash(dir);
  for (;;) {
    const unsigned n = (static_cast<unsigned>(::getpid()) * 7919u + counter++) & 0xFFFFFF;
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%06X.TMP", n);
    std::string name = base + prefix + suffix;
    if (!Exists(name)) return name;
  }
}

}  // namespace platform
