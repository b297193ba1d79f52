// An employee's absences of a year as periods: runs of days of one kind, read from a plan row.
#include "core/plans/absence_periods.h"

#include "core/common/texts.h"
#include "core/plans/plan_row.h"

namespace zep {

namespace {

bool IsDayOff(DayWord f) {
  return (f & (dkWeekend | dkHoliday)) != 0;
}

// A user-defined kind marked over leave leaves the leave bit in the word,
// but the day counts as that kind only (the low byte is ignored then), so
// a sick day within a holiday is a period of its own and no day of leave.
DayWord KindBits(DayWord f) {
  if (f & kUserKindBits) return static_cast<DayWord>(f & kUserKindBits);
  return static_cast<DayWord>(f & kPeriodKindMask);
}

// Whether the working day f still belongs to a period of that kind.
bool Continues(DayWord kind, DayWord f) {
  if (kind != 0) return (KindBits(f) & kind) != 0;
  // A free period ends at a day that is worked or that carries a kind of its own.
  return (f & dkWorkday) == 0 && KindBits(f) == 0;
}

}  // namespace

std::vector<TAbsencePeriod> AbsencePeriods(const TPlanRow& row) {
  std::vector<TAbsencePeriod> periods;
  const int days = row.DaysInYear < TPlanRow::kMaxDays ? row.DaysInYear : TPlanRow::kMaxDays;
  int n = 1;
  while (n <= days) {
    const DayWord f = row.Day(n);
    if (IsDayOff(f) || (KindBits(f) == 0 && (f & dkWorkday) != 0)) {
      ++n;
      continue;
    }
    TAbsencePeriod period;
    period.FirstDay = n;
    period.Kind = KindBits(f);
    period.DayCount = 1;
    int next = n + 1;
    for (; next <= days; ++next) {
      const DayWord g = row.Day(next);
      if (IsDayOff(g)) continue;
      if (!Continues(period.Kind, g)) break;
      ++period.DayCount;
    }
    period.LastDay = next - 1;
    periods.push_back(period);
    n = next;
  }
  return periods;
}

std::string PeriodKindText(DayWord kind) {
  if (kind == 0) return GetText(Text::PeriodFree);
  std::string text;
  auto add = [&text](const std::string& part) {
    if (!text.empty()) text += " + ";
    text += part;
  };
  if (kind & dkLeave) add(GetText(Text::PeriodLeave));
  if (kind & dkSpecialLeave) add(GetText(Text::PeriodSpecialLeave));
  if (kind & dkAbsence) add(GetText(Text::PeriodAbsence));
  if (kind & dkHalfDay) add(GetText(Text::PeriodHalfDay));
  for (int k = 0; k < kUserKindCount; ++k)
    if (kind & UserKindBit(k)) add(UserKinds()[static_cast<size_t>(k)].NameText());
  return text;
}

}  // namespace zep
