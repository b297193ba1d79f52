// The calendar object: holiday rules, the day cache, free days, working days and the current day.
#include "core/calendar/calendar.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <new>

#include "core/calendar/calendar_state.h"
#include "core/common/format.h"
#include "core/common/messages.h"
#include "core/common/texts.h"
#include "platform/files.h"
#include "platform/text.h"

namespace zep {

// Works out which days are holidays, weekend days or working days, and keeps a current day that
// can be shifted or parsed from text. Holiday rules are resolved for a whole year at a time and
// cached in two slots, which the free-day tests read. Working days are counted from running
// totals: one table for the valid years, per-year profiles for other years. Even const queries
// fill these caches, so a change to holidays or weekend must drop those that depend on it. The
// substitute calendar overrides IsFreeDay, and WorkdayTable repeats its rule in a single forward
// pass, so both must be changed together.
std::unique_ptr<TCalendar>& CurrentCalendar() {
  return TCalendarSlot::Current().Calendar;
}

// The holidays recorded for every day of one year (entries 1..366).
struct TCalendar::YearHolidays {
  int year = 0;  // 0 = none
  std::array<TDayHolidays, 367> days;
};

// The working days of one year counted from 1 January: prefix[n] is the
// number of working days among the days 1..n of the year.
struct TCalendar::YearProfile {
  int year = 0;  // 0 = none
  unsigned lastUse = 0;
  // With prefix[0] at 0, the working days among a..b are prefix[b] - prefix[a - 1], even when a is
  // 1 January.
  std::array<uint16_t, 367> prefix;
};

namespace {

// The name lookups return references, so their empty result must outlive the call.
const std::string& EmptyText() {
  static const std::string empty;
  return empty;
}

std::string CutName(std::string name) {
  if (name.size() > 255) name.resize(255);
  return name;
}

}  // namespace

TCalendar::TCalendar() {
  // The base calendar's fields; the substitute calendar's constructor sets its kind after this.
  TCalendar::InitFields();
}

TCalendar::~TCalendar() = default;

void TCalendar::InitFields() {
  holidays_.clear();
  weekdayNames_.clear();
  monthNames_.clear();
  header_ = TCalendarHeader();
  modified_ = false;
  fileName_.clear();
  SetToday();
  // A day cache slot that cannot be allocated clears valid_ instead of throwing; HolidaysOfYear
  // then returns null and GetDayHolidays reports no holidays.
  bool allocated = true;
  for (auto& slot : dayCache_) {
    slot.reset(new (std::nothrow) YearHolidays);
    if (!slot) allocated = false;
  }
  for (auto& profile : profiles_) {
    if (!profile) profile = std::make_unique<YearProfile>();
  }
  DropDayCaches();
  DropWorkdayCaches();
  valid_ = allocated;
}

void TCalendar::SetToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // struct tm counts months from 0 and years from 1900, so March 1996 arrives as 2 and 96.
  SetDate(local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
}

uint32_t TCalendar::FileTime() const {
  // The result 0 stands both for a calendar without a file and for a file whose time could not be
  // had.
  if (fileName_.empty()) return 0;
  return platform::FileDosDateTime(fileName_).value_or(0);
}

// ---- Names, weekend and holidays --------------------------------------

const std::string& TCalendar::MonthName(int month) const {
  // Months count from 1, while the weekdays below count from 0.
  if (month < 1 || month > static_cast<int>(monthNames_.size())) return EmptyText();
  return monthNames_[month - 1];
}

const std::string& TCalendar::WeekdayName(int weekday) const {
  if (weekday < 0 || weekday >= static_cast<int>(weekdayNames_.size())) return EmptyText();
  return weekdayNames_[weekday];
}

void TCalendar::SetWeekdayNames(std::vector<std::string> names) {
  // The header keeps the count in one byte, where 256 names would be recorded as 0, so the list is
  // cut first.
  if (names.size() > 255) names.resize(255);
  for (auto& n : names) n = CutName(std::move(n));
  weekdayNames_ = std::move(names);
  header_.WeekdayCount = static_cast<uint8_t>(weekdayNames_.size());
  modified_ = true;
}

void TCalendar::SetMonthNames(std::vector<std::string> names) {
  if (names.size() > 255) names.resize(255);
  for (auto& n : names) n = CutName(std::move(n));
  monthNames_ = std::move(names);
  header_.MonthCount = static_cast<uint8_t>(monthNames_.size());
  modified_ = true;
}

void TCalendar::SetHolidays(std::vector<THoliday> holidays) {
  // Besides the count in the header, the day cache stores holiday indices as int16_t with -1 for
  // an empty slot, so no index may exceed that type.
  if (holidays.size() > 32767) holidays.resize(32767);
  for (auto& h : holidays) h.Name = CutName(std::move(h.Name));
  holidays_ = std::move(holidays);
  header_.HolidayCount = static_cast<int16_t>(holidays_.size());
  modified_ = true;
  // The cached days hold indices into the old list and would point at the wrong holidays.
  DropDayCaches();
  DropWorkdayCaches();
}

TWeekend TCalendar::Weekend() const {
  return TWeekend{header_.WeekendDay1, header_.WeekendActive1 != 0, header_.WeekendDay2,
                  header_.WeekendActive2 != 0};
}

void TCalendar::SetWeekend(const TWeekend& weekend) {
  header_.WeekendDay1 = weekend.Day1;
  header_.WeekendActive1 = weekend.Active1 ? 1 : 0;
  header_.WeekendDay2 = weekend.Day2;
  header_.WeekendActive2 = weekend.Active2 ? 1 : 0;
  modified_ = true;
  // The day cache records holidays only, so a new weekend leaves it valid; the working-day totals
  // depend on both.
  DropWorkdayCaches();
}

// ---- Where holidays fall ----------------------------------------------

int TCalendar::HolidayDayOfYear(const THolidayRule& rule, int year) const {
  // A bound of 0 leaves that side open. The result is a day of the year, with 0 for none, but an
  // offset can also carry it below 1 or past the year's end, so callers check the range.
  if ((rule.FirstYear != 0 && year < rule.FirstYear) ||
      (rule.LastYear != 0 && year > rule.LastYear)) {
    return 0;
  }
  // Day values are counted as in a common year, where 60 is 1 March. From there on a leap year
  // adds one: 276 is 3 October in 1997, and in 1996 the same date is day 277.
  const int leapShift = (zep::IsLeapYear(year) && rule.DayValue >= 60) ? 1 : 0;
  switch (rule.RuleKind) {
    case rule_kind::kFixedDate:
      return rule.DayValue + leapShift;
    case rule_kind::kWeekdayFrom: {
      const int n = rule.DayValue + leapShift;
      if (n < 1 || n > zep::DaysInYear(year) || rule.RuleWeekday > 6) return 0;
      int16_t d;
      int16_t m;
      zep::DayOfYearToDate(n, d, m, year);
      // The date itself counts; the search must not leave the year (nor the range).
      const int steps = (rule.RuleWeekday - zep::Weekday(d, m, year) + 7) % 7;
      // If the date falls on weekday 1 and the rule asks for 6, (6 - 1 + 7) % 7 adds 5 days; the +
      // 7 keeps the remainder from going negative when the wanted weekday has the lower number.
      const int found = n + steps;
      if (found > zep::DaysInYear(year)) return 0;
      return found;
    }
    case rule_kind::kFromEaster:
      // The offset applies to a date already worked out for this year, so it takes no leap shift:
      // Easter 1996 is day 98, and -2 gives 96, 5 April.
      return zep::EasterSunday(year) + rule.DayValue;
    case rule_kind::kFromAdvent:
      return zep::FirstAdvent(year) + rule.DayValue;
    case rule_kind::kLeapDay:
      return zep::IsLeapYear(year) ? 60 : 0;
    default:
      return 0;
  }
}

void TCalendar::DropDayCaches() const {
  for (auto& slot : dayCache_) {
    if (slot) slot->year = 0;
  }
}

void TCalendar::DropWorkdayCaches() const {
  for (auto& profile : profiles_) {
    if (profile) profile->year = 0;
  }
  // An empty table is the sign for WorkdayTable to build it again.
  workdays_.clear();
}

const TCalendar::YearHolidays* TCalendar::HolidaysOfYear(int year) const {
  // The returned pointer refers to a cache slot and holds only until that slot is reused: after
  // 1996 and 1997, asking for 1998 overwrites 1996.
  if (!dayCache_[0] || !dayCache_[1]) return nullptr;
  // Year 0 marks an empty slot, so it must not count as a hit.
  if (dayCache_[0]->year == year && year != 0) return dayCache_[0].get();
  if (dayCache_[1]->year == year && year != 0) {
    // Keep the most recent year in the first slot.
    std::swap(dayCache_[0], dayCache_[1]);
    return dayCache_[0].get();
  }
  // Rebuild the older slot for this year and make it the most recent.
  std::swap(dayCache_[0], dayCache_[1]);
  YearHolidays& entry = *dayCache_[0];
  entry.days.fill(kNoDayHolidays);
  const int daysInYear = zep::DaysInYear(year);
  for (size_t i = 0; i < holidays_.size(); ++i) {
    const int d = HolidayDayOfYear(holidays_[i].Rule, year);
    // A rule whose offset leaves the year falls on no day of it.
    if (d < 1 || d > daysInYear) continue;
    // Slots fill in list order from the front, which lets readers stop at the first -1. Inactive
    // holidays take slots too, and once a day is full, later ones are left out.
    for (int16_t& slot : entry.days[d]) {
      if (slot == -1) {
        slot = static_cast<int16_t>(i);
        break;
      }
    }
  }
  entry.year = year;
  return &entry;
}

TDayHolidays TCalendar::GetDayHolidays(int dayOfYear, int year) const {
  const YearHolidays* entry = HolidaysOfYear(year);
  if (!entry || dayOfYear < 1 || dayOfYear > 366) return kNoDayHolidays;
  return entry->days[dayOfYear];
}

bool TCalendar::IsHolidayActive(int index) const {
  return index >= 0 && index < static_cast<int>(holidays_.size()) &&
         holidays_[index].Rule.Active != 0;
}

bool TCalendar::IsWeekendDay(int weekday) const {
  return (weekday == header_.WeekendDay1 && header_.WeekendActive1 != 0) ||
         (weekday == header_.WeekendDay2 && header_.WeekendActive2 != 0);
}

bool TCalendar::IsFreeByPlainRule(int dayOfYear, int day, int month, int year) const {
  if (IsWeekendDay(zep::Weekday(day, month, year))) return true;
  for (int16_t slot : GetDayHolidays(dayOfYear, year)) {
    if (slot == -1) break;
    if (IsHolidayActive(slot)) return true;
  }
  return false;
}

bool TCalendar::IsFreeDay(int dayOfYear, int day, int month, int year) const {
  // The plain rule is a method of its own because the substitute calendar needs it inside its
  // override of this one.
  return IsFreeByPlainRule(dayOfYear, day, month, year);
}

// ---- Working days -------------------------------------------------------

const TCalendar::YearProfile& TCalendar::ProfileOfYear(int year) const {
  // The rising clock stamps each use, so that the profile with the lowest stamp, the one unused
  // for longest, is overwritten when no profile fits.
  ++profileClock_;
  YearProfile* oldest = profiles_[0].get();
  for (auto& p : profiles_) {
    if (p->year == year) {
      p->lastUse = profileClock_;
      return *p;
    }
    if (p->lastUse < oldest->lastUse) oldest = p.get();
  }
  YearProfile& profile = *oldest;
  profile.prefix[0] = 0;
  int n = 0;
  uint16_t count = 0;
  for (int m = 1; m <= kMonthsPerYear; ++m) {
    const int days = zep::DaysInMonth(m, year);
    for (int d = 1; d <= days; ++d) {
      ++n;
      // This call is virtual, so a substitute calendar's profile leaves out its substitute days as
      // well.
      if (!IsFreeDay(n, d, m, year)) ++count;
      profile.prefix[n] = count;
    }
  }
  // In a common year entry 366 repeats entry 365, which lets WorkdaysInYear read the total from
  // entry 366 whatever the length of the year.
  for (++n; n <= 366; ++n) profile.prefix[n] = count;
  profile.year = year;
  profile.lastUse = profileClock_;
  return profile;
}

// Entry k holds the working days among the first k days of the range, with entry 0 at 0, so any
// stretch of days is the difference of two entries. The table is built on first use and kept until
// holidays or weekend change.
const std::vector<int32_t>& TCalendar::WorkdayTable() const {
  if (!workdays_.empty()) return workdays_;
  const size_t dayCount = static_cast<size_t>(kLastJulianDay - kFirstJulianDay + 1);
  workdays_.resize(dayCount + 1);
  std::array<bool, kDaysPerWeek> weekend;
  for (int w = 0; w < kDaysPerWeek; ++w) weekend[static_cast<size_t>(w)] = IsWeekendDay(w);
  const bool substitutes = GivesSubstituteDays();
  // For the substitute rule: whether the free days since the last working day hold a weekend
  // day with an active holiday, and whether there was a working day before them at all (the
  // search of IsFreeDay ends without a find at the start of the range).
  bool weekendHoliday = false;
  bool workdaySeen = false;
  int32_t count = 0;
  size_t i = 0;
  JulianDay jd = kFirstJulianDay;
  for (int year = kFirstYear; year <= kLastYear; ++year) {
    // The days that carry an active holiday among the four a day records, as GetDayHolidays
    // records them.
    std::array<uint8_t, 367> recorded{};
    std::array<bool, 367> active{};
    const int daysInYear = zep::DaysInYear(year);
    for (const THoliday& h : holidays_) {
      const int d = HolidayDayOfYear(h.Rule, year);
      // Inactive holidays count towards the four as well; an active fifth one must stay without
      // effect here, as it does in GetDayHolidays.
      if (d < 1 || d > daysInYear || recorded[static_cast<size_t>(d)] == 4) continue;
      ++recorded[static_cast<size_t>(d)];
      if (h.Rule.Active != 0) active[static_cast<size_t>(d)] = true;
    }
    for (int d = 1; d <= daysInYear; ++d, ++jd) {
      const bool isWeekend = weekend[static_cast<size_t>(WeekdayOf(jd))];
      const bool holiday = active[static_cast<size_t>(d)];
      bool free = isWeekend || holiday;
      if (free) {
        weekendHoliday = weekendHoliday || (isWeekend && holiday);
      } else {
        // With a Saturday and Sunday weekend and a holiday on the Saturday, the flag survives
        // Sunday and makes Monday free. It is cleared although Monday is off, so Tuesday counts
        // again, just as the walk back in IsFreeDay stops at Monday.
        free = substitutes && weekendHoliday && workdaySeen;
        weekendHoliday = false;
        workdaySeen = true;
      }
      workdays_[i + 1] = count += free ? 0 : 1;
      ++i;
    }
  }
  return workdays_;
}

namespace {

// The place of a valid day in the table of working days.
size_t TableIndex(JulianDay jd) {
  return static_cast<size_t>(jd - kFirstJulianDay);
}

}  // namespace

int TCalendar::WorkdayOfMonth(int day, int month, int year) const {
  if (!zep::IsMonthValid(month) || !zep::IsDayValid(day, month, year)) return 0;
  const int n = zep::DayOfYear(day, month, year);
  // A free day has no number within its month and gives 0, unlike WorkdayOfYear, which returns the
  // count reached so far.
  if (IsFreeDay(n, day, month, year)) return 0;
  if (zep::IsYearValid(year)) {
    const std::vector<int32_t>& table = WorkdayTable();
    const JulianDay jd = zep::DateToJulianDay(day, month, year);
    // The entry at a day's index covers the days before it, the next entry includes it. For the
    // 10th, the subtracted entry lies 9 places before the day's own and covers everything before
    // the 1st.
    return table[TableIndex(jd) + 1] - table[TableIndex(jd - day + 1)];
  }
  const YearProfile& p = ProfileOfYear(year);
  return p.prefix[n] - p.prefix[zep::DayOfYear(1, month, year) - 1];
}

int TCalendar::WorkdayOfYear(int day, int month, int year) const {
  if (!zep::IsMonthValid(month) || !zep::IsDayValid(day, month, year)) return 0;
  const int n = zep::DayOfYear(day, month, year);
  if (zep::IsYearValid(year)) {
    const std::vector<int32_t>& table = WorkdayTable();
    const JulianDay jd = zep::DateToJulianDay(day, month, year);
    return table[TableIndex(jd) + 1] - table[TableIndex(jd - n + 1)];
  }
  return ProfileOfYear(year).prefix[n];
}

int TCalendar::WorkdaysInYear(int year) const {
  if (!zep::IsYearValid(year)) return ProfileOfYear(year).prefix[366];
  const std::vector<int32_t>& table = WorkdayTable();
  const JulianDay first = zep::DateToJulianDay(1, 1, year);
  return table[TableIndex(first) + static_cast<size_t>(zep::DaysInYear(year))] -
         table[TableIndex(first)];
}

int TCalendar::WorkdaysBetween(JulianDay a, JulianDay b) const {
  // The order of the two days does not matter. The earlier day is left out and the later one
  // counted, so Friday to Monday over an ordinary weekend gives 1, and a day to itself gives 0.
  if (a > b) std::swap(a, b);
  if (zep::IsJulianDayValid(a) && zep::IsJulianDayValid(b)) {
    const std::vector<int32_t>& table = WorkdayTable();
    return table[TableIndex(b) + 1] - table[TableIndex(a) + 1];
  }
  int16_t dE, mE, yE, dL, mL, yL;
  zep::JulianDayToDate(a, dE, mE, yE);
  zep::JulianDayToDate(b, dL, mL, yL);
  if (yE == yL) return WorkdayOfYear(dL, mL, yL) - WorkdayOfYear(dE, mE, yE);
  // Outside the table the count is put together from the rest of the first year after a, the whole
  // years between, and the last year up to b.
  int count = WorkdaysInYear(yE) - WorkdayOfYear(dE, mE, yE);
  for (int y = yE + 1; y < yL; ++y) count += WorkdaysInYear(y);
  return count + WorkdayOfYear(dL, mL, yL);
}

TDaySpan TCalendar::CountDays(JulianDay start, JulianDay current) const {
  TDaySpan span;
  // An invalid day on either side returns the span as constructed.
  if (!zep::IsJulianDayValid(start) || !zep::IsJulianDayValid(current)) return span;
  span.Days = current > start ? current - start : start - current;
  span.Workdays = WorkdaysBetween(start, current);
  // Only full weeks count: 13 days give 1.
  span.Weeks = span.Days / kDaysPerWeek;
  return span;
}

// ---- The current day --------------------------------------------------

void TCalendar::GetDate(int16_t& day, int16_t& month, int16_t& year) const {
  zep::JulianDayToDate(currentDay_, day, month, year);
}

void TCalendar::SetDate(int day, int month, int year) {
  currentDay_ = zep::DateToJulianDay(day, month, year);
}

void TCalendar::ShiftCurrentDays(int delta) {
  // The sum is formed in 64 bits so that a large delta cannot overflow; a target outside the range
  // leaves the current day as it is.
  const int64_t moved = static_cast<int64_t>(currentDay_) + delta;
  if (moved >= kFirstJulianDay && moved <= kLastJulianDay)
    currentDay_ = static_cast<JulianDay>(moved);
}

void TCalendar::ShiftCurrentMonth(bool forward) {
  int16_t d, m, y;
  GetDate(d, m, y);
  const bool moved = forward ? zep::NextMonth(m, y) : zep::PrevMonth(m, y);
  if (!moved) return;
  // 31 January 1996 moves to 29 February. The original day is not remembered, so moving back gives
  // 29 January.
  d = static_cast<int16_t>(std::min<int>(d, zep::DaysInMonth(m, y)));
  SetDate(d, m, y);
}

void TCalendar::ShiftCurrentYear(int delta) {
  int16_t d, m, y;
  GetDate(d, m, y);
  if (zep::ShiftYear(delta, y)) SetDate(d, m, y);
}

namespace {

// Takes the number token (the longest run of digits and '-') from the
// front of text and drops the character after it. The token is a valid
// integer when it is digits with at most one leading '-'.
bool TakeNumber(std::string_view& text, int& value) {
  size_t n = 0;
  while (n < text.size() && (std::isdigit(static_cast<unsigned char>(text[n])) || text[n] == '-'))
    ++n;
  const std::string_view token = text.substr(0, n);
  text.remove_prefix(n);
  // Whatever character ended the number is taken as the separator: "24.12.1996" gives 24 and
  // leaves "12.1996". The text is consumed even when the token is refused.
  if (!text.empty()) text.remove_prefix(1);
  size_t i = 0;
  bool negative = false;
  if (i < token.size() && token[i] == '-') {
    negative = true;
    ++i;
  }
  // Nine digits at most keep the value within int. An empty token and a lone '-' are refused here,
  // and value stays untouched on each failure.
  if (i == token.size() || token.size() - i > 9) return false;
  int v = 0;
  for (; i < token.size(); ++i) {
    if (token[i] == '-') return false;
    v = v * 10 + (token[i] - '0');
  }
  value = negative ? -v : v;
  return true;
}

}  // namespace

bool TCalendar::ParseDate(const std::string& input) {
  const std::string limited = input.substr(0, 40);
  std::string_view rest = limited;
  int16_t day, month, year;
  GetDate(day, month, year);
  int d = day, m = month, y = year;
  // The variables start from the current day, so "24.12." keeps the current year. A day alone,
  // "24" or "24.", leaves nothing after it and is refused.
  bool ok = TakeNumber(rest, d) && !rest.empty();
  if (ok) {
    if (std::isdigit(static_cast<unsigned char>(rest.front())) || rest.front() == '-') {
      ok = TakeNumber(rest, m);
    } else {
      std::string words(rest);
      m = MonthByName(words);
      ok = m != 0;
      const size_t blank = words.find(' ');
      // MonthByName has stripped the leading blanks, so the first blank now separates month and
      // year: " Mai 96" becomes "Mai 96" and leaves "96".
      words = blank == std::string::npos ? std::string() : words.substr(blank + 1);
      rest = std::string_view();
      if (ok && !words.empty()) {
        std::string_view yearText = words;
        ok = TakeNumber(yearText, y) && yearText.empty();
        // Two-digit years up to 79 belong to 2000 and the rest to 1900: 79 becomes 2079, 80
        // becomes 1980.
        if (ok && y >= 1 && y <= 99) y += y <= 79 ? 2000 : 1900;
      }
    }
  }
  if (ok && !rest.empty()) {
    ok = TakeNumber(rest, y) && rest.empty();
    if (ok && y >= 1 && y <= 99) y += y <= 79 ? 2000 : 1900;
  }
  // Day, month and year are checked only together, once all are known; until then the current day
  // is unchanged, and a refused date leaves it so.
  if (ok) ok = zep::IsDateValid(d, m, y);
  if (!ok) {
    ShowText(GetText(Text::DateInvalid), GetText(Text::Attention), platform::Icon::Exclamation);
    return false;
  }
  SetDate(d, m, y);
  return true;
}

int TCalendar::MonthByName(std::string& text) const {
  const size_t start = text.find_first_not_of(' ');
  // This changes the caller's string, and ParseDate relies on it to find the year behind the
  // month.
  text.erase(0, start == std::string::npos ? text.size() : start);
  std::string word = text.substr(0, std::min(text.find(' '), text.size()));
  if (word.size() > 40) word.resize(40);
  // An empty word would be found in every name; it names no month.
  if (word.empty()) return 0;
  word = platform::AnsiUpper(word);
  for (size_t i = 0; i < monthNames_.size() && i < static_cast<size_t>(kMonthsPerYear); ++i) {
    // Part of a name is enough, anywhere in it and in any case, and the first month that fits
    // wins: with Juni and Juli, "ju" gives 6, while "a" already fits Januar.
    if (platform::AnsiUpper(monthNames_[i]).find(word) != std::string::npos)
      return static_cast<int>(i) + 1;
  }
  return 0;
}

bool TCalendar::HolidayListOfMonth(std::vector<std::string>& lines) const {
  int16_t d, m, y;
  GetDate(d, m, y);
  const int days = zep::DaysInMonth(m, y);
  for (int day = 1; day <= days; ++day) {
    // Lines are appended to what the caller passed in, and inactive holidays are listed as well,
    // since only the recorded slots are looked at.
    for (int16_t slot : GetDayHolidays(zep::DayOfYear(day, m, y), y)) {
      if (slot == -1) break;
      lines.push_back(Format("%2d.%2d.: ", day, static_cast<int>(m)) + holidays_[slot].Name);
    }
  }
  return true;
}

// ---- The substitute calendar -----------------------------------------

TSubstituteCalendar::TSubstituteCalendar() {
  // The base constructor ran its own InitFields and not the override below, so the kind is still
  // to be set.
  SetKind(calendar_kind::kSubstitute);
}

void TSubstituteCalendar::InitFields() {
  TCalendar::InitFields();
  // The base resets the fields first; the kind follows, so that a later reset of an existing
  // object keeps it a substitute calendar.
  SetKind(calendar_kind::kSubstitute);
}

bool TSubstituteCalendar::IsFreeDay(int dayOfYear, int day, int month, int year) const {
  if (IsFreeByPlainRule(dayOfYear, day, month, year)) return true;
  // Walk back through the free days before this working day; a weekend day
  // among them that carries an active holiday gives this day off.
  int16_t d = static_cast<int16_t>(day), m = static_cast<int16_t>(month),
          y = static_cast<int16_t>(year);
  // A find is not returned at once, because it only counts when the walk also reaches a day that
  // is not free by the plain rule.
  bool found = false;
  for (;;) {
    if (!zep::PrevDay(d, m, y)) return false;
    // The walk may step from January into the year before. The two day cache slots hold both
    // years, so going back and forth does not rebuild them.
    const int n = zep::DayOfYear(d, m, y);
    if (IsWeekendDay(zep::Weekday(d, m, y))) {
      for (int16_t slot : GetDayHolidays(n, y)) {
        if (slot == -1) break;
        if (IsHolidayActive(slot)) found = true;
      }
    }
    if (!IsFreeByPlainRule(n, d, m, y)) break;
  }
  return found;
}

}  // namespace zep
