// The journal that makes a change of several files all-or-nothing across a crash.
#include "core/common/journal.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <thread>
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

// The journal's first line; the second says how far the change has got, the third on which
// machine and in which process it runs, the fourth (from the second version on) the user,
// then one line per file: its name, a tab and its backup's name ("-" for a file that did not
// exist). Names are those of files in the journal's own folder, so that a planner that sees
// the shared folder under another path can still undo the change.
const std::string kJournalHeader = "ZEP-Journal 2";
const std::string kJournalHeaderV1 = "ZEP-Journal 1";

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
  std::string User;
  std::string Host;
  long Pid = 0;
  std::vector<std::pair<std::string, std::string>> Entries;  // names within the folder
};

std::string JournalText(char state,
                        const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string text = kJournalHeader + "\n" + state + "\n" + platform::HostName() + " " +
                     std::to_string(::getpid()) + "\n" + platform::UserName() + "\n";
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
  const bool v1 = !lines.empty() && lines[0] == kJournalHeaderV1;
  if (lines.size() < (v1 ? 3u : 4u) || (!v1 && lines[0] != kJournalHeader) ||
      lines[1].size() != 1) {
    return false;
  }
  contents.State = lines[1][0];
  if (contents.State != kPreparing && contents.State != kRunning && contents.State != kDone)
    return false;
  const size_t blank = lines[2].rfind(' ');
  if (blank == std::string::npos) return false;
  contents.Host = lines[2].substr(0, blank);
  contents.Pid = std::strtol(lines[2].c_str() + blank + 1, nullptr, 10);
  if (!v1) contents.User = lines[3];
  for (size_t i = v1 ? 3 : 4; i < lines.size(); ++i) {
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
    // Only what changed is put back: a file the change never reached (one that may not even
    // be writable) keeps its bytes, and its backup goes with the journal.
    std::string current;
    if (platform::ReadWholeFile(file, current, platform::kDefaultMaxFileSize * 4) ==
            platform::dos::kOk &&
        current == bytes) {
      continue;
    }
    // The backup takes its file's place by a rename, which needs no room on a full disk; it
    // has the file's permissions from when it was made.
    if (platform::RenameFileRaw(backup, file) == platform::dos::kOk) continue;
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
  // A file that may not be written refuses the change before anything is written, so that
  // no journal or backup is left behind and nothing needs undoing.
  for (const auto& [file, backup] : entries_) {
    if (!backup.empty() && !platform::MayWriteFile(file)) {
      IOErrorRetry(platform::dos::kAccessDenied, file);
      return false;
    }
  }
  // A journal left by an earlier change is finished first, so that its backups are not
  // overwritten by ours.
  platform::LockHolder holder;
  if (RecoverInterruptedChange(name_, &holder) == Recovery::UnderWay) {
    ShowChangeUnderWay(name_, holder);
    return false;
  }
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
    platform::CopyFileMode(file, backup);
  }
  if (!WriteAsking(name_, JournalText(kRunning, entries_))) return giveUp();
  return true;
}

bool TJournal::Commit() {
  if (!active_) return false;
  // A process that took this one for gone (its locks went untouched too long) may have
  // undone the change; then it is not done, whatever this process wrote.
  // A journal that cannot be read just now is no sign of that.
  std::string text;
  JournalContents contents;
  const int read = platform::ReadWholeFile(name_, text, 1 << 20);
  const bool gone = read == platform::dos::kFileNotFound;
  const bool another =
      read == platform::dos::kOk && ParseJournal(text, contents) &&
      (contents.Host != platform::HostName() || contents.Pid != static_cast<long>(::getpid()));
  if (gone || another) {
    ActiveJournals().erase(name_);
    active_ = false;
    ShowText(Format(GetText(Text::ChangeTakenOver), platform::ReplaceExtension(name_, "")),
             GetText(Text::Attention), platform::Icon::Stop);
    return false;
  }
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

Recovery RecoverInterruptedChange(const std::string& anyFileOfDepartment,
                                  platform::LockHolder* holder) {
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
  platform::LockHolder writer;
  writer.User = contents.User;
  writer.Host = contents.Host;
  writer.Pid = contents.Pid;
  auto underWay = [holder](const platform::LockHolder& who) {
    if (holder) *holder = who;
    return Recovery::UnderWay;
  };
  // A change still running in another process on this machine is not interfered with.
  if (contents.Host == platform::HostName() && contents.Pid != static_cast<long>(::getpid()) &&
      platform::ProcessAlive(contents.Pid)) {
    return underWay(writer);
  }
  std::vector<std::pair<std::string, std::string>> entries;
  for (const auto& [file, backup] : contents.Entries) {
    entries.emplace_back(dir + file, backup.empty() ? std::string() : dir + backup);
  }
  // The writer holds the lock of every file of its change for the whole change; while one of
  // them is live, on whichever machine, the change is under way.
  for (const auto& entry : entries) {
    const platform::LockInfo lock = platform::InspectLock(entry.first);
    if (lock.State == platform::LockState::Live) return underWay(lock.Holder);
  }
  // The files are held while they are put back, so that nobody else recovers or changes them
  // meanwhile.
  std::vector<platform::TFileLock> locks(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    // The stale locks of the writer that was interrupted go without a note of their own: the
    // recovery's message says what happened.
    if (platform::InspectLock(entries[i].first).State == platform::LockState::Stale)
      platform::RemoveLock(entries[i].first);
    platform::LockHolder other;
    if (locks[i].Acquire(entries[i].first, &other) == platform::TFileLock::Result::HeldByOther)
      return underWay(other);
  }
  // The killed writer's temporary files go first.
  platform::RemoveStaleTemporaries(journal);
  for (const auto& [file, backup] : entries) {
    platform::RemoveStaleTemporaries(file);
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

std::optional<platform::LockHolder> AwaitChangeUnderWay(const std::string& anyFileOfDepartment) {
  using std::chrono::milliseconds;
  const auto deadline = std::chrono::steady_clock::now() +
                        std::min(milliseconds(5'000), platform::LockTouchInterval() * 2);
  for (;;) {
    platform::LockHolder holder;
    if (RecoverInterruptedChange(anyFileOfDepartment, &holder) != Recovery::UnderWay)
      return std::nullopt;
    if (std::chrono::steady_clock::now() >= deadline) return holder;
    std::this_thread::sleep_for(milliseconds(100));
  }
}

namespace {
ChangeUnderWayAnswer underWayAnswer = ChangeUnderWayAnswer::OpenReadOnly;
}  // namespace

void SetChangeUnderWayAnswer(ChangeUnderWayAnswer answer) {
  underWayAnswer = answer;
}

ChangeUnderWayAnswer GetChangeUnderWayAnswer() {
  return underWayAnswer;
}

void ShowChangeUnderWay(const std::string& anyFileOfDepartment,
                        const platform::LockHolder& holder) {
  const std::string base =
      platform::ReplaceExtension(platform::ResolvePath(anyFileOfDepartment), std::string());
  ShowText(Format(GetText(Text::ChangeUnderWay), base,
                  holder.User.empty() ? std::string("unbekannt") : holder.User,
                  holder.Host.empty() ? std::string("unbekannt") : holder.Host),
           GetText(Text::Attention), platform::Icon::Stop);
}

namespace {

// A stale lock that the platform removes is told as a note.
const bool kStaleLockNoticeInstalled = [] {
  platform::SetStaleLockNotice([](const std::string& file, const platform::LockHolder& holder) {
    ShowText(Format(GetText(Text::StaleLockRemoved), file, holder.DescribeInFull()), std::string(),
             platform::Icon::Information);
  });
  return true;
}();

}  // namespace

}  // namespace zep
