// The journal that makes a change of several files all-or-nothing across a crash.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/file_lock.h"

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

 private:
  std::string name_;
  std::vector<std::pair<std::string, std::string>> entries_;  // file, backup ("" when new)
  bool active_ = false;
};

// The backup copy a journal makes of a file: NAME.~JB beside it.
std::string JournalBackupName(const std::string& file);
// Whether a journal of that name is active in this process.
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
