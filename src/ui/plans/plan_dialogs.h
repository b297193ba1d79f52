// The plan grid's dialogs "Bereich markieren" and "Gehe zu ...".
#pragma once

#include <string>

#include "widgets/dialog.h"

class QWidget;

namespace zep {

class TPlan;

// A rectangle of grid cells, both corners inclusive (columns are days − 1).
struct TCellRange {
  int FirstColumn = 0;
  int FirstRow = 0;
  int LastColumn = -1;
  int LastRow = -1;
  bool Empty() const { return LastColumn < FirstColumn || LastRow < FirstRow; }
  bool operator==(const TCellRange&) const = default;
};

// The target of "Gehe zu ...": a day column and a row, one for the whole program.
struct TGoToTarget {
  int Column = 0;
  int Row = 0;
};

// Dialog 132 "Bereich markieren": two employees and two dates of the
// plan's year. The lists show the rows of the fields, the edits their
// dates; Ok takes them back when both dates are days of the plan's year.
class TMarkRangeDialog : public platform::THelpDialog {
 public:
  static constexpr int kFirstEmployee = 101;
  static constexpr int kFirstDate = 102;
  static constexpr int kSecondEmployee = 103;
  static constexpr int kSecondDate = 104;

  // The fields the dialog shows and takes back: two rows and two dates.
  struct Fields {
    int FirstRow = 0;
    int SecondRow = 0;
    std::string FirstDate;
    std::string SecondDate;
  };
  TMarkRangeDialog(QWidget* parent, const TPlan& plan, Fields& fields);
  // The days of the two dates, once the dialog ended with Ok.
  int FirstDay() const { return firstDay_; }
  int SecondDay() const { return secondDay_; }

 protected:
  platform::Validation Validate(int button) override;

 private:
  const TPlan& plan_;
  int firstDay_ = 0;
  int secondDay_ = 0;
};

// Dialog 133 "Gehe zu ...": an employee and a date of the plan's year.
class TGoToDialog : public platform::THelpDialog {
 public:
  static constexpr int kEmployee = 101;
  static constexpr int kDate = 102;

  struct Fields {
    int Row = 0;
    std::string Date;
  };
  TGoToDialog(QWidget* parent, const TPlan& plan, Fields& fields);
  int Day() const { return day_; }

 protected:
  platform::Validation Validate(int button) override;

 private:
  const TPlan& plan_;
  int day_ = 0;
};

// Run the dialogs; true when Ok ended them, and the range or target is then the chosen one.
bool RunMarkRangeDialog(QWidget* parent, const TPlan& plan, TCellRange& range);
bool RunGoToDialog(QWidget* parent, const TPlan& plan, TGoToTarget& target);

// The day of the plan's year (1-based) of a date the user typed, read as the
// calendar reads dates; 0 after "Datum ungültig!" when it is no date of that
// year. The calendar's current day is the same afterwards.
int PlanDayOfText(const TPlan& plan, const std::string& text);
// The date of a day of the plan's year as day.month.year without leading zeros.
std::string PlanDateText(const TPlan& plan, int dayOfYear);

}  // namespace zep
