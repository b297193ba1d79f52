// The dialogs that rename the weekdays and months of the current calendar and set its weekend.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "core/calendar/calendar.h"
#include "widgets/dialog.h"

namespace zep {

// Dialog 2010 "Wochentage editieren" or 2008 "Monate editieren" on a working list of names.
class TNamesDialog : public platform::THelpDialog {
 public:
  enum class Names { Weekdays, Months };
  static constexpr int kList = 101;
  static constexpr int kRename = 102;

  TNamesDialog(QWidget* parent, Names names, std::vector<std::string>& working);

 protected:
  void Opened() override;
  void OnButton(int id) override;

 private:
  void Rename();

  Names names_;
  std::vector<std::string>& working_;
};

// Dialog 2009 "Wochenende festlegen".
class TWeekendDialog : public platform::THelpDialog {
 public:
  static constexpr int kDay1 = 101;
  static constexpr int kActive1 = 102;
  static constexpr int kDay2 = 103;
  static constexpr int kActive2 = 104;

  TWeekendDialog(QWidget* parent, const std::vector<std::string>& weekdayNames, TWeekend& weekend);
};

// Commands 126 and 127: rename the weekdays or the months. Command 128: set
// the weekend. Each changes the current calendar only on OK and only when
// something differs; the calendar windows then show the change.
void EditWeekdayNames(QWidget* parent);
void EditMonthNames(QWidget* parent);
void EditWeekend(QWidget* parent);

}  // namespace zep
