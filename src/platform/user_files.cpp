// The per-user files: the program directory when it may be written, the XDG folders otherwise.
#include "platform/user_files.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/files.h"
#include "platform/platform_state.h"

namespace platform {
namespace {

std::string HomeDirectory() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/";
}

// The folder a base directory variable names, or the fallback below the home folder.
std::string BaseDirectory(const char* variable, const char* fallback) {
  const char* value = std::getenv(variable);
  std::string base = value && value[0] == '/' ? std::string(value) : HomeDirectory() + fallback;
  if (base.empty() || base.back() != '/') base += '/';
  return base;
}

// Makes dir and the folders above it; the new ones are the user's alone. True when dir is a
// folder afterwards.
bool MakeFolders(const std::string& dir) {
  if (DirectoryExists(dir)) return true;
  std::string path;
  size_t pos = 0;
  while (pos < dir.size()) {
    size_t end = dir.find('/', pos);
    if (end == std::string::npos) end = dir.size();
    path = dir.substr(0, end);
    if (!path.empty() && !DirectoryExists(path) && ::mkdir(path.c_str(), 0700) != 0 &&
        errno != EEXIST) {
      return false;
    }
    pos = end + 1;
  }
  return DirectoryExists(dir);
}

std::string UserDirectory(UserFileKind kind) {
  return kind == UserFileKind::Settings ? UserConfigDirectory() : UserDataDirectory();
}

// The program directory's file of that name, matched without regard to case.
std::string ShippedFile(const std::string& name) {
  return ResolvePath(ProgramDirectory() + name);
}

}  // namespace

std::string UserConfigDirectory() {
  const std::string& chosen = TPlatformSlot::Current().UserConfigDirectory;
  if (!chosen.empty()) return chosen;
  return BaseDirectory("XDG_CONFIG_HOME", "/.config") + "zep/";
}

std::string UserDataDirectory() {
  const std::string& chosen = TPlatformSlot::Current().UserDataDirectory;
  if (!chosen.empty()) return chosen;
  return BaseDirectory("XDG_DATA_HOME", "/.local/share") + "zep/";
}

bool ProgramDirectoryIsWritable() {
  return MayWriteTo(ProgramDirectory());
}

std::string UserFileForReading(UserFileKind kind, const std::string& name) {
  if (ProgramDirectoryIsWritable()) return ShippedFile(name);
  const std::string own = ResolvePath(UserDirectory(kind) + name);
  return FileExists(own) ? own : ShippedFile(name);
}

std::string UserFileForWriting(UserFileKind kind, const std::string& name) {
  if (ProgramDirectoryIsWritable()) return ShippedFile(name);
  const std::string dir = UserDirectory(kind);
  std::string own = ResolvePath(dir + name);
  if (FileExists(own) || !MakeFolders(dir)) return own;
  // The first write starts from the program directory's file. A copy that fails leaves the
  // user without one, and the write that follows makes the file anew.
  std::string bytes;
  const std::string shipped = ShippedFile(name);
  if (FileExists(shipped) && ReadWholeFile(shipped, bytes) == dos::kOk &&
      AtomicWriteFile(own, bytes) == dos::kOk) {
    CopyFileTime(shipped, own);
  }
  return own;
}

std::string WritablePlaceOf(const std::string& path) {
  if (path.empty() || ProgramDirectoryIsWritable()) return path;
  if (CanonicalPath(DirectoryPart(ExpandPath(path))) != CanonicalPath(ProgramDirectory()))
    return path;
  return UserFileForWriting(UserFileKind::Data, FileNamePart(path));
}

std::string InstanceLockFile() {
  // The runtime folder counts only when it is a folder of this user that nobody else may
  // enter; a lock in a folder others can write could be taken away by them.
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && runtime[0] == '/') {
    struct stat st;
    if (::stat(runtime, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
        (st.st_mode & 077) == 0) {
      const std::string dir = std::string(runtime) + "/zep/";
      if (MakeFolders(dir)) return dir + "ZEPW.LCK";
    }
  }
  const std::string config = UserConfigDirectory();
  if (MakeFolders(config) && MayWriteTo(config)) return config + "ZEPW.LCK";
  // A configuration folder that cannot be written (a read-only home) must not pass for a
  // second start: the lock goes to a folder of the user's own in the temporary directory.
  const std::string temp = "/tmp/zep-" + std::to_string(::getuid()) + "/";
  ::mkdir(temp.c_str(), 0700);
  struct stat st;
  if (::lstat(temp.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
      (st.st_mode & 077) == 0) {
    return temp + "ZEPW.LCK";
  }
  return config + "ZEPW.LCK";
}

}  // namespace platform
