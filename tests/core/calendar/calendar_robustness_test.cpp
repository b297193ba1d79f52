// Damaged and hostile calendar files: every cut, thousands of changed bytes and extreme counts end
// in a usable calendar or a message, never in a crash, a hang or a huge allocation.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "calendar_test_support.h"
#include "core/calendar/calendar.h"
#include "platform/scripted_host.h"
#include "support/damaged_files.h"
#include "support/test_host.h"

namespace zep {
namespace {

using testing_support::ForEachDamagedForm;
using testing_support::ScratchDir;

// Asks a calendar everything the planner asks of one it holds: names,
// free days and working days of a few years, and its file image, which
// must read back as the same calendar.
void UseCalendar(const TCalendar& calendar, const ScratchDir& dir) {
  ASSERT_EQ(calendar.WeekdayCount(), static_cast<int>(calendar.WeekdayNames().size()));
  ASSERT_EQ(calendar.MonthCount(), static_cast<int>(calendar.MonthNames().size()));
  ASSERT_EQ(calendar.Header().HolidayCount, static_cast<int>(calendar.Holidays().size()));
  for (int month = 0; month <= 13; ++month) calendar.MonthName(month);
  for (int weekday = -1; weekday <= 7; ++weekday) calendar.WeekdayName(weekday);
  for (const int year : {calendar.FirstYear(), 2024, calendar.LastYear()}) {
    // A rule may name a day outside the year; the lists built from the
    // rules must cope with that.
    for (const THoliday& h : calendar.Holidays()) calendar.HolidayDayOfYear(h.Rule, year);
    const int workdays = calendar.WorkdaysInYear(year);
    ASSERT_GE(workdays, 0);
    ASSERT_LE(workdays, calendar.DaysInYear(year));
    calendar.GetDayHolidays(1, year);
    calendar.GetDayHolidays(calendar.DaysInYear(year), year);
  }
  calendar.WorkdaysBetween(calendar.DateToJulianDay(1, 1, 2024),
                           calendar.DateToJulianDay(31, 12, 2025));
  if (!calendar.IsValid()) return;
  const std::string image = calendar.FileImage();
  TCalendar again;
  again.Load(dir.Write("AGAIN.KDF", image));
  ASSERT_TRUE(again.IsValid());
  ASSERT_EQ(again.FileImage(), image);
}

TEST(DamagedCalendarFiles, EveryCutChangedByteAndExtremeCountIsHandled) {
  ScratchDir dir;
  // Retry prompts are answered with the host's safe answer (cancel), so
  // that no damaged file is read twice.
  platform::ScriptedHost host;
  host.OnUnexpected = [](const std::string&) {};
  host.Install();

  std::vector<THoliday> holidays = testing_calendar::GermanHolidays();
  holidays.push_back(testing_calendar::Holiday("Schalttag", 'S', 0));
  holidays.push_back(testing_calendar::Holiday("Advent", 'A', -7));
  const auto plain = testing_calendar::MakeCalendar(holidays);
  // The substitute rule only needs a holiday that can fall on a weekend.
  const auto substitute = testing_calendar::MakeCalendar<TSubstituteCalendar>(
      {testing_calendar::Holiday("Neujahr", 'D', 1),
       testing_calendar::Holiday("Ostermontag", 'O', 1)});

  int accepted = 0;
  int refused = 0;
  uint32_t seed = 20261222;
  for (const TCalendar* good : {static_cast<const TCalendar*>(plain.get()),
                                static_cast<const TCalendar*>(substitute.get())}) {
    SCOPED_TRACE(good->Kind());
    ForEachDamagedForm(
        good->FileImage(), seed++, 1000,
        [&](const std::string& bytes, const std::string& what) {
          SCOPED_TRACE(what);
          host.TakeMessages();
          const std::unique_ptr<TCalendar> calendar = LoadCalendar(dir.Write("Z_KAL.KDF", bytes));
          if (!calendar || !calendar->IsValid()) {
            ASSERT_FALSE(host.TakeMessages().empty());
            ++refused;
          } else {
            ++accepted;
          }
          if (calendar) UseCalendar(*calendar, dir);
        },
        TCalendarHeader::kSignatureSize);
  }
  // Both outcomes occur, so the damage reaches the reader's checks and
  // also the fields it takes as they are.
  EXPECT_GT(accepted, 0);
  EXPECT_GT(refused, 0);
}

// Every count at its largest with all the bytes behind it: 255 weekday and
// month names of 255 characters and 32767 holidays of every kind of rule.
// The calendar reads completely and answers every question.
TEST(DamagedCalendarFiles, TheLargestCalendarIsReadAndUsed) {
  ScratchDir dir;
  testing_support::TestHost host;
  TCalendar largest;
  largest.SetWeekdayNames(std::vector<std::string>(255, std::string(255, 'W')));
  largest.SetMonthNames(std::vector<std::string>(255, std::string(255, 'M')));
  std::vector<THoliday> holidays;
  const char kinds[] = {rule_kind::kNone,
                        rule_kind::kFixedDate,
                        rule_kind::kWeekdayFrom,
                        rule_kind::kFromEaster,
                        rule_kind::kFromAdvent,
                        rule_kind::kLeapDay,
                        'Z'};
  for (int i = 0; i < 32767; ++i) {
    THoliday h =
        testing_calendar::Holiday("", kinds[i % 7], i % 800 - 400, i % 2 == 0, 0, 0, i % 9);
    h.Name = std::string(static_cast<size_t>(i % 256), 'F');
    holidays.push_back(std::move(h));
  }
  largest.SetHolidays(std::move(holidays));
  const std::unique_ptr<TCalendar> calendar =
      LoadCalendar(dir.Write("GROSS.KDF", largest.FileImage()));
  ASSERT_NE(calendar, nullptr);
  ASSERT_TRUE(calendar->IsValid());
  EXPECT_EQ(calendar->Holidays().size(), 32767u);
  EXPECT_EQ(calendar->WeekdayNames().size(), 255u);
  UseCalendar(*calendar, dir);
}

}  // namespace
}  // namespace zep
