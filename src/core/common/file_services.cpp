// Backups before overwriting, copying, renaming and deleting files, with the user told of errors.
#include "core/common/file_services.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "core/common/format.h"
#include "core/common/messages.h"
#include "core/common/texts.h"
#include "core/common/wait.h"
#include "platform/files.h"
#include "platform/text.h"

namespace zep {

namespace {

// The largest piece copied at a time.
constexpr size_t kCopyPiece = 65024;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

int LastError(int fallback) {
  return errno != 0 ? platform::DosErrorFromErrno(errno) : fallback;
}

// Opens source for reading, asking to retry on errors; empty when the user gives up.
FilePtr OpenForReading(const std::string& source) {
  for (;;) {
    int code = platform::dos::kOk;
    if (std::FILE* f = platform::OpenStreamForReading(source, code)) return FilePtr(f);
    if (IOErrorRetry(code, source) != RetryAnswer::Retry) return nullptr;
  }
}

// Reads the file in pieces. A piece that cannot be read is asked about: retry reads it again,
// no leaves it out and goes on with the next one (the copy is then incomplete), cancel stops.
// True when every piece was read.
bool ReadPieces(std::FILE* in, const std::string& source, uint64_t size, std::string& bytes) {
  bytes.assign(size, '\0');
  bool complete = true;
  uint64_t offset = 0;
  while (offset < size) {
    const size_t piece = static_cast<size_t>(std::min<uint64_t>(kCopyPiece, size - offset));
    errno = 0;
    bool ok = std::fseek(in, static_cast<long>(offset), SEEK_SET) == 0;
    if (ok) ok = std::fread(bytes.data() + offset, 1, piece, in) == piece;
    if (!ok) {
      const int code = LastError(platform::dos::kReadError);
      std::clearerr(in);
      const RetryAnswer answer = IOErrorRetry(code, source);
      if (answer == RetryAnswer::Retry) continue;
      if (answer == RetryAnswer::Cancel) return false;
      complete = false;
    }
    offset += piece;
  }
  return complete;
}

}  // namespace

std::string BackupName(const std::string& name) {
  const size_t slash = name.find_last_of('/');
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = name.find_last_of('.');
  // A dot that opens the name (a hidden file) does not start an extension.
  if (dot == std::string::npos || dot <= nameStart) return name + ".~~~";
  if (dot + 1 == name.size()) return name + "~~~";
  std::string backup = name;
  backup[dot + 1] = '~';
  return backup;
}

Overwrite PrepareOverwrite(const std::string& name, AskFirst ask) {
  const std::string path = platform::ResolvePath(name);
  if (!platform::FileExists(path)) return Overwrite::GoAhead;
  if (ask == AskFirst::Yes) {
    // The question names the file as it is on disk and has neither a caption nor an icon.
    const platform::Answer answer =
        ShowText(Format(GetText(Text::OverwriteQuestion), path), std::string(),
                 platform::Icon::None, platform::Buttons::YesNo, platform::Modality::Task);
    if (answer != platform::Answer::Yes) return Overwrite::Cancel;
  }
  // The backup is named in the case of the file as it is on disk (userdata.zep gets
  // userdata.~ep), or takes the spelling of an older backup that is there already.
  const std::string backup = platform::ResolvePath(BackupName(path));
  while (platform::FileExists(backup)) {
    const int code = platform::DeleteFileRaw(backup);
    if (code == platform::dos::kOk) break;
    const RetryAnswer answer = IOErrorRetry(code, backup);
    if (answer == RetryAnswer::Cancel) return Overwrite::Cancel;
    if (answer == RetryAnswer::No) break;
  }
  // The backup is a copy rather than the old file renamed: the caller writes the new file
  // atomically over the old one, so the file under its own name stays complete throughout,
  // even when that write fails.
  if (!CopyFile(path, backup)) return Overwrite::Cancel;
  return Overwrite::GoAhead;
}

bool RenameOrCopy(const std::string& source, const std::string& target) {
  for (;;) {
    const int code = platform::RenameFileRaw(source, target);
    if (code == platform::dos::kOk) return true;
    if (code == platform::dos::kNotSameDevice) {
      if (!CopyFile(source, target)) return false;
      return platform::DeleteFileRaw(source) == platform::dos::kOk;
    }
    if (IOErrorRetry(code, source) != RetryAnswer::Retry) return false;
  }
}

bool CopyFile(const std::string& source, const std::string& target) {
  FilePtr in = OpenForReading(source);
  if (!in) return false;
  uint64_t size = 0;
  for (;;) {
    const int code = platform::FileSize(source, size);
    if (code == platform::dos::kOk) break;
    if (IOErrorRetry(code, source) != RetryAnswer::Retry) return false;
  }

  std::string bytes;
  if (size > 0) {
    const uint64_t needed = size / 512 * 512 + 1024;
    const std::optional<uint64_t> free = platform::FreeSpace(target);
    if (free && *free < needed) {
      ShowText(GetText(Text::NoRoomForBackup), std::string(), platform::Icon::Exclamation,
               platform::Buttons::Ok, platform::Modality::Task);
      return false;
    }
    WaitCursor wait;
    if (!ReadPieces(in.get(), source, size, bytes)) return false;
  }
  in.reset();

  // The target is written whole and atomically, so that a failed copy leaves whatever was
  // there before under its name.
  {
    WaitCursor wait;
    if (WriteFileAtomically(target, bytes, NotSavedNotice::None) != platform::dos::kOk)
      return false;
  }
  platform::CopyFileTime(source, target);
  return true;
}

void DeleteFile(const std::string& name) {
  platform::DeleteFileRaw(name);
}

int WriteFileAtomically(const std::string& name, const std::string& bytes, NotSavedNotice notice) {
  for (;;) {
    const int code = platform::AtomicWriteFile(name, bytes);
    if (code == platform::dos::kOk) return code;
    if (IOErrorRetry(code, name) == RetryAnswer::Retry) continue;
    if (notice == NotSavedNotice::Show && code != platform::dos::kChangeLost) ReportNotSaved(name);
    return code;
  }
}

bool SaveFileAtomically(const std::string& name, const std::string& bytes) {
  return WriteFileAtomically(name, bytes, NotSavedNotice::Show) == platform::dos::kOk;
}

void ReportNotSaved(const std::string& name) {
  ShowText(Format(GetText(Text::FileNotSaved), name), GetText(Text::Attention),
           platform::Icon::Exclamation);
}

}  // namespace zep
