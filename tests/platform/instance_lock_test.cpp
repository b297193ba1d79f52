// The single-instance lock: held by one process at a time and gone with its holder.
#include "platform/instance_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/files.h"
#include "platform/user_files.h"
#include "support/skip.h"
#include "support/test_host.h"

namespace platform {
namespace {

using testing_support::ScratchDir;

TEST(InstanceLock, OneHolderAtATime) {
  ScratchDir dir;
  const std::string path = dir.File("ZEPW.LCK");
  InstanceLock first;
  EXPECT_TRUE(first.Acquire(path));
  EXPECT_TRUE(first.Held());
  InstanceLock second;
  EXPECT_FALSE(second.Acquire(path));
  EXPECT_FALSE(second.Held());
  first.Release();
  EXPECT_FALSE(first.Held());
  EXPECT_TRUE(second.Acquire(path));
  EXPECT_FALSE(InstanceLock().Acquire(dir.File("missing/ZEPW.LCK")));
}

TEST(InstanceLock, TheLockFileOfAnotherUserServesAsWell) {
  // A shared program directory: the lock file was left by one user and may be
  // read, not written, by the next one, who is no second start.
  if (::geteuid() != 0) ZEP_SKIP_OR_FAIL_UNDER_CI() << "acting as another user needs root";
  ScratchDir dir;
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
  const std::string path = dir.Write("ZEPW.LCK", "");
  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    InstanceLock lock;
    ::_exit(lock.Acquire(path) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(InstanceLock, AKilledHolderLeavesNothingBehind) {
  ScratchDir dir;
  const std::string path = dir.File("ZEPW.LCK");
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child takes the lock, tells the parent and waits to be killed.
    InstanceLock lock;
    const char ok = lock.Acquire(path) ? 'y' : 'n';
    if (::write(ready[1], &ok, 1) != 1) ::_exit(1);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char answer = 0;
  ASSERT_EQ(::read(ready[0], &answer, 1), 1);
  ::close(ready[0]);
  EXPECT_EQ(answer, 'y');

  InstanceLock lock;
  EXPECT_FALSE(lock.Acquire(path));
  ::kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_TRUE(lock.Acquire(path));
}

TEST(InstanceLock, ACleanEndRemovesTheLockFile) {
  ScratchDir dir;
  const std::string path = dir.File("ZEPW.LCK");
  {
    InstanceLock lock;
    ASSERT_TRUE(lock.Acquire(path));
    EXPECT_TRUE(FileExists(path));
  }
  EXPECT_FALSE(FileExists(path));
  // Whoever opened the file before it went holds nothing, and the next one gets the lock.
  InstanceLock next;
  EXPECT_TRUE(next.Acquire(path));
}

TEST(InstanceLock, OneLockPerUserInTheRuntimeFolderOrElseTheConfigFolder) {
  ScratchDir dir(ScratchDir::AsProgramDirectory::Yes);
  const std::string runtime = std::getenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(InstanceLockFile(), runtime + "/zep/ZEPW.LCK");
  EXPECT_TRUE(DirectoryExists(runtime + "/zep"));
  // A runtime folder that others may enter is no place for it, nor a missing one.
  ASSERT_EQ(::chmod(runtime.c_str(), 0755), 0);
  EXPECT_EQ(InstanceLockFile(), UserConfigDirectory() + "ZEPW.LCK");
  ::unsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(InstanceLockFile(), UserConfigDirectory() + "ZEPW.LCK");
  EXPECT_EQ(UserConfigDirectory(), dir.UserRoot() + "config/zep/");
  // Not the program directory: two users of one shared folder do not block each other.
  EXPECT_EQ(InstanceLockFile().find(dir.Path()), std::string::npos);
  // A configuration folder that cannot be written is no second start either.
  ASSERT_EQ(::chmod(UserConfigDirectory().c_str(), 0555), 0);
  const std::string fallback = InstanceLockFile();
  ::chmod(UserConfigDirectory().c_str(), 0700);
  EXPECT_EQ(fallback, "/tmp/zep-" + std::to_string(::getuid()) + "/ZEPW.LCK");
  InstanceLock lock;
  EXPECT_TRUE(lock.Acquire(fallback));
}

}  // namespace
}  // namespace platform
