// What a name on disk stands for, and writing into pipes, devices and standard output.
#include "platform/file_targets.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/files.h"
#include "platform/platform_state.h"

namespace platform {

namespace {

int CodeOfErrno(int err) {
  // A reader that went away, or a device that takes nothing more: the write failed.
  if (err == EPIPE || err == EIO || err == ENXIO) return dos::kWriteError;
  return DosErrorFromErrno(err);
}

int WriteAllTo(int fd, const std::string& bytes) {
  // A reader that closes the pipe early must not end the program.
  struct sigaction ignore {};
  struct sigaction previous {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGPIPE, &ignore, &previous);
  int code = dos::kOk;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      code = CodeOfErrno(errno);
      break;
    }
    done += static_cast<size_t>(n);
  }
  ::sigaction(SIGPIPE, &previous, nullptr);
  return code;
}

}  // namespace

FileNature NatureOf(const std::string& name) {
  struct stat st;
  if (name.empty() || ::stat(name.c_str(), &st) != 0) return FileNature::Missing;
  if (S_ISREG(st.st_mode)) return FileNature::Regular;
  if (S_ISDIR(st.st_mode)) return FileNature::Folder;
  return FileNature::Other;
}

std::string FileStart(const std::string& name, size_t maxBytes) {
  int code = dos::kOk;
  const int fd = OpenForReading(name, code);
  if (fd < 0) return std::string();
  std::string bytes(maxBytes, '\0');
  size_t got = 0;
  while (got < maxBytes) {
    const ssize_t n = ::read(fd, bytes.data() + got, maxBytes - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  bytes.resize(got);
  return bytes;
}

void SetWaitForPipeReaders(bool wait) {
  TPlatformSlot::Current().WaitForPipeReaders = wait;
}

int WriteIntoStream(const std::string& name, const std::string& bytes) {
  // Opening a pipe without a reader waits for one; without waiting it fails with ENXIO. The
  // descriptor is made blocking again for the writes.
  const bool waitForPipeReaders = TPlatformSlot::Current().WaitForPipeReaders;
  const int flags = O_WRONLY | O_NOCTTY | O_CLOEXEC | (waitForPipeReaders ? 0 : O_NONBLOCK);
  int fd = -1;
  do {
    fd = ::open(name.c_str(), flags);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    const int err = errno;
    struct stat st;
    if (err == ENXIO && !waitForPipeReaders && ::stat(name.c_str(), &st) == 0 &&
        S_ISFIFO(st.st_mode))
      return dos::kNoReader;
    return CodeOfErrno(err);
  }
  if (!waitForPipeReaders) ::fcntl(fd, F_SETFL, 0);
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::ftruncate(fd, 0) != 0) {
    const int code = CodeOfErrno(errno);
    ::close(fd);
    return code;
  }
  int code = WriteAllTo(fd, bytes);
  if (::close(fd) != 0 && code == dos::kOk && errno != EINTR) code = CodeOfErrno(errno);
  return code;
}

int WriteToStandardOutput(const std::string& bytes) {
  std::fflush(stdout);
  return WriteAllTo(STDOUT_FILENO, bytes);
}

}  // namespace platform
