// One employee's line of a plan: a day word per day of the year and the figures computed from them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/departments/employee.h"
#include "core/plans/day_kind.h"
#include "platform/byte_stream.h"
#include "platform/real48.h"

namespace zep {

class TCalendar;

// Stream type numbers of the plan file's records.
constexpr uint16_t kTypePlan = 11005;
constexpr uint16_t kTypePlanRow = 11006;
constexpr uint16_t kTypePlanRowList = 11007;

// The three versions of the plan file; the current one is written.
enum class PlanVersion { V0 = 0, V1 = 1, V2 = 2 };

// The size of a row record in each version, without its type number.
constexpr size_t kRowRecordSizeV0 = 750;
constexpr size_t kRowRecordSizeV1 = 768;
constexpr size_t kRowRecordSizeV2 = 784;
size_t RowRecordSize(PlanVersion version);

// The size of a row's entry in a plan file of the current version: its type number and record.
constexpr size_t kRowEntrySize = 2 + kRowRecordSizeV2;

// A row lies in memory exactly as its entry lies in a plan file of the current version: Days[0]
// takes the place of the entry's type number, the day words and the figures follow in the
// record's order and encoding, the amounts as six-byte reals. So the rows of a plan are read from
// and written to its file as one block of bytes.
class TPlanRow {
 public:
  static constexpr int kMaxDays = 366;

  // A row with every day word and figure 0.
  TPlanRow()
      : Days{},
        DaysInYear{},
        WorkDays{},
        LeaveTaken{},
        SpecialLeave{},
        Absences{},
        FreeDays{},
        LeaveRemaining{},
        CarriedOver{},
        Entitlement{},
        HalfDays{},
        UserKindCounts{} {}
  // A row whose bytes are left as they are, for a caller that fills all of them at once.
  struct Uninitialized {};
  explicit TPlanRow(Uninitialized) {}
  // A row read from the RowRecordSize(version) bytes of a record, without
  // clearing it first; ok tells whether the record is usable (as Load).
  TPlanRow(const uint8_t* record, PlanVersion version, bool& ok);

  // A new row for the employee: the calendar flags of the year from
  // CurrentCalendar (when there is one), the employee's working days, and
  // the figures of the whole year.
  void Init(int year, const TEmployee& employee);
  // The same with a given calendar (nullptr: no calendar flags).
  void Init(int year, const TEmployee& employee, const TCalendar* calendar);
  // The same with the calendar flags of the year taken from another row.
  void Init(int year, const TEmployee& employee, const TPlanRow& calendarFlags);

  // Reads the row record of that version (without its type number). False
  // when the reader ran short or the record holds a day count no year has.
  bool Load(platform::ByteReader& in, PlanVersion version);
  // The same from the RowRecordSize(version) bytes of a record.
  bool Load(const uint8_t* record, PlanVersion version);
  // Writes the current version's 784-byte record (without its type number).
  void Store(platform::ByteWriter& out) const;
  // The same into the kRowRecordSizeV2 bytes at p.
  void Store(uint8_t* p) const;

  // Marks the free days of the year as holiday (an active holiday falls on
  // the day) or weekend; a day that is not free loses both flags. Uses
  // CurrentCalendar(); nothing happens without one.
  void SetCalendarFlags(int year);
  void SetCalendarFlags(int year, const TCalendar& calendar);
  // Sets dkWorkday on the days the employee works by his weekdays, except
  // holidays, and takes over his leave days per year.
  void SetWorkingDays(int year, const TEmployee& employee);
  // Recomputes the figures over days first..last (0 = 1 and DaysInYear);
  // only a whole year sets LeaveRemaining.
  void Compute(int firstDay = 0, int lastDay = 0);

  // Whether the employee is present on the day (1..DaysInYear).
  bool IsPresent(int day) const;

  // The day word of a day 1..366; 0 outside.
  DayWord Day(int day) const {
    return day >= 1 && day <= kMaxDays ? Days[static_cast<size_t>(day)] : 0;
  }

  // Days[d] for d = 1..366; Days[0] is not used and stays 0.
  std::array<DayWord, kMaxDays + 1> Days;
  int16_t DaysInYear;
  platform::Real48Field WorkDays;
  platform::Real48Field LeaveTaken;
  int16_t SpecialLeave;
  int16_t Absences;
  int16_t FreeDays;
  platform::Real48Field LeaveRemaining;
  platform::Real48Field CarriedOver;
  int16_t Entitlement;
  int16_t HalfDays;
  std::array<int16_t, kUserKindCount> UserKindCounts;

  bool operator==(const TPlanRow&) const = default;

 private:
  // Everything of a record behind its day words.
  bool LoadFigures(const uint8_t* p, PlanVersion version);
};

}  // namespace zep
