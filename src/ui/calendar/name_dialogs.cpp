// The names and weekend dialogs.
#include "ui/calendar/name_dialogs.h"

#include <QComboBox>
#include <QListWidget>

#include "core/common/texts.h"
#include "platform/host.h"
#include "ui/calendar/calendar_commands.h"
#include "widgets/frame.h"
#include "widgets/window_message.h"

namespace zep {

namespace {

// Lets the user rename the weekdays or months of the current calendar and set its weekend. Each
// command copies the data out of the calendar and hands the copy by reference to a dialog, which
// edits it in place. After OK the copy is compared with the calendar's own data, and only a
// difference is written back and announced to the windows. Without a current calendar the commands
// do nothing.
constexpr int kNameLength = 254;
constexpr int32_t kWeekdayHelp = 126;
constexpr int32_t kMonthHelp = 127;
constexpr int32_t kWeekendHelp = 128;

// Must run after the calendar's setter, since windows that react to the message read the calendar
// again.
void TellCalendarWindows(const TCalendar& calendar) {
  UpdateCalendarModifiedMark();
  platform::BroadcastToChildren(platform::um_CalendarChanged, 0, calendar.CurrentDay());
}

void EditNames(QWidget* parent, TNamesDialog::Names names) {
  if (!CurrentCalendar()) return;
  TCalendar& calendar = *CurrentCalendar();
  const bool weekdays = names == TNamesDialog::Names::Weekdays;
  std::vector<std::string> working = weekdays ? calendar.WeekdayNames() : calendar.MonthNames();
  int answer;
  {
    // The dialog holds a reference to the working list, so the list is declared outside this block
    // and outlives it. Cancel needs no undoing: the changed copy is just dropped.
    TNamesDialog dialog(parent, names, working);
    answer = dialog.Execute();
  }
  const std::vector<std::string>& current =
      weekdays ? calendar.WeekdayNames() : calendar.MonthNames();
  // A name changed and then changed back compares equal here, so the calendar is not marked as
  // modified.
  if (answer != platform::kIdOk || working == current) return;
  if (weekdays) {
    calendar.SetWeekdayNames(std::move(working));
  } else {
    calendar.SetMonthNames(std::move(working));
  }
  TellCalendarWindows(calendar);
}

}  // namespace

TNamesDialog::TNamesDialog(QWidget* parent, Names names, std::vector<std::string>& working)
    : THelpDialog(parent, names == Names::Weekdays ? "2010" : "2008",
                  names == Names::Weekdays ? "Wochentage editieren" : "Monate editieren",
                  names == Names::Weekdays ? kWeekdayHelp : kMonthHelp),
      names_(names),
      working_(working) {
  BeginRow();
  QListWidget* list = AddListBox(kList);
  list->setMinimumSize(200, names == Names::Weekdays ? 150 : 220);
  // A double click takes the same path as the button.
  connect(list, &QListWidget::itemDoubleClicked, this, [this] { OnButton(kRename); });
  BeginGroup(0, nullptr);
  AddButton(kRename, "Än&dern");
  AddStretch();
  EndGroup();
  EndRow();
  AddButtons(platform::ButtonRow::OkCancelHelp);
}

// Rows follow the order of the working list, so a row number is also the index of its name; Rename
// relies on this.
void TNamesDialog::Opened() {
  ClearItems(kList);
  for (const std::string& name : working_) AddItem(kList, name);
  SetSelection(kList, working_.empty() ? -1 : 0);
}

void TNamesDialog::OnButton(int id) {
  if (id == kRename) {
    Rename();
    return;
  }
  THelpDialog::OnButton(id);
}

void TNamesDialog::Rename() {
  const int index = Selection(kList);
  // No row is selected in an empty list or straight after a rename.
  if (index < 0 || index >= static_cast<int>(working_.size())) {
    platform::CurrentHost().Beep();
    return;
  }
  const zep::Text caption =
      names_ == Names::Weekdays ? zep::Text::ChangeWeekdaysCaption : zep::Text::ChangeMonthsCaption;
  const std::optional<std::string> name = AskCalendarName(
      GetText(caption), GetText(zep::Text::NamePrompt), working_[index], kNameLength);
  if (!name) return;
  // Cancel has already returned, so an empty answer is stored as an empty name. Of 300 characters
  // the first 254 are kept.
  working_[index] = name->substr(0, kNameLength);
  SetItemText(kList, index, working_[index]);
  SetSelection(kList, -1);
}

TWeekendDialog::TWeekendDialog(QWidget* parent, const std::vector<std::string>& weekdayNames,
                               TWeekend& weekend)
    : THelpDialog(parent, "2009", "Wochenende festlegen", kWeekendHelp) {
  struct Entry {
    const char* frame;
    int combo;
    int check;
    const char* checkText;
  };
  const Entry entries[] = {
      {"\"Sa&mstag\":", kDay1, kActive1, "Ak&tiv"},
      {"\"So&nntag\":", kDay2, kActive2, "Akt&iv"},
  };
  // The combo boxes are filled before the transfers below select an entry by its position, which
  // is the index of the weekday.
  for (const Entry& e : entries) {
    BeginGroup(0, e.frame);
    BeginRow();
    AddComboBox(e.combo, false)->setMinimumWidth(160);
    for (const std::string& name : weekdayNames) AddItem(e.combo, name);
    AddCheckBox(e.check, e.checkText);
    EndRow();
    EndGroup();
  }
  AddButtons(platform::ButtonRow::OkCancelHelp);
  TransferSelection(kDay1, weekend.Day1);
  TransferCheck(kActive1, weekend.Active1);
  TransferSelection(kDay2, weekend.Day2);
  TransferCheck(kActive2, weekend.Active2);
}

void EditWeekdayNames(QWidget* parent) {
  EditNames(parent, TNamesDialog::Names::Weekdays);
}

void EditMonthNames(QWidget* parent) {
  EditNames(parent, TNamesDialog::Names::Months);
}

void EditWeekend(QWidget* parent) {
  if (!CurrentCalendar()) return;
  TCalendar& calendar = *CurrentCalendar();
  // A copy, so that the calendar's own weekend is still there to compare with after the dialog.
  TWeekend weekend = calendar.Weekend();
  int answer;
  {
    TWeekendDialog dialog(parent, calendar.WeekdayNames(), weekend);
    answer = dialog.Execute();
  }
  if (answer != platform::kIdOk || weekend == calendar.Weekend()) return;
  calendar.SetWeekend(weekend);
  TellCalendarWindows(calendar);
}

}  // namespace zep
