// The dialogs that edit the holidays of the current calendar: the list, the choice of rule and the
// rules.
#pragma once

#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "core/calendar/calendar.h"
#include "widgets/dialog.h"

namespace zep {

// The help context of every holiday dialog.
constexpr int32_t kHolidayHelpContext = 60;

// The day of the year of a date typed as day and month ('16.11', ' 1. 5.'),
// taken in a common year near the calendar's current day. Empty after
// "Datum ungültig!" when the text is no such date. The current day is the
// same afterwards.
std::optional<int> DateFieldToDayOfYear(TCalendar& calendar, const std::string& text);
// A day of the year as day and month in such a common year: ' 1. 5.'.
std::string DayOfYearToDateField(const TCalendar& calendar, int dayOfYear);

// The line of the holiday list for a holiday: its name, and " (nie)" after
// it when its last year lies before its first, so that it falls on no day.
std::string HolidayListLine(const THoliday& holiday);

// Dialog 2004 "Feiertage editieren" on a working list of holidays.
class THolidaysDialog : public platform::THelpDialog {
 public:
  static constexpr int kList = 101;
  static constexpr int kRename = 102;
  static constexpr int kNew = 103;
  static constexpr int kRemove = 104;
  static constexpr int kRule = 105;

  THolidaysDialog(QWidget* parent, TCalendar& calendar, std::vector<THoliday>& holidays);

 protected:
  void Opened() override;
  void OnButton(int id) override;

 private:
  void Rename();
  void Insert();
  void Remove();
  void EditRule();

  TCalendar& calendar_;
  std::vector<THoliday>& holidays_;
};

// Dialog 2001 "Abhängig von ...": the kind of rule, as the position of its
// radio button (Advent, Easter, date, weekday, leap day).
class TRuleKindDialog : public platform::THelpDialog {
 public:
  TRuleKindDialog(QWidget* parent, int& choice);
  // The position of a rule kind among the buttons; Advent for a holiday without rule.
  static int ChoiceOfKind(char ruleKind);
  static char KindOfChoice(int choice);
};

// The five rule dialogs: 2002 (Advent), 2005 (Easter), 2003 (date), 2007
// (weekday from a date) and 2006 (leap day). OK stores the rule into the
// holiday; a number that is no whole number beeps and a date that is none
// says "Datum ungültig!", and the dialog stays with the values as typed.
class THolidayRuleDialog : public platform::THelpDialog {
 public:
  static constexpr int kFirstYear = 101;
  static constexpr int kLastYear = 102;
  static constexpr int kValue = 104;
  static constexpr int kActive = 105;
  static constexpr int kName = 111;
  static constexpr int kWeekday = 112;

  THolidayRuleDialog(QWidget* parent, TCalendar& calendar, THoliday& holiday, char kind);

 protected:
  platform::Validation Validate(int button) override;

 private:
  bool HasOffset() const;
  bool HasDate() const;

  TCalendar& calendar_;
  THoliday& holiday_;
  char kind_;
  // What the check found, stored by the transfer back.
  int16_t firstYear_ = 0, lastYear_ = 0, value_ = 0;
};

// Command 129: edits the holidays of the current calendar on a working
// copy, which replaces the calendar's list on OK when anything differs.
void EditHolidays(QWidget* parent);

}  // namespace zep
