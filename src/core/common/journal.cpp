// The journal that makes a change of several files all-or-nothing across a crash.
#include "core/common/journal.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

#include "core/common/common_state.h"
#include "core/common/file_services.h"
#include "core/common/format.h"
#include "core/common/messages.h"
#include "core/common/separated_pieces.h"
#include "core/common/texts.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/text.h"

namespace zep {

namespace {

// The journal's first line; the second says how far the change has got, the third on which
// machine and in which process it runs, the fourth (from the second version on) the user,
// then one line per file: its name, a tab and its backup's name ("-" for a file that did not
// exist), and from the third version on a tab and the digests of the bytes the change wrote
// to the file, separated by commas ("-" while it has written none). Names are those of files in
// the journal's own folder, so that a planner that sees the shared folder under another path
// can still undo the change.
const std::string kJournalHeader = "ZEP-Journal 3";
const std::string kJournalHeaderV2 = "ZEP-Journal 2";
const std::string kJournalHeaderV1 = "ZEP-Journal 1";

// Preparing: backups are being made, no file has changed. Running: files may have changed,
// the backups are complete. Done: every file is in place.
constexpr char kPreparing = 'P';
constexpr char kRunning = 'R';
constexpr char kDone = 'C';

constexpr uint64_t kMaxJournaledFile = platform::kDefaultMaxFileSize * 4;

std::set<std::string>& ActiveJournals() {
  return TCommonSlot::Current().ActiveJournals;
}

// The journals under way in any context of this process, with how many contexts have each.
// Another context's change of the same department is not interrupted: its journal and locks
// name this very process, so neither tells it from one of a process that has ended here.
std::map<std::string, int>& ProcessJournals() {
  static auto* journals = new std::map<std::string, int>;
  return *journals;
}
std::mutex& ProcessJournalsMutex() {
  static auto* mutex = new std::mutex;
  return *mutex;
}

void MarkActive(const std::string& journal) {
  if (!ActiveJournals().insert(journal).second) return;
  const std::lock_guard<std::mutex> guard(ProcessJournalsMutex());
  ++ProcessJournals()[journal];
}

void MarkInactive(const std::string& journal) {
  if (ActiveJournals().erase(journal) == 0) return;
  const std::lock_guard<std::mutex> guard(ProcessJournalsMutex());
  auto& journals = ProcessJournals();
  if (const auto it = journals.find(journal); it != journals.end() && --it->second <= 0)
    journals.erase(it);
}

bool ActiveInThisProcess(const std::string& journal) {
  const std::lock_guard<std::mutex> guard(ProcessJournalsMutex());
  return ProcessJournals().count(journal) != 0;
}

struct JournalEntry {
  std::string File;    // a name within the folder
  std::string Backup;  // "" for a file that did not exist
  std::vector<std::string> Written;
};

struct JournalContents {
  char State = 0;
  std::string User;
  std::string Host;
  long Pid = 0;
  // Whether the journal records what its change wrote; older ones do not.
  bool KnowsWritten = false;
  std::vector<JournalEntry> Entries;
};

std::string Joined(const std::vector<std::string>& digests) {
  if (digests.empty()) return "-";
  std::string text;
  for (const std::string& d : digests) {
    if (!text.empty()) text += ',';
    text += d;
  }
  return text;
}

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  if (text == "-") return parts;
  SeparatedPieces pieces(text, ',');
  for (std::string_view part; pieces.Next(part);)
    if (!part.empty()) parts.emplace_back(part);
  return parts;
}

std::string JournalText(char state, const std::vector<TJournal::Entry>& entries) {
  std::string text = kJournalHeader + "\n" + state + "\n" + platform::HostName() + " " +
                     std::to_string(::getpid()) + "\n" + platform::UserName() + "\n";
  for (const TJournal::Entry& e : entries) {
    text += platform::FileNamePart(e.File) + "\t" +
            (e.Backup.empty() ? std::string("-") : platform::FileNamePart(e.Backup)) + "\t" +
            Joined(e.Written) + "\n";
  }
  return text;
}

bool ParseJournal(const std::string& text, JournalContents& contents) {
  // The journal is written whole or not at all: every line ends in a line end.
  if (text.empty() || text.back() != '\n') return false;
  std::vector<std::string> lines;
  SeparatedPieces pieces(std::string_view(text).substr(0, text.size() - 1), '\n');
  for (std::string_view line; pieces.Next(line);) lines.emplace_back(line);
  const bool v1 = lines[0] == kJournalHeaderV1;
  const bool v3 = lines[0] == kJournalHeader;
  if (!v1 && !v3 && lines[0] != kJournalHeaderV2) return false;
  if (lines.size() < (v1 ? 3u : 4u) || lines[1].size() != 1) return false;
  contents.State = lines[1][0];
  if (contents.State != kPreparing && contents.State != kRunning && contents.State != kDone)
    return false;
  const size_t blank = lines[2].rfind(' ');
  if (blank == std::string::npos) return false;
  contents.Host = lines[2].substr(0, blank);
  contents.Pid = std::strtol(lines[2].c_str() + blank + 1, nullptr, 10);
  if (!v1) contents.User = lines[3];
  contents.KnowsWritten = v3;
  for (size_t i = v1 ? 3 : 4; i < lines.size(); ++i) {
    const size_t tab = lines[i].find('\t');
    if (tab == std::string::npos) return false;
    JournalEntry entry;
    entry.File = lines[i].substr(0, tab);
    std::string rest = lines[i].substr(tab + 1);
    if (v3) {
      const size_t second = rest.find('\t');
      if (second == std::string::npos) return false;
      entry.Written = Split(rest.substr(second + 1));
      rest.resize(second);
    }
    entry.Backup = std::move(rest);
    // Only names within the folder: a damaged journal must not reach elsewhere.
    if (entry.File.empty() || entry.File.find('/') != std::string::npos || entry.Backup.empty() ||
        entry.Backup.find('/') != std::string::npos ||
        entry.Backup.find('\t') != std::string::npos) {
      return false;
    }
    if (entry.Backup == "-") entry.Backup.clear();
    contents.Entries.push_back(std::move(entry));
  }
  return true;
}

// Writes a file through the platform, asking to retry on errors; true when written.
bool WriteAsking(const std::string& name, const std::string& bytes) {
  for (;;) {
    const int code = platform::AtomicWriteFile(name, bytes);
    if (code == platform::dos::kOk) return true;
    if (code == platform::dos::kChangeLost) return false;
    if (IOErrorRetry(code, name) != RetryAnswer::Retry) return false;
  }
}

// Removes a file that may be missing; true when it is gone.
bool RemoveIfThere(const std::string& name) {
  if (!platform::FileExists(name)) return true;
  return platform::DeleteFileRaw(name) == platform::dos::kOk;
}

// How a file is put back: by whoever holds the change (its own rollback, or the recovery of an
// interrupted change, which may use the backups), or by a writer that lost the change and may
// touch nothing but its own bytes.
enum class PutBackBy { Holder, LostWriter };

struct PutBackResult {
  bool All = true;
  // Files that hold bytes neither from before the change nor from the change: someone saved
  // them since, and they are left alone.
  std::vector<std::string> SavedElsewhere;
};

// Puts the files of entries (full paths) back from their backups, removing a file that had
// none. With knowsWritten, only a file whose bytes are ones the change wrote is put back.
PutBackResult PutBack(const std::vector<TJournal::Entry>& entries, bool knowsWritten,
                      PutBackBy by) {
  PutBackResult result;
  for (const TJournal::Entry& e : entries) {
    std::string current;
    const int readCurrent = platform::ReadWholeFile(e.File, current, kMaxJournaledFile);
    const bool exists = readCurrent == platform::dos::kOk;
    const bool ours = exists && std::find(e.Written.begin(), e.Written.end(),
                                          ContentDigest(current)) != e.Written.end();
    if (by == PutBackBy::LostWriter) {
      // A writer that lost the change only takes back what it wrote itself, and nothing that
      // another process holds now.
      if (!ours) continue;
      const platform::LockInfo lock = platform::InspectLock(e.File);
      if (lock.State == platform::LockState::Live) {
        result.SavedElsewhere.push_back(e.File);
        continue;
      }
    }
    if (e.Backup.empty()) {
      if (!exists) continue;
      if (knowsWritten && !ours) {
        result.SavedElsewhere.push_back(e.File);
        continue;
      }
      if (!RemoveIfThere(e.File)) {
        IOErrorRetry(platform::dos::kAccessDenied, e.File);
        result.All = false;
      }
      continue;
    }
    std::string bytes;
    bool fromBackupFile = false;
    if (by == PutBackBy::LostWriter) {
      // The backups may be another change's by now; the former bytes are taken from memory.
      bytes = e.Former;
    } else {
      const int code = platform::ReadWholeFile(e.Backup, bytes, kMaxJournaledFile);
      if (code == platform::dos::kFileNotFound) {
        // A backup that is gone was removed after its file had been put back.
        continue;
      }
      if (code != platform::dos::kOk) {
        IOErrorRetry(code, e.Backup);
        result.All = false;
        continue;
      }
      fromBackupFile = true;
    }
    // Only what changed is put back: a file the change never reached (one that may not even
    // be writable) keeps its bytes, and its backup goes with the journal.
    if (exists && current == bytes) continue;
    if (knowsWritten && exists && !ours) {
      result.SavedElsewhere.push_back(e.File);
      continue;
    }
    // The backup takes its file's place by a rename, which needs no room on a full disk; it
    // has the file's permissions from when it was made.
    if (fromBackupFile && platform::RenameFileRaw(e.Backup, e.File) == platform::dos::kOk) continue;
    if (!WriteAsking(e.File, bytes)) result.All = false;
  }
  return result;
}

// Removes backups and journal, the journal last, so that a crash in between leaves a journal
// that still knows every backup. A backup that cannot be removed keeps the journal, and the
// next open clears up.
void RemoveAll(const std::string& journal, const std::vector<TJournal::Entry>& entries) {
  bool all = true;
  for (const TJournal::Entry& entry : entries) {
    if (!entry.Backup.empty() && !RemoveIfThere(entry.Backup)) all = false;
  }
  if (all) RemoveIfThere(journal);
  platform::SyncDirectory(platform::DirectoryPart(journal));
}

// The names of the files, one after the other, for a message.
std::string NameList(const std::vector<std::string>& files) {
  std::string text;
  for (const std::string& f : files) {
    if (!text.empty()) text += ", ";
    text += f;
  }
  return text;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

std::string ContentDigest(const std::string& bytes) {
  // FNV-1a over the bytes; with the size it tells apart any two versions of a file that a
  // change and another writer may leave, which are not made to collide.
  uint64_t hash = 14695981039346656037ull;
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  char text[40];
  std::snprintf(text, sizeof text, "%zu:%016llx", bytes.size(),
                static_cast<unsigned long long>(hash));
  return text;
}

std::string JournalBackupName(const std::string& file) {
  return file + ".~JB";
}

bool IsJournalActive(const std::string& journalName) {
  return ActiveJournals().count(journalName) != 0;
}

void TJournal::EndFence() {
  fence_.reset();
}

void TJournal::Leave() {
  if (active_) MarkInactive(name_);
  active_ = false;
  EndFence();
}

std::string JournalName(const std::string& anyFileOfDepartment) {
  const std::string resolved = platform::ResolvePath(anyFileOfDepartment);
  return platform::SystemFileName(platform::ReplaceExtension(resolved, "~JN"));
}

TJournal::TJournal(std::string journalName) : name_(std::move(journalName)) {
  dir_ = platform::DirectoryPart(name_);
  base_ = Upper(platform::FileNamePart(platform::ReplaceExtension(name_, std::string()))) + ".";
}

TJournal::~TJournal() {
  EndFence();
  if (active_) MarkInactive(name_);
}

bool TJournal::StillOurs() const {
  // The locks first and the journal last, right before the caller's write: another machine's
  // recovery removes the journal last of all.
  for (const Entry& e : entries_) {
    if (e.Locked && !platform::LockStillOwn(e.File)) return false;
  }
  std::string text;
  JournalContents contents;
  const int read = platform::ReadWholeFile(name_, text, 1 << 20);
  if (read != platform::dos::kOk) {
    // A journal that cannot be read just now is no sign of a loss; one that is gone is.
    return read != platform::dos::kFileNotFound && read != platform::dos::kPathNotFound;
  }
  return ParseJournal(text, contents) && contents.Host == platform::HostName() &&
         contents.Pid == static_cast<long>(::getpid());
}

bool TJournal::Lose() {
  if (!lost_) {
    lost_ = true;
    ShowText(Format(GetText(Text::ChangeTakenOver), platform::ReplaceExtension(name_, "")),
             GetText(Text::Attention), platform::Icon::Stop);
  }
  return false;
}

bool TJournal::WriteState(char state) {
  state_ = state;
  const int code = platform::AtomicWriteFile(name_, JournalText(state, entries_));
  if (code == platform::dos::kOk) {
    journalWritten_ = true;
    return true;
  }
  if (code != platform::dos::kChangeLost) IOErrorRetry(code, name_);
  return false;
}

bool TJournal::Guard(const std::string& target, platform::FenceStep step,
                     const std::string* bytes) {
  if (lost_) return false;
  // Only the department's own files are this change's: its plans, the department file, their
  // backups and the journal.
  if (platform::DirectoryPart(target) != dir_ ||
      !Upper(platform::FileNamePart(target)).starts_with(base_)) {
    return true;
  }
  if (target == name_) {
    // The journal is made by Begin; after that it must still be this process's.
    if (!journalWritten_) return true;
    return StillOurs() || Lose();
  }
  if (!StillOurs()) return Lose();
  if (step != platform::FenceStep::Write || !bytes) return true;
  // Before a file of the change takes new bytes, the journal records them, so that whoever
  // undoes the change can tell them from bytes someone else saves later.
  const auto entry = std::find_if(entries_.begin(), entries_.end(),
                                  [&target](const Entry& e) { return e.File == target; });
  if (entry == entries_.end() || state_ != kRunning) return true;
  const std::string digest = ContentDigest(*bytes);
  if (std::find(entry->Written.begin(), entry->Written.end(), digest) != entry->Written.end())
    return true;
  entry->Written.push_back(digest);
  if (WriteState(kRunning)) return true;
  entry->Written.pop_back();
  return false;
}

bool TJournal::Begin(const std::vector<std::string>& files) {
  entries_.clear();
  for (const std::string& file : files) {
    Entry e;
    e.File = platform::ResolvePath(file);
    if (platform::FileExists(e.File)) e.Backup = JournalBackupName(e.File);
    entries_.push_back(std::move(e));
  }
  // A file that may not be written refuses the change before anything is written, so that
  // no journal or backup is left behind and nothing needs undoing.
  for (const Entry& e : entries_) {
    if (!e.Backup.empty() && !platform::MayWriteFile(e.File)) {
      IOErrorRetry(platform::dos::kAccessDenied, e.File);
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
  for (Entry& e : entries_) e.Locked = platform::LockStillOwn(e.File);
  MarkActive(name_);
  active_ = true;
  lost_ = false;
  journalWritten_ = false;
  fence_ = std::make_unique<platform::TWriteFence>(
      [this](const std::string& target, platform::FenceStep step, const std::string* bytes) {
        return Guard(target, step, bytes);
      });
  auto giveUp = [this] {
    if (lost_)
      RemoveOwnBackupsAfterLoss();
    else
      RemoveAll(name_, entries_);
    MarkInactive(name_);
    active_ = false;
    EndFence();
    return false;
  };
  if (!WriteState(kPreparing)) return giveUp();
  for (Entry& e : entries_) {
    if (e.Backup.empty()) continue;
    const int code = platform::ReadWholeFile(e.File, e.Former, kMaxJournaledFile);
    if (code != platform::dos::kOk) {
      IOErrorRetry(code, e.File);
      return giveUp();
    }
    e.BackupMade = true;
    if (!WriteAsking(e.Backup, e.Former)) return giveUp();
    platform::CopyFileMode(e.File, e.Backup);
  }
  if (!WriteState(kRunning)) return giveUp();
  return true;
}

void TJournal::RemoveOwnBackupsAfterLoss() {
  const platform::TFenceBypass bypass;
  // A journal that still names this process (another one took a lock of the change, not the
  // change itself) goes with its backups, which are this process's too.
  std::string text;
  JournalContents contents;
  if (platform::ReadWholeFile(name_, text, 1 << 20) == platform::dos::kOk &&
      ParseJournal(text, contents) && contents.Host == platform::HostName() &&
      contents.Pid == static_cast<long>(::getpid())) {
    RemoveAll(name_, entries_);
    return;
  }
  // A backup this process wrote after another one had undone the change (its write had passed
  // the fence just before the process stood still) would stay behind with no journal naming it.
  // It goes when no change is under way now and it still holds what this process wrote.
  if (platform::FileExists(name_)) return;
  for (const Entry& e : entries_) {
    if (!e.BackupMade) continue;
    std::string bytes;
    if (platform::ReadWholeFile(e.Backup, bytes, kMaxJournaledFile) == platform::dos::kOk &&
        bytes == e.Former) {
      RemoveIfThere(e.Backup);
    }
  }
}

void TJournal::PutBackAfterLoss() {
  // Another process undid the change and removed journal and backups, which may by now be
  // someone else's: only the files that still hold this change's bytes are put back, from the
  // bytes kept in memory, and nothing else is touched.
  const platform::TFenceBypass bypass;
  const PutBackResult result = PutBack(entries_, true, PutBackBy::LostWriter);
  RemoveOwnBackupsAfterLoss();
  if (!result.SavedElsewhere.empty()) {
    ShowText(Format(GetText(Text::SavedElsewhereSince), NameList(result.SavedElsewhere)),
             GetText(Text::Attention), platform::Icon::Information);
  }
}

bool TJournal::Commit() {
  if (!active_) return false;
  // A process that took this one for gone (its locks went untouched too long) may have
  // undone the change; then it is not done, whatever this process wrote, and what it wrote
  // after that goes again.
  if (lost_ || !StillOurs()) {
    Lose();
    EndFence();
    MarkInactive(name_);
    active_ = false;
    PutBackAfterLoss();
    return false;
  }
  // Once the journal says done, the next open only clears up; should marking it fail, the
  // change is undone here, as the journal would have it undone later.
  if (!WriteState(kDone)) {
    Rollback();
    return false;
  }
  EndFence();
  RemoveAll(name_, entries_);
  MarkInactive(name_);
  active_ = false;
  return true;
}

bool TJournal::Rollback() {
  if (!active_) return false;
  if (lost_ || !StillOurs()) {
    Lose();
    EndFence();
    MarkInactive(name_);
    active_ = false;
    PutBackAfterLoss();
    return true;
  }
  EndFence();
  const PutBackResult result = PutBack(entries_, true, PutBackBy::Holder);
  if (!result.SavedElsewhere.empty()) {
    ShowText(Format(GetText(Text::SavedElsewhereSince), NameList(result.SavedElsewhere)),
             GetText(Text::Attention), platform::Icon::Information);
  }
  if (!result.All) return false;
  RemoveAll(name_, entries_);
  MarkInactive(name_);
  active_ = false;
  return true;
}

Recovery RecoverInterruptedChange(const std::string& anyFileOfDepartment,
                                  platform::LockHolder* holder) {
  const std::string journal = JournalName(anyFileOfDepartment);
  if (ActiveJournals().count(journal)) return Recovery::None;
  if (ActiveInThisProcess(journal)) {
    // Another context of this process (a worker of the server) has the change under way.
    if (holder) {
      holder->User = platform::UserName();
      holder->Host = platform::HostName();
      holder->Pid = static_cast<long>(::getpid());
    }
    return Recovery::UnderWay;
  }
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
  std::vector<TJournal::Entry> entries;
  for (const JournalEntry& je : contents.Entries) {
    TJournal::Entry e;
    e.File = dir + je.File;
    if (!je.Backup.empty()) e.Backup = dir + je.Backup;
    e.Written = je.Written;
    entries.push_back(std::move(e));
  }
  // The writer holds the lock of every file of its change for the whole change; while one of
  // them is live, on whichever machine, the change is under way.
  for (const TJournal::Entry& e : entries) {
    const platform::LockInfo lock = platform::InspectLock(e.File);
    if (lock.State == platform::LockState::Live) return underWay(lock.Holder);
  }
  // The files are held while they are put back, so that nobody else recovers or changes them
  // meanwhile.
  std::vector<platform::TFileLock> locks(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    // The stale locks of the writer that was interrupted go without a note of their own: the
    // recovery's message says what happened.
    if (platform::InspectLock(entries[i].File).State == platform::LockState::Stale)
      platform::RemoveLock(entries[i].File);
    platform::LockHolder other;
    if (locks[i].Acquire(entries[i].File, &other) == platform::TFileLock::Result::HeldByOther)
      return underWay(other);
  }
  // The interrupted writer's temporary files go first, whatever their age: its change is
  // being undone, and a writer that was only stopped must find nothing left to rename.
  platform::RemoveStaleTemporaries(journal, contents.Host, contents.Pid);
  for (const TJournal::Entry& e : entries) {
    platform::RemoveStaleTemporaries(e.File, contents.Host, contents.Pid);
    // The backup copy the system makes before it rewrites a file may have been cut short too.
    platform::RemoveStaleTemporaries(platform::SystemFileName(BackupName(e.File)), contents.Host,
                                     contents.Pid);
    if (!e.Backup.empty()) platform::RemoveStaleTemporaries(e.Backup, contents.Host, contents.Pid);
  }
  Recovery result = Recovery::Finished;
  PutBackResult putBack;
  if (contents.State == kRunning) {
    putBack = PutBack(entries, contents.KnowsWritten, PutBackBy::Holder);
    if (!putBack.All) return Recovery::Failed;
    result = Recovery::Undone;
  }
  RemoveAll(journal, entries);
  if (contents.State == kPreparing) return Recovery::None;  // nothing had changed
  const std::string base = platform::ReplaceExtension(journal, std::string());
  std::string message =
      Format(GetText(result == Recovery::Undone ? Text::InterruptedChangeUndone
                                                : Text::InterruptedChangeFinished),
             base);
  if (!putBack.SavedElsewhere.empty())
    message += " " + Format(GetText(Text::SavedElsewhereSince), NameList(putBack.SavedElsewhere));
  ShowText(message, std::string(), platform::Icon::Information);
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

void SetChangeUnderWayAnswer(ChangeUnderWayAnswer answer) {
  TCommonSlot::Current().UnderWayAnswer = answer;
}

ChangeUnderWayAnswer GetChangeUnderWayAnswer() {
  return TCommonSlot::Current().UnderWayAnswer;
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
