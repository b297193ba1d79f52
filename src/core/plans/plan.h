// A department's plan of one year, its plan file in three versions, and the shared list of open
// plans.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/common/named_stream.h"
#include "core/common/texts.h"
#include "core/departments/department.h"
#include "core/plans/plan_row.h"
#include "platform/byte_stream.h"
#include "platform/file_lock.h"
#include "platform/files.h"

namespace zep {

// The headers of the plan file, each ending in 0x1A, without a length byte.
extern const std::string kPlanHeader;    // current version, 12 bytes
extern const std::string kPlanHeaderV0;  // 25 bytes
extern const std::string kPlanHeaderV1;  // 31 bytes

// The rows of a plan, row k belonging to employee k of the department. A
// list this program makes starts with room for 10 rows and grows by 5; a
// list read from a file keeps the capacity and step it was read with.
class TPlanRowList {
 public:
  int Count() const { return static_cast<int>(rows_.size()); }
  bool Empty() const { return rows_.empty(); }
  // The row at index, or nullptr outside the list.
  TPlanRow* At(int index) {
    return index >= 0 && index < Count() ? &rows_[static_cast<size_t>(index)] : nullptr;
  }
  const TPlanRow* At(int index) const {
    return index >= 0 && index < Count() ? &rows_[static_cast<size_t>(index)] : nullptr;
  }
  TPlanRow& operator[](int index) { return rows_[static_cast<size_t>(index)]; }
  const TPlanRow& operator[](int index) const { return rows_[static_cast<size_t>(index)]; }

  void Append(const TPlanRow& row) { rows_.push_back(row); }
  // A new row at the end, all zero, for the caller to fill.
  TPlanRow& AppendNew() { return rows_.emplace_back(); }
  // A new row at the end read from a record of that version; false when
  // the record is unusable (the row is appended all the same).
  bool AppendRecord(const uint8_t* record, PlanVersion version) {
    bool ok = false;
    rows_.emplace_back(record, version, ok);
    return ok;
  }
  // How reading entries ended: every row read, an entry of another type or a record no year
  // has, or the bytes ended first.
  enum class EntryCheck { Ok, Invalid, Short };
  // Appends count rows read from as many entries of that version (type number and record),
  // one after another; only the rows before a failed entry stay appended.
  EntryCheck AppendRecords(platform::ByteReader& in, int count, PlanVersion version);
  // The same for entries of the current version, read straight into the rows' bytes.
  EntryCheck AppendEntries(platform::ByteReader& in, int count);
  // Writes the rows as entries of the current version, one after another.
  void WriteEntries(platform::ByteWriter& out) const;
  void RemoveLast() { rows_.pop_back(); }
  void Reserve(int count) { rows_.reserve(static_cast<size_t>(count > 0 ? count : 0)); }
  // Removes the row at index; false when there is none.
  bool Remove(int index);
  // Puts the rows into a new order: new row i is old row order[i]. False,
  // and nothing changed, unless order is a permutation of all rows.
  bool Reorder(const std::vector<size_t>& order);
  void Clear() { rows_.clear(); }

  std::vector<TPlanRow>::iterator begin() { return rows_.begin(); }
  std::vector<TPlanRow>::iterator end() { return rows_.end(); }
  std::vector<TPlanRow>::const_iterator begin() const { return rows_.begin(); }
  std::vector<TPlanRow>::const_iterator end() const { return rows_.end(); }

  TListShape Shape{10, 5};

 private:
  std::vector<TPlanRow> rows_;
};

class TPlan {
 public:
  TPlan() = default;
  TPlan(const TPlan&) = delete;
  TPlan& operator=(const TPlan&) = delete;

  // A new plan with one row per employee of the department (the first
  // employeeCount of them), made from CurrentCalendar(). CalendarTime is the
  // calendar file's stamp, 0 when it cannot be read.
  bool Init(const std::string& fileName, const std::string& calendarFileName, int employeeCount,
            int year, TDepartment* department);

  // Reads the plan from an opened stream. The department is opened through
  // OpenDepartment from the plan file's directory. An unknown header or row
  // type shows "Datei %s ungültig!"; a short file is reported by the stream.
  // Afterwards IsValid tells whether the plan can be used.
  void Load(TNamedBufStream& stream);
  // The same straight from the plan file, read piece by piece so that no
  // second copy of a large file is held beside its rows. Errors opening or
  // reading the file are reported as the stream reports them.
  void LoadFile(const std::string& path);
  // Writes the current version into a stream opened for writing and commits
  // it, when Modified; Modified becomes false once the file is written.
  bool Store(TNamedBufStream& stream);
  // The bytes of the current version.
  void Write(platform::ByteWriter& out) const;

  bool IsValid() const { return Valid && Department != nullptr && !FileName.empty(); }

  bool Modified = false;
  std::string CalendarFileName;
  uint32_t CalendarTime = 0;
  std::string FileName;
  int16_t Year = 0;
  TPlanRowList Rows;
  TDepartment* Department = nullptr;  // shared with LoadedDepartments, not owned
  bool Valid = false;
  // The version the plan was read from.
  PlanVersion LoadedVersion = PlanVersion::V2;
  // How many users obtained the plan through OpenPlan and have not given it back.
  int Holders = 0;
  // Set when another running planner holds the file open, or its department's files are being
  // changed by another process (HeldByChange): the plan can be looked at, and is saved only
  // once that planner has let go of it. Set too when the file's permissions forbid writing
  // (WriteProtected).
  bool ReadOnly = false;
  bool HeldByChange = false;
  bool WriteProtected = false;
  // Set when the plan's rows are not as many as its department's employees (a change of the
  // department that did not reach this plan): the rows would be saved against the wrong
  // employees, so the plan is shown read-only and never saved.
  bool RowsOutOfStep = false;
  // Set when another machine removed this plan's lock while it was open here (it took this
  // planner for gone): a save asks first, since the file may have been changed there.
  bool LockLost = false;
  platform::LockHolder HeldBy;
  platform::TFileLock Lock;
  // The file's size and time stamp when it was read or last written here, so that a save
  // can tell that someone else has written it since.
  platform::FileStamp DiskStamp;
};

// The plan file of a department and year: the department file's directory
// and base name with the year's last three digits as extension (VERKAUF.ABT
// and 1996 give VERKAUF.996), in upper case unless a file matching the name
// without regard to case exists.
std::string PlanFileName(const TDepartment& department, int year);
std::string PlanFileName(const std::string& departmentFile, int year);

// True when the file starts with the current version's header.
bool IsPlanFile(const std::string& path);
// The version of a plan file by its header; empty when it is none or cannot be read.
std::optional<PlanVersion> PlanFileVersion(const std::string& path);

// Whether another machine has taken the plan's lock away since the last look (it took this
// planner for gone, or someone removed it): then LockLost is set and the result is true, once.
bool NoticeLostLock(TPlan& plan);

// Whether the plan's rows are as many as its department's employees. A plan read while this
// process changes its department's files counts as in step: the department is ahead of it
// on purpose until the change reaches the plan.
bool RowsInStep(const TPlan& plan);
// "Der Plan … hat n Zeilen, die Abteilung … aber m Mitarbeiter …", in the form of text.
std::string RowsOutOfStepMessage(const TPlan& plan, Text text);

// Why a change of a plan shown read-only is refused here.
enum class EditRefusal {
  None,              // the plan can be changed
  HeldByOther,       // another planner holds the file open
  ChangeUnderWay,    // another process is changing the department's files
  WriteProtected,    // the file's permissions forbid writing
  RowsOutOfStep,     // the plan's rows do not match its department
  ChangedElsewhere,  // the planner that held it has let go, but saved it meanwhile
};

// Whether the plan may be changed here before a change is made. A plan that another planner
// or a change of its department held when it was opened is tried again: when the lock is free
// now and the file is as it was read, the plan takes the lock and becomes writable.
EditRefusal MayChangePlan(TPlan& plan);
// The message that says why the plan is read-only and how to come to one that can be changed.
std::string EditRefusalMessage(const TPlan& plan, EditRefusal why);

// Every plan held open in the engine context bound on this thread, each once.
std::vector<std::unique_ptr<TPlan>>& OpenPlans();
// The open plan of a file (whatever the spelling of its name), or nullptr.
TPlan* FindOpenPlan(const std::string& path);
// The shared plan of a file: the open one when a plan of the same file is
// in OpenPlans, otherwise the file is read and the plan added. Each call
// must be matched by a ClosePlan. Nullptr when the plan cannot be read; the
// user has been told why.
TPlan* OpenPlan(const std::string& path);
// The caller (a window, or nobody) no longer needs the plan. When nobody
// else holds it, it leaves OpenPlans and is freed, unsaved changes included.
void ClosePlan(TPlan* plan);
// Whether someone besides the caller holds the plan (another window shows
// it), so that closing the caller's window needs no question about saving.
inline bool PlanShownElsewhere(const TPlan& plan) {
  return plan.Holders > 1;
}
// Writes a modified plan to its file; true at once when it has no changes.
// False when writing failed (the stream has told the user); the plan stays Modified.
bool SavePlan(TPlan& plan);
// Reads the plan's file again into the open plan object, dropping the changes
// held in memory. False when the file cannot be read (the user has been told).
bool ReloadPlan(TPlan& plan);

// Whether the calendar file the plan was made with has another stamp now
// than the plan recorded. False when the file cannot be examined, since then
// nothing can be compared.
bool CalendarChangedSince(const TPlan& plan);
// The leave that a rework took from the days of one employee that became holidays.
struct TLeaveOnNewHoliday {
  int Row = 0;
  std::vector<int> Days;  // days of the year, 1-based
};

// Brings the plan up to date with the calendar of CurrentCalendar(): every row
// gets its calendar flags anew and is recomputed, the plan is marked
// modified and records the calendar file's current stamp. On the days whose
// free state changed the employee's weekdays decide anew whether he works: a
// new holiday is no working day, a day that is no longer a holiday is one by
// his weekdays. An explicit mark stays: work on a day the employee is
// normally off, or on a holiday. Leave on a day that became a holiday is taken
// away; the result names the rows and days.
std::vector<TLeaveOnNewHoliday> ReworkForCalendar(TPlan& plan);
// "Urlaub an Tagen entfernt, die jetzt Feiertage sind: Meier, Anna: 6.1.; …", for the
// message after a rework; empty when no leave was taken away.
std::string LeaveOnNewHolidaysText(const TPlan& plan,
                                   const std::vector<TLeaveOnNewHoliday>& removed);

// The year a user means by a number typed for a new plan: 1..79 are
// 2001..2079 and 80..99 are 1980..1999; larger numbers stay. 0 for a
// number below 1 or a year outside the calendar's range.
int CompletedPlanYear(int typed);

// Makes the plan file of a department and year, as the command that makes
// a new plan does. An existing file is kept (with isNew, "Datei existiert
// bereits!" is shown first); otherwise, unless isNew, the user is asked
// "Neue Datei %s anlegen?". True when the file exists afterwards; path gets its name.
enum class NewPlan { No, Yes };
bool CreatePlanFile(TDepartment& department, int year, NewPlan isNew, std::string* path = nullptr);

}  // namespace zep
