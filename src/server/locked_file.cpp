// Changing a file of the server's own in the shared folder: under its lock file, from its bytes
// as they are on disk at that moment, and replaced atomically.
#include "server/locked_file.h"

#include <chrono>
#include <thread>

#include "core/common/messages.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/text.h"

namespace server {

namespace {

// A planner or another server holds such a file only for the moment of its change.
constexpr auto kLockPatience = std::chrono::seconds(3);
constexpr auto kLockPause = std::chrono::milliseconds(50);

}  // namespace

bool ReadOwnFile(const std::string& file, size_t maxSize, std::string& bytes, bool& exists,
                 std::string& error) {
  bytes.clear();
  exists = false;
  const int code = platform::ReadWholeFile(file, bytes, maxSize);
  if (code == platform::dos::kFileNotFound) return true;
  if (code == platform::kFileTooLarge) {
    error = "Datei " + file + " ist größer als erlaubt";
    return false;
  }
  if (code != platform::dos::kOk) {
    error = "Datei " + file +
            " kann nicht gelesen werden: " + platform::AnsiToUtf8(zep::IOErrorText(code));
    return false;
  }
  exists = true;
  return true;
}

TFileChangeResult ChangeFileLocked(const std::string& file, const TFileChange& change) {
  TFileChangeResult result;
  platform::TFileLock lock;
  const auto deadline = std::chrono::steady_clock::now() + kLockPatience;
  for (;;) {
    platform::LockHolder holder;
    const platform::TFileLock::Result acquired = lock.Acquire(file, &holder);
    if (acquired != platform::TFileLock::Result::HeldByOther) break;
    if (std::chrono::steady_clock::now() >= deadline) {
      result.Error = "Datei " + platform::FileNamePart(file) + " wird gerade von " +
                     platform::AnsiToUtf8(holder.Describe()) +
                     " geändert; bitte gleich noch einmal versuchen";
      return result;
    }
    std::this_thread::sleep_for(kLockPause);
  }
  std::string bytes;
  bool exists = false;
  if (!ReadOwnFile(file, platform::kDefaultMaxFileSize, bytes, exists, result.Error)) return result;
  const std::optional<std::string> changed = change(bytes, exists, result.Error);
  if (!changed) return result;
  const int code = platform::AtomicWriteFile(file, *changed);
  if (code != platform::dos::kOk) {
    result.Error = "Datei " + file + " kann nicht geschrieben werden: " +
                   platform::AnsiToUtf8(zep::IOErrorText(code));
    return result;
  }
  result.Written = true;
  return result;
}

}  // namespace server
