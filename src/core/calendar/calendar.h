// The calendar object: names, weekend, holidays, free days, the current day and the calendar file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/calendar/holiday.h"
#include "core/common/file_services.h"
#include "core/dates/dates.h"
#include "platform/byte_stream.h"

namespace zep {

// The kind letter of a calendar file, which chooses the class.
namespace calendar_kind {
constexpr char kPlain = 'G';       // TCalendar
constexpr char kSubstitute = 'E';  // TSubstituteCalendar
}  // namespace calendar_kind

// The name of the default calendar file that the program reads at start-up.
constexpr const char* kDefaultCalendarFile = "Z_KAL.KDF";

// The first 66 bytes of every calendar file: a length byte 65, the 64
// characters of the text and the end mark 0x1A.
std::string_view CalendarSignature();

// The 75 bytes that begin a calendar file, read and written as one block.
struct TCalendarHeader {
  static constexpr size_t kSize = 75;
  static constexpr size_t kSignatureSize = 66;

  std::array<char, kSignatureSize> Signature{};  // the CalendarSignature in a good file
  char Kind = calendar_kind::kPlain;
  uint8_t WeekdayCount = kDaysPerWeek;
  uint8_t MonthCount = kMonthsPerYear;
  int16_t HolidayCount = 0;
  uint8_t WeekendDay1 = kSaturday;
  uint8_t WeekendActive1 = 1;
  uint8_t WeekendDay2 = kSunday;
  uint8_t WeekendActive2 = 1;

  // A header with the signature filled in and the default counts and weekend.
  TCalendarHeader();
  bool HasSignature() const;
  void Write(platform::ByteWriter& out) const;
  // Reads 75 bytes; the reader fails when fewer remain.
  static TCalendarHeader Read(platform::ByteReader& in);
};

// The two weekend entries: which weekdays, and whether each is in force.
struct TWeekend {
  uint8_t Day1 = kSaturday;
  bool Active1 = true;
  uint8_t Day2 = kSunday;
  bool Active2 = true;
  bool operator==(const TWeekend&) const = default;
};

// What the calculation window shows for two days: the plain difference in
// days, the working days after the earlier day up to and including the
// later one, and the whole weeks of the difference.
struct TDaySpan {
  int32_t Days = 0;
  int32_t Workdays = 0;
  int32_t Weeks = 0;
};

class TCalendar {
 public:
  // An empty calendar of kind 'G' (no names, no holidays, Saturday and Sunday
  // as weekend) whose current day is today.
  TCalendar();
  virtual ~TCalendar();
  TCalendar(const TCalendar&) = delete;
  TCalendar& operator=(const TCalendar&) = delete;

  // ---- The calendar file ------------------------------------------------

  // Reads the calendar file name (LoadCalendar passes the full path it
  // found) into this calendar, telling the user of every problem. When
  // reading stops part-way the calendar keeps what was read, with counts
  // that match its lists, and IsValid is false.
  void Load(const std::string& name);
  // Writes the calendar to FileName after making the old file the backup
  // (Z_KAL.KDF becomes Z_KAL.~DF). With AskFirst::Yes it asks "Änderungen in
  // Datei %s speichern?" first: no clears Modified and writes nothing (true),
  // cancel gives false. False also when the file could not be written; then
  // Modified stays set.
  bool Save(AskFirst ask);
  // The end of the calendar's life: asks to save when Modified, then frees
  // the names and holidays. The destructor asks nothing.
  void Done();
  // The bytes of the calendar file as Save writes them.
  std::string FileImage() const;

  const std::string& FileName() const { return fileName_; }
  void SetFileName(std::string name) { fileName_ = std::move(name); }
  // The DOS date/time stamp of the calendar file, 0 when it cannot be read.
  uint32_t FileTime() const;

  // ---- State ------------------------------------------------------------

  virtual void InitFields();
  // CurrentDay := the system's date.
  void SetToday();
  // True once the calendar was read completely.
  bool IsValid() const { return valid_; }
  bool Modified() const { return modified_; }
  void SetModified(bool modified) { modified_ = modified; }
  const TCalendarHeader& Header() const { return header_; }
  char Kind() const { return header_.Kind; }
  // The number of week rows of a month sheet.
  int WeekRows() const { return 6; }

  // ---- Names, weekend and holidays ------------------------------------

  // The header's counts of names.
  int MonthCount() const { return header_.MonthCount; }
  int WeekdayCount() const { return header_.WeekdayCount; }
  // MonthNames[month - 1] and WeekdayNames[weekday]; an empty text for a
  // number the calendar holds no name for.
  const std::string& MonthName(int month) const;
  const std::string& WeekdayName(int weekday) const;
  const std::vector<std::string>& MonthNames() const { return monthNames_; }
  const std::vector<std::string>& WeekdayNames() const { return weekdayNames_; }
  const std::vector<THoliday>& Holidays() const { return holidays_; }

  // The setters replace a whole list or the weekend, keep the header's
  // counts equal to the lists, drop every cache the change touches and set
  // Modified. Names are Windows-1252 and cut to 255 characters.
  void SetWeekdayNames(std::vector<std::string> names);
  void SetMonthNames(std::vector<std::string> names);
  void SetHolidays(std::vector<THoliday> holidays);
  TWeekend Weekend() const;
  void SetWeekend(const TWeekend& weekend);

  // ---- Which days are free --------------------------------------------

  // The day of the year on which the rule falls in year; 0 = none.
  int HolidayDayOfYear(const THolidayRule& rule, int year) const;
  // The holidays recorded for a day of the year (active or not), at most
  // four in list order.
  TDayHolidays GetDayHolidays(int dayOfYear, int year) const;
  bool IsHolidayActive(int index) const;
  bool IsWeekendDay(int weekday) const;
  // Whether a day is free; dayOfYear must be the day of year of the date.
  virtual bool IsFreeDay(int dayOfYear, int day, int month, int year) const;

  // The ordinal of the day among the working days of its month, 0 when it is free.
  int WorkdayOfMonth(int day, int month, int year) const;
  // The working days from 1 January up to and including the date.
  int WorkdayOfYear(int day, int month, int year) const;
  // The working days of a whole year.
  int WorkdaysInYear(int year) const;
  // The working days after the earlier of two valid days up to and
  // including the later one; two lookups for any two days of the range.
  int WorkdaysBetween(JulianDay a, JulianDay b) const;
  // Days, working days and weeks between a start day and another day.
  TDaySpan CountDays(JulianDay start, JulianDay current) const;

  // ---- The current day -------------------------------------------------

  JulianDay CurrentDay() const { return currentDay_; }
  void SetCurrentDay(JulianDay day) { currentDay_ = day; }
  void GetDate(int16_t& day, int16_t& month, int16_t& year) const;
  // CurrentDay := the date, without a check.
  void SetDate(int day, int month, int year);
  // Moves CurrentDay when the result stays in the valid range.
  void ShiftCurrentDays(int delta);
  // One month on or back, the day cut to the new month's length.
  void ShiftCurrentMonth(bool forward);
  // Years on or back with day and month kept (29 February may become 1 March).
  void ShiftCurrentYear(int delta);
  // Reads a date as the user types it ('24.12.1993', '24.12.', '3. Mai');
  // on success CurrentDay is that date. Otherwise "Datum ungültig!" and false.
  bool ParseDate(const std::string& text);
  // The first month whose name contains the first word of text (without
  // regard to case); 0 when none. Leading blanks are dropped from text.
  int MonthByName(std::string& text) const;
  // One line per holiday of the current day's month: ' 1. 5.: Maifeiertag'.
  bool HolidayListOfMonth(std::vector<std::string>& lines) const;

  // ---- Date arithmetic (the civil calendar of dates.h) -----------------

  JulianDay DateToJulianDay(int day, int month, int year) const {
    return zep::DateToJulianDay(day, month, year);
  }
  void JulianDayToDate(JulianDay jd, int16_t& day, int16_t& month, int16_t& year) const {
    zep::JulianDayToDate(jd, day, month, year);
  }
  int FirstYear() const { return kFirstYear; }
  int LastYear() const { return kLastYear; }
  JulianDay FirstJulianDay() const { return kFirstJulianDay; }
  JulianDay LastJulianDay() const { return kLastJulianDay; }
  bool IsYearValid(int year) const { return zep::IsYearValid(year); }
  bool IsMonthValid(int month) const { return zep::IsMonthValid(month); }
  bool IsDayValid(int day, int month, int year) const { return zep::IsDayValid(day, month, year); }
  bool IsDateValid(int day, int month, int year) const {
    return zep::IsDateValid(day, month, year);
  }
  bool IsJulianDayValid(JulianDay jd) const { return zep::IsJulianDayValid(jd); }
  bool ShiftYear(int delta, int16_t& year) const { return zep::ShiftYear(delta, year); }
  int DaysInMonth(int month, int year) const { return zep::DaysInMonth(month, year); }
  int DaysInYear(int year) const { return zep::DaysInYear(year); }
  bool IsLeapYear(int year) const { return zep::IsLeapYear(year); }
  int Weekday(int day, int month, int year) const { return zep::Weekday(day, month, year); }
  int GoldenNumber(int year) const { return zep::GoldenNumber(year); }
  int DayOfYear(int day, int month, int year) const { return zep::DayOfYear(day, month, year); }
  void DayOfYearToDate(int dayOfYear, int16_t& day, int16_t& month, int year) const {
    zep::DayOfYearToDate(dayOfYear, day, month, year);
  }
  JulianDay DayOfYearToJulianDay(int dayOfYear, int year) const {
    return zep::DayOfYearToJulianDay(dayOfYear, year);
  }
  int WeekOfYear(int day, int month, int year) const { return zep::WeekOfYear(day, month, year); }
  int EasterSunday(int year) const { return zep::EasterSunday(year); }
  int FirstAdvent(int year) const { return zep::FirstAdvent(year); }
  int JulianYear(JulianDay jd) const { return zep::JulianYear(jd); }
  int Indiction(int julianYear) const { return zep::Indiction(julianYear); }
  bool NextDay(int16_t& day, int16_t& month, int16_t& year) const {
    return zep::NextDay(day, month, year);
  }
  bool PrevDay(int16_t& day, int16_t& month, int16_t& year) const {
    return zep::PrevDay(day, month, year);
  }
  bool NextMonth(int16_t& month, int16_t& year) const { return zep::NextMonth(month, year); }
  bool PrevMonth(int16_t& month, int16_t& year) const { return zep::PrevMonth(month, year); }
  void MoonPhases(int month, int year, TMoonPhaseBlock& phases) const {
    zep::MoonPhases(month, year, phases);
  }
  std::string DateText() const { return zep::DateText(currentDay_); }
  std::string DateText(JulianDay jd) const { return zep::DateText(jd); }
  std::string DateText(int day, int month, int year) const {
    return zep::DateText(day, month, year);
  }

 protected:
  // Whether a day is free by the plain rule: a weekend day, or a day on
  // which one of the recorded holidays is active.
  bool IsFreeByPlainRule(int dayOfYear, int day, int month, int year) const;
  // Whether an active holiday on a weekend day gives the next working day off as well; the
  // table of working days follows the same rule as IsFreeDay with it.
  virtual bool GivesSubstituteDays() const { return false; }
  void SetKind(char kind) { header_.Kind = kind; }

 private:
  struct YearHolidays;
  struct YearProfile;
  const YearHolidays* HolidaysOfYear(int year) const;
  const YearProfile& ProfileOfYear(int year) const;
  // The cumulative working days of the whole range, built when first asked for.
  const std::vector<int32_t>& WorkdayTable() const;
  void DropDayCaches() const;
  void DropWorkdayCaches() const;
  bool ReadFile(const std::string& name);

  bool modified_ = false;
  TCalendarHeader header_;
  std::string fileName_;
  JulianDay currentDay_ = 0;
  std::vector<std::string> weekdayNames_;
  std::vector<std::string> monthNames_;
  std::vector<THoliday> holidays_;
  bool valid_ = false;

  // The holidays recorded per day for the last two years asked for, and
  // the working days: derived from the holidays and the weekend, and
  // dropped whenever either changes. workdays_[i] is the number of working
  // days among the first i days of the range (empty until first asked for);
  // the profiles count the years outside the range.
  mutable std::unique_ptr<YearHolidays> dayCache_[2];
  mutable std::vector<int32_t> workdays_;
  mutable std::unique_ptr<YearProfile> profiles_[4];
  mutable unsigned profileClock_ = 0;
};

// A calendar in which an active holiday on a weekend day gives the first
// working day after the free days around it off as well (kind 'E').
class TSubstituteCalendar : public TCalendar {
 public:
  TSubstituteCalendar();
  void InitFields() override;
  bool IsFreeDay(int dayOfYear, int day, int month, int year) const override;

 protected:
  bool GivesSubstituteDays() const override { return true; }
};

// Finds a calendar file: as named, then (when the user cannot write the
// program directory) in the user's data folder, then in the program
// directory, then in the directories of PATH, without regard to case; ".KDF" is added to a
// name without extension. The full path of the first hit, or "".
std::string FindCalendarFile(const std::string& name);
// name := FindCalendarFile(name); the file's kind 'G' or 'E', or 0 after a
// message (none when the file was not found).
char ReadCalendarKind(std::string& name);
// Finds and reads a calendar file into a calendar of its kind; nullptr
// after a message when it cannot be found or is no calendar file. A
// calendar whose reading stopped part-way is returned with IsValid false.
std::unique_ptr<TCalendar> LoadCalendar(const std::string& name);

// The calendar of the engine context bound on this thread (of the running program, where it
// binds none); empty when loading failed.
std::unique_ptr<TCalendar>& CurrentCalendar();

}  // namespace zep
