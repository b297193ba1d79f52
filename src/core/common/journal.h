// The journal that makes a change of several files all-or-nothing across a crash.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_lock.h"
#include "platform/write_fence.h"

namespace zep {

// The journal of the files of one department: the department's folder and base name with the
// extension "~JN" (VERKAUF.ABT and VERKAUF.996 both give VERKAUF.~JN).
std::string JournalName(const std::string& anyFileOfDepartment);

// A change of several files in one folder. Begin makes a backup copy of every file named
// (NAME.~JB beside it) and writes the journal naming each file with its backup, all flushed
// to disk before the caller changes the first file; Commit removes backups and journal once
// the last file is in place. A crash in between leaves the journal, and the next open of the
// department or one of its plans (RecoverInterruptedChange) puts the old files back. While
// a journal is active in this process, recovery leaves it alone. The journal names the user,
// machine and process that write it; the writer holds the lock files of every file named for
// the whole change, so that other processes, also on other machines, see it is under way.
//
// A writer that is stopped (a machine that sleeps, a process frozen) for longer than its locks
// stay fresh may find on waking that another machine took it for gone and undid its change.
// From Begin on, every write, rename and removal of a file of the department by this thread
// first checks that the journal and the locks are still this process's own, and is refused
// when they are not; before a file of the change is written, the journal records a digest of
// the bytes about to be written. Whoever undoes the change (this process's Rollback or another
// machine's recovery) puts a backup back only over a file that still holds bytes the change
// wrote: a file saved by someone else since is left alone and named in the message.
class TJournal {
 public:
  explicit TJournal(std::string journalName);
  ~TJournal();
  TJournal(const TJournal&) = delete;
  TJournal& operator=(const TJournal&) = delete;

  // Records the files about to change (a file that does not exist yet is removed again by
  // an undo). False when the backups or the journal could not be written; the user has been
  // told, and nothing of the files has changed.
  bool Begin(const std::vector<std::string>& files);
  // Every file is in place: the journal is marked done and removed with the backups. False
  // when even marking it failed; then every file has been put back (Rollback). False as well
  // (after a message) when the journal no longer names this process: another process took
  // this one for gone and undid the change.
  bool Commit();
  // Puts every file back from its backup and removes backups and journal. False when a file
  // could not be put back (the user has been told); the journal then stays for the next open.
  bool Rollback();

  // Lets go of the journal without touching files, backups or the journal on disk, so that
  // the next open of the department finishes what could not be finished here.
  void Leave();

  const std::string& Name() const { return name_; }

  // Whether the change has been found lost to another process; from then on nothing more is
  // written.
  bool Lost() const { return lost_; }

  struct Entry {
    std::string File;
    std::string Backup;  // "" when the file did not exist
    // The file's bytes when the change began, kept to put them back should the backup be gone.
    std::string Former;
    // The digests of the bytes this change wrote to the file, in order.
    std::vector<std::string> Written;
    // Whether this process held the file's lock when the change began, and whether it made
    // the backup.
    bool Locked = false;
    bool BackupMade = false;
  };

 private:
  bool Guard(const std::string& target, platform::FenceStep step, const std::string* bytes);
  bool StillOurs() const;
  bool Lose();
  bool WriteState(char state);
  void PutBackAfterLoss();
  void RemoveOwnBackupsAfterLoss();
  void EndFence();

  std::string name_;
  std::string dir_;
  std::string base_;  // the department's base name and a dot, in upper case
  std::vector<Entry> entries_;
  char state_ = 0;
  bool active_ = false;
  bool journalWritten_ = false;
  bool lost_ = false;
  std::unique_ptr<platform::TWriteFence> fence_;
};

// The digest by which a journal tells the bytes a change wrote from others: their size and a
// 64-bit hash, as text.
std::string ContentDigest(const std::string& bytes);

// The backup copy a journal makes of a file: NAME.~JB beside it.
std::string JournalBackupName(const std::string& file);
// Whether a journal of that name is active in the engine context bound on this thread.
bool IsJournalActive(const std::string& journalName);

enum class Recovery { None, Undone, Finished, Failed, UnderWay };

// Finishes or undoes the change an interrupted process left in the journal of the department
// of that file, before the file is read. Says so once with an information message; a failure
// to put a file back is reported as an input/output error, and the journal stays. A change
// whose writer is still there (its process lives on this machine, or a lock of one of its
// files is live) is not interrupted but under way: it is left alone, and holder names who
// holds it.
Recovery RecoverInterruptedChange(const std::string& anyFileOfDepartment,
                                  platform::LockHolder* holder = nullptr);

// Recovers as above, waiting a short time (two lock touch intervals, at most five seconds)
// for a change under way to end. The holder when it is still under way after that.
std::optional<platform::LockHolder> AwaitChangeUnderWay(const std::string& anyFileOfDepartment);

// What opening a file of a department does while another process changes the department's
// files: the planner shows the file read-only, the tool refuses with a message (rather than
// show a state halfway through the change).
enum class ChangeUnderWayAnswer { OpenReadOnly, Refuse };
void SetChangeUnderWayAnswer(ChangeUnderWayAnswer answer);
ChangeUnderWayAnswer GetChangeUnderWayAnswer();

// "Abteilung X wird gerade von U auf H geändert.", as a stop message.
void ShowChangeUnderWay(const std::string& anyFileOfDepartment, const platform::LockHolder& holder);

}  // namespace zep
