// The journal that makes a change of several files all-or-nothing across a crash.
#include "core/common/journal.h"

#include <unistd.h>

#include <algorithm>
#include <set>
#include <utility>

#include "core/common/file_services.h"
#include "core/common/format.h"
#include "core/common/messages.h"
#include "core/common/texts.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/text.h"

namespace zep {

namespace {

// The journal's first line; the second says how far the change has got, the third who wrote
// it, then one line per file: its name, a tab and its backup's name ("-" for a file that did
// not exist). Names are those of files in the journal's own folder, so that a planner that
// sees the shared folder under another path can still undo the change.
const std::string kJournalHeader = "ZEP-Journal 1";

// Preparing: backups are being made, no file has changed. Running: files may have changed,
// the backups are complete. Done: every file is in place.
constexpr char kPreparing = 'P';
constexpr char kRunning = 'R';
constexpr char kDone = 'C';

std::set<std::string>& ActiveJournals() {
  static std::set<std::string> active;
  return active;
}

struct JournalContents {
  char State = 0;
  std::string Host;
  long Pid = 0;
  std::vector<std::pair<std::string, std::string>> Entries;  // names within the folder
};

std::string JournalText(char state,
                        const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string text = kJournalHeader + "\n" + state + "\n" + platform::HostName() + " " +
                     std::to_string(::getpid()) + "\n";
  for (const auto& [file, backup] : entries) {
    text += platform::FileNamePart(file) + "\t" +
            (backup.empty() ? std::string("-") : platform::FileNamePart(backup)) + "\n";
  }
  return text;
}

bool ParseJournal(const std::string& text, JournalContents& contents) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) return false;  // the journal is written whole or not at all
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 1;
  }
  if (lines.size() < 3 || lines[0] != kJournalHeader || lines[1].size() != 1) return false;
  contents.State = lines[1][0];
  if (contents.State != kPreparing && contents.State != kRunning && contents.State != kDone)
    return false;
  const size_t blank = lines[2].rfind(' ');
  if (blank == std::string::npos) return false;
  contents.Host = lines[2].substr(0, blank);
  contents.Pid = std::strtol(lines[2].c_str() + blank + 1, nullptr, 10);
  for (size_t i = 3; i < lines.size(); ++i) {
    const size_t tab = lines[i].find('\t');
    if (tab == std::string::npos) return false;
    std::string file = lines[i].substr(0, tab);
    std::string backup = lines[i].substr(tab + 1);
    // Only names within the folder: a damaged journal must not reach elsewhere.
    if (file.empty() || file.find('/') != std::string::npos || backup.empty() ||
        backup.find('/') != std::string::npos) {
      return false;
    }
    if (backup == "-") backup.clear();
    contents.Entries.emplace_back(std::move(file), std::move(backup));
  }
  return true;
}

// Writes a file through the platform, asking to retry on errors; true when written.
bool WriteAsking(const std::string& name, const std::string& bytes) {
  for (;;) {
    const int code = platform::AtomicWriteFile(name, bytes);
    if (code == platform::dos::kOk) return true;
    if (IOErrorRetry(code, name) != RetryAnswer::Retry) return false;
  }
}

// Removes a file that may be missing; true when it is gone.
bool RemoveIfThere(const std::string& name) {
  if (!platform::FileExists(name)) return true;
  return platform::DeleteFileRaw(name) == platform::dos::kOk;
}

// Puts the files of entries (full paths) back from their backups, removing a file that had
// none; true when every one is back.
bool PutBack(const std::vector<std::pair<std::string, std::string>>& entries) {
  bool all = true;
  for (const auto& [file, backup] : entries) {
    if (backup.empty()) {
      if (!RemoveIfThere(file)) {
        IOErrorRetry(platform::dos::kAccessDenied, file);
        all = false;
      }
      continue;
    }
    std::string bytes;
    const int code = platform::ReadWholeFile(backup, bytes, platform::kDefaultMaxFileSize * 4);
    if (code == platform::dos::kFileNotFound) {
      // A backup that is gone was removed after its file had been put back.
      continue;
    }
    if (code != platform::dos::kOk) {
      IOErrorRetry(code, backup);
      all = false;
      continue;
    }
    if (!WriteAsking(file, bytes)) all = false;
  }
  return all;
}

// Removes backups and journal, the journal last, so that a crash in between leaves a journal
// that still knows every backup. A backup that cannot be removed keeps the journal, and the
// next open clears up.
void RemoveAll(const std::string& journal,
               const std::vector<std::pair<std::string, std::string>>& entries) {
  bool all = true;
  for (const auto& entry : entries) {
    if (!entry.second.empty() && !RemoveIfThere(entry.second)) all = false;
  }
  if (all) RemoveIfThere(journal);
  platform::SyncDirectory(platform::DirectoryPart(journal));
}

}  // namespace

std::string JournalBackupName(const std::string& file) {
  return file + ".~JB";
}

bool IsJournalActive(const std::string& journalName) {
  return ActiveJournals().count(journalName) != 0;
}

void TJournal::Leave() {
  if (active_) ActiveJournals().erase(name_);
  active_ = false;
}

std::string JournalName(const std::string& anyFileOfDepartment) {
  const std::string resolved = platform::ResolvePath(anyFileOfDepartment);
  return platform::SystemFileName(platform::ReplaceExtension(resolved, "~JN"));
}

TJournal::TJournal(std::string journalName) : name_(std::move(journalName)) {}

TJournal::~TJournal() {
  if (active_) ActiveJournals().erase(name_);
}

bool TJournal::Begin(const std::vector<std::string>& files) {
  entries_.clear();
  for (const std::string& file : files) {
    const std::string path = platform::ResolvePath(file);
    entries_.emplace_back(path,
                          platform::FileExists(path) ? JournalBackupName(path) : std::string());
  }
  // A journal left by an earlier change is finished first, so that its backups are not
  // overwritten by ours.
  RecoverInterruptedChange(name_);
  ActiveJournals().insert(name_);
  active_ = true;
  auto giveUp = [this] {
    RemoveAll(name_, entries_);
    ActiveJournals().erase(name_);
    active_ = false;
    return false;
  };
  if (!WriteAsking(name_, JournalText(kPreparing, entries_))) return giveUp();
  for (const auto& [file, backup] : entries_) {
    if (backup.empty()) continue;
    std::string bytes;
    const int code = platform::ReadWholeFile(file, bytes, platform::kDefaultMaxFileSize * 4);
    if (code != platform::dos::kOk) {
      IOErrorRetry(code, file);
      return giveUp();
    }
    if (!WriteAsking(backup, bytes)) return giveUp();
  }
  if (!WriteAsking(name_, JournalText(kRunning, entries_))) return giveUp();
  return true;
}

bool TJournal::Commit() {
  if (!active_) return false;
  // Once the journal says done, the next open only clears up; should marking it fail, the
  // change is undone here, as the journal would have it undone later.
  if (platform::AtomicWriteFile(name_, JournalText(kDone, entries_)) != platform::dos::kOk) {
    Rollback();
    return false;
  }
  RemoveAll(name_, entries_);
  ActiveJournals().erase(name_);
  active_ = false;
  return true;
}

bool TJournal::Rollback() {
  if (!active_) return false;
  if (!PutBack(entries_)) return false;
  RemoveAll(name_, entries_);
  ActiveJournals().erase(name_);
  active_ = false;
  return true;
}

Recovery RecoverInterruptedChange(const std::string& anyFileOfDepartment) {
  const std::string journal = JournalName(anyFileOfDepartment);
  if (ActiveJournals().count(journal)) return Recovery::None;
  if (!platform::FileExists(journal)) {
    // A change killed while its journal was first written has changed nothing, but left the
    // journal's temporary file.
    platform::RemoveStaleTemporaries(journal);
    return Recovery::None;
  }
  std::string text;
  if (platform::ReadWholeFile(journal, text, 1 << 20) != platform::dos::kOk) return Recovery::None;
  JournalContents contents;
  const std::string dir = platform::DirectoryPart(journal);
  if (!ParseJournal(text, contents)) {
    // Not a journal this program wrote; it is left alone.
    return Recovery::None;
  }
  // A change still running in another process on this machine is not interfered with.
  if (contents.Host == platform::HostName() && contents.Pid != static_cast<long>(::getpid()) &&
      platform::ProcessAlive(contents.Pid)) {
    return Recovery::None;
  }
  std::vector<std::pair<std::string, std::string>> entries;
  for (const auto& [file, backup] : contents.Entries) {
    entries.emplace_back(dir + file, backup.empty() ? std::string() : dir + backup);
  }
  // The killed writer's temporary files go first.
  platform::RemoveStaleTemporaries(journal);
  for (const auto& [file, backup] : entries) {
    platform::RemoveStaleTemporaries(file);
    platform::OtherLockHolder(file);  // clears the lock the killed writer held
    // The backup copy the system makes before it rewrites a file may have been cut short too.
    platform::RemoveStaleTemporaries(platform::SystemFileName(BackupName(file)));
    if (!backup.empty()) platform::RemoveStaleTemporaries(backup);
  }
  Recovery result = Recovery::Finished;
  if (contents.State == kRunning) {
    if (!PutBack(entries)) return Recovery::Failed;
    result = Recovery::Undone;
  }
  RemoveAll(journal, entries);
  if (contents.State == kPreparing) return Recovery::None;  // nothing had changed
  const std::string base = platform::ReplaceExtension(journal, std::string());
  ShowText(Format(GetText(result == Recovery::Undone ? Text::InterruptedChangeUndone
                                                     : Text::InterruptedChangeFinished),
                  base),
           std::string(), platform::Icon::Information);
  return result;
}

}  // namespace zep
