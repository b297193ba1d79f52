// One employee's line of a plan: a day word per day of the year and the figures computed from them.
#include "core/plans/plan_row.h"

#include <bit>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/calendar/calendar.h"
#include "core/dates/dates.h"
#include "platform/real48.h"

namespace zep {

size_t RowRecordSize(PlanVersion version) {
  switch (version) {
    case PlanVersion::V0:
      return kRowRecordSizeV0;
    case PlanVersion::V1:
      return kRowRecordSizeV1;
    case PlanVersion::V2:
      return kRowRecordSizeV2;
  }
  return kRowRecordSizeV2;
}

void TPlanRow::Init(int year, const TEmployee& employee) {
  Init(year, employee, CurrentCalendar().get());
}

void TPlanRow::Init(int year, const TEmployee& employee, const TCalendar* calendar) {
  *this = TPlanRow();
  if (calendar) SetCalendarFlags(year, *calendar);
  DaysInYear = static_cast<int16_t>(zep::DayOfYear(31, 12, year));
  SetWorkingDays(year, employee);
  Compute(0, 0);
}

void TPlanRow::Init(int year, const TEmployee& employee, const TPlanRow& calendarFlags) {
  *this = TPlanRow();
  for (size_t d = 1; d < Days.size(); ++d)
    Days[d] = static_cast<DayWord>(calendarFlags.Days[d] & (dkWeekend | dkHoliday));
  DaysInYear = static_cast<int16_t>(zep::DayOfYear(31, 12, year));
  SetWorkingDays(year, employee);
  Compute(0, 0);
}

namespace {

// Little-endian fields of a record in memory. A plan file holds a thousand
// rows of 784 bytes, so a row is read and written as one block.
int16_t GetI16(const uint8_t* p) {
  return static_cast<int16_t>(p[0] | (p[1] << 8));
}

void PutI16(uint8_t* p, int16_t v) {
  p[0] = static_cast<uint8_t>(v & 0xFF);
  p[1] = static_cast<uint8_t>((static_cast<uint16_t>(v) >> 8) & 0xFF);
}

constexpr size_t kDayBytes = 2 * TPlanRow::kMaxDays;  // 732

// How a figure behind the day words is kept in a row record.
enum class FieldKind {
  Count,       // an int16
  Amount,      // a Real48; a whole int16 in the oldest version
  KindCounts,  // the int16 counts of the user-defined kinds, one per kind
};

struct RowField {
  FieldKind kind;
  PlanVersion since;  // the first version whose records hold the field
  int16_t TPlanRow::*count;
  platform::Real48Field TPlanRow::*amount;
};

// The figures of a row record in their order. A version's record holds the fields from their
// first version on, so reading and writing walk the same table.
constexpr RowField kRowFields[] = {
    {FieldKind::Count, PlanVersion::V0, &TPlanRow::DaysInYear, nullptr},
    {FieldKind::Amount, PlanVersion::V0, nullptr, &TPlanRow::WorkDays},
    {FieldKind::Amount, PlanVersion::V0, nullptr, &TPlanRow::LeaveTaken},
    {FieldKind::Count, PlanVersion::V0, &TPlanRow::SpecialLeave, nullptr},
    {FieldKind::Count, PlanVersion::V0, &TPlanRow::Absences, nullptr},
    {FieldKind::Count, PlanVersion::V0, &TPlanRow::FreeDays, nullptr},
    {FieldKind::Amount, PlanVersion::V0, nullptr, &TPlanRow::LeaveRemaining},
    {FieldKind::Amount, PlanVersion::V0, nullptr, &TPlanRow::CarriedOver},
    {FieldKind::Count, PlanVersion::V0, &TPlanRow::Entitlement, nullptr},
    {FieldKind::Count, PlanVersion::V1, &TPlanRow::HalfDays, nullptr},
    {FieldKind::KindCounts, PlanVersion::V2, nullptr, nullptr},
};

constexpr bool HoldsField(PlanVersion version, const RowField& field) {
  return static_cast<int>(version) >= static_cast<int>(field.since);
}

constexpr size_t FieldSize(const RowField& field, PlanVersion version) {
  switch (field.kind) {
    case FieldKind::Count:
      return 2;
    case FieldKind::Amount:
      return version == PlanVersion::V0 ? 2 : 6;
    case FieldKind::KindCounts:
      return 2 * kUserKindCount;
  }
  return 0;
}

constexpr size_t RecordSizeOfTable(PlanVersion version) {
  size_t size = kDayBytes;
  for (const RowField& field : kRowFields)
    if (HoldsField(version, field)) size += FieldSize(field, version);
  return size;
}
static_assert(RecordSizeOfTable(PlanVersion::V0) == kRowRecordSizeV0);
static_assert(RecordSizeOfTable(PlanVersion::V1) == kRowRecordSizeV1);
static_assert(RecordSizeOfTable(PlanVersion::V2) == kRowRecordSizeV2);

// The row in memory is the entry of the current version (see TPlanRow).
static_assert(std::is_standard_layout_v<TPlanRow> && std::is_trivially_copyable_v<TPlanRow>);
static_assert(sizeof(TPlanRow) == kRowEntrySize && alignof(TPlanRow) == 2);
static_assert(offsetof(TPlanRow, Days) == 0 && offsetof(TPlanRow, DaysInYear) == 2 + kDayBytes);
static_assert(offsetof(TPlanRow, WorkDays) == 736 && offsetof(TPlanRow, LeaveTaken) == 742);
static_assert(offsetof(TPlanRow, SpecialLeave) == 748 && offsetof(TPlanRow, Absences) == 750);
static_assert(offsetof(TPlanRow, FreeDays) == 752 && offsetof(TPlanRow, LeaveRemaining) == 754);
static_assert(offsetof(TPlanRow, CarriedOver) == 760 && offsetof(TPlanRow, Entitlement) == 766);
static_assert(offsetof(TPlanRow, HalfDays) == 768 && offsetof(TPlanRow, UserKindCounts) == 770);

}  // namespace

bool TPlanRow::Load(platform::ByteReader& in, PlanVersion version) {
  const char* record = in.Take(RowRecordSize(version));
  return record && Load(reinterpret_cast<const uint8_t*>(record), version);
}

namespace {

// The day words of a record. The array is not cleared first: every entry is set.
std::array<DayWord, TPlanRow::kMaxDays + 1> DaysOfRecord(const uint8_t* p) {
  std::array<DayWord, TPlanRow::kMaxDays + 1> days;
  days[0] = 0;
  if constexpr (std::endian::native == std::endian::little) {
    platform::CopyBytes(&days[1], p, kDayBytes);
  } else {
    for (int d = 1; d <= TPlanRow::kMaxDays; ++d)
      days[static_cast<size_t>(d)] = static_cast<DayWord>(GetI16(p + 2 * (d - 1)));
  }
  return days;
}

}  // namespace

TPlanRow::TPlanRow(const uint8_t* record, PlanVersion version, bool& ok)
    : Days(DaysOfRecord(record)) {
  ok = LoadFigures(record + kDayBytes, version);
}

bool TPlanRow::Load(const uint8_t* p, PlanVersion version) {
  Days = DaysOfRecord(p);
  return LoadFigures(p + kDayBytes, version);
}

namespace {

// Reading and writing walk the field table at compile time, so that each version's record is
// read by straight code with fixed offsets: a plan file holds a thousand rows.
template <PlanVersion version, size_t index>
const uint8_t* LoadField(TPlanRow& row, const uint8_t* p) {
  constexpr RowField field = kRowFields[index];
  if constexpr (!HoldsField(version, field)) {
    // A figure the older version does not keep starts at zero.
    if constexpr (field.kind == FieldKind::KindCounts)
      row.UserKindCounts.fill(0);
    else if constexpr (field.kind == FieldKind::Amount)
      row.*field.amount = 0;
    else
      row.*field.count = 0;
    return p;
  } else {
    if constexpr (field.kind == FieldKind::Count) {
      row.*field.count = GetI16(p);
    } else if constexpr (field.kind == FieldKind::Amount) {
      if constexpr (version == PlanVersion::V0)
        row.*field.amount = GetI16(p);
      else
        std::memcpy(&(row.*field.amount), p, 6);  // the same six-byte real
    } else {
      for (size_t k = 0; k < row.UserKindCounts.size(); ++k)
        row.UserKindCounts[k] = GetI16(p + 2 * k);
    }
    return p + FieldSize(field, version);
  }
}

template <PlanVersion version, size_t... index>
void LoadFields(TPlanRow& row, const uint8_t* p, std::index_sequence<index...>) {
  ((p = LoadField<version, index>(row, p)), ...);
}

template <size_t index>
uint8_t* StoreField(const TPlanRow& row, uint8_t* p) {
  constexpr RowField field = kRowFields[index];
  if constexpr (field.kind == FieldKind::Count) {
    PutI16(p, row.*field.count);
  } else if constexpr (field.kind == FieldKind::Amount) {
    std::memcpy(p, &(row.*field.amount), 6);
  } else {
    for (size_t k = 0; k < row.UserKindCounts.size(); ++k) PutI16(p + 2 * k, row.UserKindCounts[k]);
  }
  return p + FieldSize(field, PlanVersion::V2);
}

template <size_t... index>
void StoreFields(const TPlanRow& row, uint8_t* p, std::index_sequence<index...>) {
  ((p = StoreField<index>(row, p)), ...);
}

constexpr auto kFieldIndices = std::make_index_sequence<std::size(kRowFields)>();

}  // namespace

bool TPlanRow::LoadFigures(const uint8_t* p, PlanVersion version) {
  switch (version) {
    case PlanVersion::V0:
      LoadFields<PlanVersion::V0>(*this, p, kFieldIndices);
      break;
    case PlanVersion::V1:
      LoadFields<PlanVersion::V1>(*this, p, kFieldIndices);
      break;
    case PlanVersion::V2:
      LoadFields<PlanVersion::V2>(*this, p, kFieldIndices);
      break;
  }
  // Every loop over the days runs to DaysInYear, so a count no year has
  // makes the record unusable.
  return DaysInYear >= 1 && DaysInYear <= kMaxDays;
}

void TPlanRow::Store(platform::ByteWriter& out) const {
  std::array<uint8_t, kRowRecordSizeV2> record;
  Store(record.data());
  out.Bytes(std::string_view(reinterpret_cast<const char*>(record.data()), record.size()));
}

void TPlanRow::Store(uint8_t* p) const {
  if constexpr (std::endian::native == std::endian::little) {
    platform::CopyBytes(p, &Days[1], kDayBytes);
  } else {
    for (int d = 1; d <= kMaxDays; ++d)
      PutI16(p + 2 * (d - 1), static_cast<int16_t>(Days[static_cast<size_t>(d)]));
  }
  StoreFields(*this, p + kDayBytes, kFieldIndices);
}

void TPlanRow::SetCalendarFlags(int year) {
  if (CurrentCalendar()) SetCalendarFlags(year, *CurrentCalendar());
}

void TPlanRow::SetCalendarFlags(int year, const TCalendar& calendar) {
  int16_t day = 1;
  int16_t month = 1;
  int16_t y = static_cast<int16_t>(year);
  const int daysInYear = zep::DaysInYear(year);
  for (int d = 1; d <= daysInYear && d <= kMaxDays; ++d) {
    DayWord& f = Days[static_cast<size_t>(d)];
    if (calendar.IsFreeDay(d, day, month, y)) {
      bool active = false;
      for (int16_t index : calendar.GetDayHolidays(d, year)) {
        if (index >= 0 && calendar.IsHolidayActive(index)) {
          active = true;
          break;
        }
      }
      f = static_cast<DayWord>(f | (active ? dkHoliday : dkWeekend));
    } else {
      f = static_cast<DayWord>(f & ~(dkWeekend | dkHoliday));
    }
    zep::NextDay(day, month, y);
  }
}

void TPlanRow::SetWorkingDays(int year, const TEmployee& employee) {
  const int daysInYear = zep::DaysInYear(year);
  int weekday = zep::Weekday(1, 1, year);  // [0, 6]
  for (int d = 1; d <= daysInYear && d <= kMaxDays; ++d) {
    DayWord& f = Days[static_cast<size_t>(d)];
    if (employee.IsOff(weekday) || (f & dkHoliday)) {
      f = static_cast<DayWord>(f & ~dkWorkday);
    } else {
      f = static_cast<DayWord>(f | dkWorkday);
    }
    weekday = (weekday + 1) % kDaysPerWeek;
  }
  Entitlement = employee.LeaveDays;
}

namespace {

// What a day word without a user-defined kind adds to the figures depends on its seven low flags
// alone (the leave lock takes no part). The table holds it for each of the 128 words as counts
// in lanes of a 64-bit word, so that a year is summed without a branch per day.
enum CountLane { kLaneWork, kLaneLeave, kLaneSpecial, kLaneAbsence, kLaneFree, kLaneHalf };
constexpr int kLaneBits = 10;  // a lane counts up to 1023 days; a year has 366
constexpr uint64_t kLaneMask = (uint64_t{1} << kLaneBits) - 1;

constexpr uint64_t Lane(CountLane lane) {
  return uint64_t{1} << (kLaneBits * lane);
}

constexpr std::array<uint64_t, 128> kDayCounts = [] {
  std::array<uint64_t, 128> table{};
  for (DayWord f = 0; f < 128; ++f) {
    uint64_t counts = 0;
    if (f & dkHalfDay)
      counts += Lane(kLaneHalf);
    else if (f == dkWorkday)
      counts += Lane(kLaneWork);
    else if ((f & kNotFreeMask) == 0)
      counts += Lane(kLaneFree);
    if (f & dkLeave)
      counts += Lane(kLaneLeave);
    else if (f & dkSpecialLeave)
      counts += Lane(kLaneSpecial);
    else if (f & dkAbsence)
      counts += Lane(kLaneAbsence);
    table[f] = counts;
  }
  return table;
}();

int LaneCount(uint64_t counts, CountLane lane) {
  return static_cast<int>((counts >> (kLaneBits * lane)) & kLaneMask);
}

}  // namespace

void TPlanRow::Compute(int firstDay, int lastDay) {
  // The amounts are counted in integers and stored once: a stored amount is a six-byte real.
  int workDays = 0;
  int leaveTaken = 0;
  int halfDays = 0;
  uint64_t counts = 0;
  UserKindCounts.fill(0);

  const int daysInYear = DaysInYear >= 0 && DaysInYear <= kMaxDays ? DaysInYear : kMaxDays;
  const int first = firstDay == 0 ? 1 : firstDay;
  const int last = lastDay == 0 ? daysInYear : lastDay;
  for (int d = first < 1 ? 1 : first; d <= last && d <= kMaxDays; ++d) {
    // A leave lock forbids leave; it does not change what the day is, so it takes no part.
    const DayWord f = static_cast<DayWord>(Days[static_cast<size_t>(d)] & ~dkLeaveLock);
    if ((f & kUserKindBits) == 0) {
      counts += kDayCounts[f];
      continue;
    }
    const TUserKind* kind = UserKindOf(f);
    switch (kind->Counts()) {
      case UserKindCount::WorkingDay:
        ++workDays;
        break;
      case UserKindCount::LeaveDay:
        ++leaveTaken;
        break;
      case UserKindCount::HalfDay:
        ++halfDays;
        break;
      case UserKindCount::Nothing:
        break;
    }
    ++UserKindCounts[static_cast<size_t>(UserKindIndex(f))];
  }
  SpecialLeave = static_cast<int16_t>(LaneCount(counts, kLaneSpecial));
  Absences = static_cast<int16_t>(LaneCount(counts, kLaneAbsence));
  FreeDays = static_cast<int16_t>(LaneCount(counts, kLaneFree));
  HalfDays = static_cast<int16_t>(halfDays + LaneCount(counts, kLaneHalf));
  workDays += LaneCount(counts, kLaneWork);
  leaveTaken += LaneCount(counts, kLaneLeave);

  const double half = HalfDays / 2.0;
  WorkDays = workDays + half;
  LeaveTaken = leaveTaken + half;
  if (first <= 1 && last == daysInYear) {
    LeaveRemaining = (Entitlement + CarriedOver) - LeaveTaken;
  }
}

bool TPlanRow::IsPresent(int day) const {
  if (day < 1 || day > kMaxDays) return false;
  const DayWord f = Days[static_cast<size_t>(day)];
  if (const TUserKind* kind = UserKindOf(f)) return kind->Present != 0;
  return (f & dkWorkday) && !(f & (dkLeave | dkSpecialLeave | dkAbsence));
}

}  // namespace zep
