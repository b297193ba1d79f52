// The holiday editing dialogs.
#include "ui/calendar/holiday_dialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <algorithm>

#include "core/calendar/calendar_events.h"
#include "core/common/format.h"
#include "core/common/texts.h"
#include "platform/host.h"
#include "ui/calendar/calendar_commands.h"
#include "widgets/frame.h"
#include "widgets/qt_text.h"
#include "widgets/window_message.h"

namespace zep {

namespace {

// Lets the user edit a calendar's holidays and the rules that place them in the year. EditHolidays
// gives THolidaysDialog a copy of the list, and the calendar takes the copy over after Ok when
// something in it differs. For a rule, EditRule asks for the kind with TRuleKindDialog and then
// opens the THolidayRuleDialog of that kind. Its Validate turns the fields into numbers, which its
// transfer functions write into the holiday. Dates are read with the calendar's own ParseDate, so
// its current day is saved and put back around that.
constexpr int kNameLength = 254;
constexpr int kYearLength = 5;
constexpr int kOffsetLength = 4;
// Room for a date with its closing dot, such as "31.12.".
constexpr int kDateLength = 6;

// The minus counts as part of a number, so it reaches ParseDate instead of being dropped like
// other characters.
bool IsDayChar(char c) {
  return (c >= '0' && c <= '9') || c == '-';
}

// A year near the current day that is not a leap year: the current one or
// the next, going back instead at the end of the range.
int CommonYear(const TCalendar& calendar) {
  int16_t d, m, y;
  calendar.GetDate(d, m, y);
  int year = y;
  // The direction is set once, before the search, so that it cannot turn back and forth. If 2024
  // is the current year the result is 2025, or 2023 when 2024 is the calendar's last year.
  const int step = year < calendar.LastYear() ? 1 : -1;
  while (calendar.IsLeapYear(year)) year += step;
  return year;
}

// The holidays differ when their counts differ or any rule or name does.
bool SameHolidays(const std::vector<THoliday>& a, const std::vector<THoliday>& b) {
  return a == b;
}

}  // namespace

std::optional<int> DateFieldToDayOfYear(TCalendar& calendar, const std::string& text) {
  // Rules hold the day as its number in a common year, so that it does not depend on the current
  // year: 1 March is day 60, where a leap year would make it 61.
  const int year = CommonYear(calendar);
  // ParseDate moves the calendar's current day, so both ways out below put it back. No message is
  // sent in between, and the windows do not notice.
  const JulianDay before = calendar.CurrentDay();
  // The day is the first run of digits and '-'; the character after it
  // stands for the dot and must not be the last; of what follows, the
  // characters that cannot belong to a number are dropped at both ends.
  std::string typed;
  size_t i = 0;
  while (i < text.size() && !IsDayChar(text[i])) ++i;
  if (i < text.size()) {
    size_t j = i;
    while (j < text.size() && IsDayChar(text[j])) ++j;
    // For "24.12." i is 0 and j is 2; the second number runs from 3 to 5, without the last dot,
    // and the year is added behind it. For "24." nothing follows the dot, so typed stays empty.
    if (j + 1 < text.size()) {
      size_t first = j + 1;
      while (first < text.size() && !IsDayChar(text[first])) ++first;
      size_t last = text.size();
      while (last > first && !IsDayChar(text[last - 1])) --last;
      typed = text.substr(i, j - i) + "." + text.substr(first, last - first) + "." +
              std::to_string(year);
    }
  }
  if (typed.empty()) {
    // ParseDate reports the date that is none.
    calendar.ParseDate(typed);
    calendar.SetCurrentDay(before);
    return std::nullopt;
  }
  std::optional<int> dayOfYear;
  if (calendar.ParseDate(typed)) {
    int16_t d, m, y;
    calendar.GetDate(d, m, y);
    dayOfYear = calendar.DayOfYear(d, m, y);
  }
  calendar.SetCurrentDay(before);
  return dayOfYear;
}

// A number outside 1 to 365 is shown as the first of January. Day 358 gives "24.12.", and day 60
// gives " 1. 3." with its blanks; DateFieldToDayOfYear reads both forms back.
std::string DayOfYearToDateField(const TCalendar& calendar, int dayOfYear) {
  int16_t d = 1, m = 1;
  if (dayOfYear >= 1 && dayOfYear <= 365)
    calendar.DayOfYearToDate(dayOfYear, d, m, CommonYear(calendar));
  return Format("%2d.%2d.", static_cast<int>(d), static_cast<int>(m));
}

std::string HolidayListLine(const THoliday& holiday) {
  const THolidayRule& r = holiday.Rule;
  // A year of 0 sets no limit on its side, so both must be given to contradict each other: 2000 to
  // 1990 is marked, 2000 to 0 is not.
  const bool never = r.FirstYear != 0 && r.LastYear != 0 && r.LastYear < r.FirstYear;
  return never ? holiday.Name + GetText(zep::Text::NeverSuffix) : holiday.Name;
}

// ---- Dialog 2004 --------------------------------------------------------------

THolidaysDialog::THolidaysDialog(QWidget* parent, TCalendar& calendar,
                                 std::vector<THoliday>& holidays)
    : THelpDialog(parent, "2004", "Feiertage editieren", kHolidayHelpContext),
      calendar_(calendar),
      holidays_(holidays) {
  BeginRow();
  QListWidget* list = AddListBox(kList);
  // The list is wide enough for the longest name the calendar holds, within
  // reason; a longer one can still be scrolled to.
  const QFontMetrics metrics(list->font());
  int widest = 0;
  for (const THoliday& holiday : holidays_) {
    widest = std::max(widest, metrics.horizontalAdvance(platform::ToQString(holiday.Name)));
  }
  // Room beside the text for the frame on both sides, a small margin and the scroll bar.
  const int chrome =
      2 * list->frameWidth() + 8 + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  // With a chrome of 30, a longest name of 300 pixels makes the list 330 wide; one of 600 stops at
  // 520, and an empty list still gets 260.
  list->setMinimumSize(std::clamp(widest + chrome, 260, 520), 240);
  connect(list, &QListWidget::itemDoubleClicked, this, [this] { OnButton(kRename); });
  BeginGroup(0, nullptr);
  AddButton(kRename, "Än&dern");
  AddButton(kNew, "&Neu");
  AddButton(kRemove, "&Entfernen");
  AddButton(kRule, "&Lage");
  AddStretch();
  EndGroup();
  EndRow();
  AddButtons(platform::ButtonRow::OkCancelHelp, "&Ok");
}

// Also used to fill the list again after Insert and Remove. Line i of the list stands for
// holidays_[i], and the other methods use the selection as an index on the strength of that. It
// selects the first line, so a caller that wants another must set it afterwards.
void THolidaysDialog::Opened() {
  ClearItems(kList);
  for (const THoliday& holiday : holidays_) AddItem(kList, HolidayListLine(holiday));
  SetSelection(kList, holidays_.empty() ? -1 : 0);
}

// The buttons change the caller's vector at once, so Cancel takes nothing back here; the caller
// has to drop the vector then.
void THolidaysDialog::OnButton(int id) {
  switch (id) {
    case kRename:
      Rename();
      return;
    case kNew:
      Insert();
      return;
    case kRemove:
      Remove();
      return;
    case kRule:
      EditRule();
      return;
    default:
      THelpDialog::OnButton(id);
  }
}

void THolidaysDialog::Rename() {
  const int index = Selection(kList);
  if (index < 0 || index >= static_cast<int>(holidays_.size())) {
    platform::CurrentHost().Beep();
    return;
  }
  const std::optional<std::string> name =
      AskCalendarName(GetText(zep::Text::ChangeHolidaysCaption), GetText(zep::Text::NamePrompt),
                      holidays_[index].Name, kNameLength);
  if (name) {
    // The name is cut to 254 bytes here, whatever the input let through. A cancelled input leaves
    // the holiday as it was.
    holidays_[index].Name = name->substr(0, kNameLength);
    SetItemText(kList, index, HolidayListLine(holidays_[index]));
  }
  SetSelection(kList, index);
}

void THolidaysDialog::Insert() {
  // Without a selection nothing is inserted, so an empty list stays empty.
  const int index = Selection(kList);
  if (index < 0 || index >= static_cast<int>(holidays_.size())) {
    platform::CurrentHost().Beep();
    return;
  }
  THoliday holiday;
  holiday.Name = " ";
  // The new holiday goes in front of the selected one and takes over its index, so the same index
  // selects it below.
  holidays_.insert(holidays_.begin() + index, holiday);
  Opened();
  SetSelection(kList, index);
}

void THolidaysDialog::Remove() {
  const int index = Selection(kList);
  if (holidays_.empty() || index < 0 || index >= static_cast<int>(holidays_.size())) {
    platform::CurrentHost().Beep();
    return;
  }
  holidays_.erase(holidays_.begin() + index);
  Opened();
  if (holidays_.empty()) {
    SetSelection(kList, -1);
  } else {
    // The index now names the holiday that followed the removed one. If the last of five was
    // removed, index 4 becomes 3, the new last one.
    SetSelection(kList, std::min(index, static_cast<int>(holidays_.size()) - 1));
  }
}

void THolidaysDialog::EditRule() {
  const int index = Selection(kList);
  if (index < 0 || index >= static_cast<int>(holidays_.size())) {
    platform::CurrentHost().Beep();
    return;
  }
  // A reference into the vector: nothing may insert or erase holidays until this method ends, as
  // both would make it invalid.
  THoliday& holiday = holidays_[index];
  int choice = TRuleKindDialog::ChoiceOfKind(holiday.Rule.RuleKind);
  {
    TRuleKindDialog kinds(this, choice);
    // The chosen kind is still held in choice alone. It gets into the rule with the Ok of the
    // second dialog, so cancelling either one leaves the rule unchanged.
    if (kinds.Execute() != platform::kIdOk) return;
  }
  {
    THolidayRuleDialog rule(this, calendar_, holiday, TRuleKindDialog::KindOfChoice(choice));
    if (rule.Execute() == platform::kIdOk) SetItemText(kList, index, HolidayListLine(holiday));
  }
  SetSelection(kList, index);
}

// ---- Dialog 2001 --------------------------------------------------------------

namespace {

// The place in this array is the number of the choice, so the order must match the radio buttons
// 101 to 105: button 103 is choice 2, the fixed date.
constexpr char kChoiceKinds[] = {rule_kind::kFromAdvent, rule_kind::kFromEaster,
                                 rule_kind::kFixedDate, rule_kind::kWeekdayFrom,
                                 rule_kind::kLeapDay};

}  // namespace

TRuleKindDialog::TRuleKindDialog(QWidget* parent, int& choice)
    : THelpDialog(parent, "2001", "Abhängig von ...", kHolidayHelpContext) {
  BeginGroup(0, nullptr);
  AddRadioButton(101, "Ad&vent");
  AddRadioButton(102, "&Ostern");
  AddRadioButton(103, "&Datum");
  AddRadioButton(104, "&Wochentag");
  AddRadioButton(105, "&Schaltjahr");
  EndGroup();
  AddButtons(platform::ButtonRow::OkCancelHelp);
  TransferRadio({101, 102, 103, 104, 105}, choice);
}

// A kind that is not in the table selects the first button, and KindOfChoice likewise answers a
// number out of range with the first kind.
int TRuleKindDialog::ChoiceOfKind(char ruleKind) {
  for (int i = 0; i < 5; ++i) {
    if (kChoiceKinds[i] == ruleKind) return i;
  }
  return 0;
}

char TRuleKindDialog::KindOfChoice(int choice) {
  return choice >= 0 && choice < 5 ? kChoiceKinds[choice] : rule_kind::kFromAdvent;
}

// ---- The rule dialogs --------------------------------------------------------

namespace {

struct RuleDialogKind {
  char Kind;
  const char* Name;
  const char* Caption;
};

constexpr RuleDialogKind kRuleDialogs[] = {
    {rule_kind::kFromAdvent, "2002", "Abhängig vom 1. Advent"},
    {rule_kind::kFromEaster, "2005", "Feiertag abg. v. Ostersonntag"},
    {rule_kind::kFixedDate, "2003", "Feiertag an festem Datum"},
    {rule_kind::kWeekdayFrom, "2007", "Feiertag an festem Wochentag ab Datum"},
    {rule_kind::kLeapDay, "2006", "Anzeige in Schaltjahren am Schalttag"},
};

// An unknown kind gets the first entry. The constructor takes kind_ from the entry as well, so the
// dialog's name, caption and fields belong to the same kind.
const RuleDialogKind& RuleDialogOf(char kind) {
  for (const RuleDialogKind& k : kRuleDialogs) {
    if (k.Kind == kind) return k;
  }
  return kRuleDialogs[0];
}

// A whole number as a rule field holds it; empty when the text is none.
std::optional<int16_t> WholeNumber(const std::string& text) {
  const std::optional<long> n = platform::ParseDialogNumber(text, true);
  // The range is tested on the long, before the cast could change the number: 40000 is refused
  // like a text that is no number.
  if (!n || *n < -32768 || *n > 32767) return std::nullopt;
  return static_cast<int16_t>(*n);
}

}  // namespace

THolidayRuleDialog::THolidayRuleDialog(QWidget* parent, TCalendar& calendar, THoliday& holiday,
                                       char kind)
    : THelpDialog(parent, RuleDialogOf(kind).Name, RuleDialogOf(kind).Caption, kHolidayHelpContext),
      calendar_(calendar),
      holiday_(holiday),
      kind_(RuleDialogOf(kind).Kind) {
  AddLabel(kName, "");
  AddLabelledEdit(0, "&1. Jahr", kFirstYear, kYearLength);
  AddLabelledEdit(0, "&Letztes Jahr", kLastYear, kYearLength);
  // The offset and the date share the id kValue. That works because no kind has both, and it lets
  // Validate keep either one in value_.
  if (HasOffset()) AddLabelledEdit(0, "A&bstand (Tage)", kValue, kOffsetLength);
  if (HasDate()) AddLabelledEdit(0, "&Datum (TT.MM)", kValue, kDateLength);
  if (kind_ == rule_kind::kWeekdayFrom) {
    AddLabelledComboBox(0, "&Wochentag", kWeekday, false);
    for (const std::string& name : calendar.WeekdayNames()) AddItem(kWeekday, name);
  }
  AddCheckBox(kActive, "Akti&v");
  AddButtons(platform::ButtonRow::OkCancelHelp);
  // The labels take one width, so that the fields line up.
  int labelWidth = 0;
  const QList<QLabel*> labels = findChildren<QLabel*>();
  for (QLabel* label : labels) {
    // The first pass finds the widest label that belongs to a field, and the second gives that
    // width to all such labels.
    if (label->buddy()) labelWidth = std::max(labelWidth, label->sizeHint().width());
  }
  for (QLabel* label : labels) {
    if (label->buddy()) label->setMinimumWidth(labelWidth);
  }

  const THolidayRule& rule = holiday.Rule;
  // DayValue means days from a feast for one kind and a day of the year for another. An offset of
  // 39 shown as a date would read 8 February, so a changed kind starts with 0 or "1.1." instead.
  const bool sameKind = rule.RuleKind == kind_;
  AddTransfer(
      [this, &holiday] {
        SetText(kName, holiday.Name);
        SetText(kFirstYear, std::to_string(holiday.Rule.FirstYear));
        SetText(kLastYear, std::to_string(holiday.Rule.LastYear));
      },
      [this, &holiday] {
        // Stores the numbers that Validate has put into the members, not the texts, so Validate
        // must have succeeded before. The holiday is held by reference and has to outlive the
        // dialog.
        holiday.Rule.RuleKind = kind_;
        holiday.Rule.FirstYear = firstYear_;
        holiday.Rule.LastYear = lastYear_;
        // A leap day rule has neither field, so its old DayValue stays.
        if (HasOffset() || HasDate()) holiday.Rule.DayValue = value_;
      });
  if (HasOffset()) {
    const std::string shown = sameKind ? std::to_string(rule.DayValue) : "0";
    // The text is captured by value and does not change with the rule. The storing half is empty
    // because the first transfer already writes value_.
    AddTransfer([this, shown] { SetText(kValue, shown); }, [] {});
  }
  if (HasDate()) {
    const std::string shown =
        sameKind ? DayOfYearToDateField(calendar, rule.DayValue) : std::string("1.1.");
    AddTransfer([this, shown] { SetText(kValue, shown); }, [] {});
  }
  if (kind_ == rule_kind::kWeekdayFrom) {
    const int weekday = sameKind ? rule.RuleWeekday : 0;
    AddTransfer([this, weekday] { SetSelection(kWeekday, weekday); },
                [this, &holiday] {
                  const int selected = Selection(kWeekday);
                  // No selection is -1, which the cast would turn into 255; the first weekday is
                  // stored instead.
                  holiday.Rule.RuleWeekday = static_cast<uint8_t>(selected < 0 ? 0 : selected);
                });
  }
  TransferCheck(kActive, holiday.Rule.Active);
}

bool THolidayRuleDialog::HasOffset() const {
  return kind_ == rule_kind::kFromAdvent || kind_ == rule_kind::kFromEaster;
}

bool THolidayRuleDialog::HasDate() const {
  return kind_ == rule_kind::kFixedDate || kind_ == rule_kind::kWeekdayFrom;
}

platform::Validation THolidayRuleDialog::Validate(int) {
  // Each number that is none beeps, and the dialog stays with what was typed.
  const std::optional<int16_t> first = WholeNumber(Text(kFirstYear));
  const std::optional<int16_t> last = WholeNumber(Text(kLastYear));
  // Both years are read before the test, so that the focus goes to the first field that is wrong.
  if (!first || !last) {
    platform::CurrentHost().Beep();
    Focus(!first ? kFirstYear : kLastYear);
    return platform::Validation::Stay;
  }
  // Kept in members for the transfer. The holiday is not touched yet, so a failure further down
  // leaves it as it was.
  firstYear_ = *first;
  lastYear_ = *last;
  if (HasOffset()) {
    const std::optional<int16_t> offset = WholeNumber(Text(kValue));
    if (!offset) {
      platform::CurrentHost().Beep();
      Focus(kValue);
      return platform::Validation::Stay;
    }
    value_ = *offset;
  }
  if (HasDate()) {
    const std::optional<int> day = DateFieldToDayOfYear(calendar_, Text(kValue));
    if (!day) {
      // No beep here, unlike the numbers above, because ParseDate has already told the user of the
      // bad date.
      Focus(kValue);
      return platform::Validation::Stay;
    }
    value_ = static_cast<int16_t>(*day);
  }
  // A last year before the first, or an offset that leaves the year, is
  // stored as typed; the holiday list marks a holiday that never falls.
  return platform::Validation::Ok;
}

// ---- Command 129 --------------------------------------------------------------

void EditHolidays(QWidget* parent) {
  if (!CurrentCalendar()) return;
  TCalendar& calendar = *CurrentCalendar();
  // The dialogs work on this copy, so the calendar and the windows that show it see nothing of an
  // edit that is cancelled.
  std::vector<THoliday> working = calendar.Holidays();
  int answer;
  {
    // The dialog holds a reference to working, so its block ends before the vector is moved away
    // below.
    THolidaysDialog dialog(parent, calendar, working);
    answer = dialog.Execute();
  }
  // Ok without a difference ends here too, so the calendar is not marked as modified and no window
  // redraws.
  if (answer != platform::kIdOk || SameHolidays(working, calendar.Holidays())) return;
  // The new list must be in the calendar before the notice goes out, because the windows that hear
  // it draw from the calendar at once. The comparison had to come before the move, which leaves
  // working without its content.
  calendar.SetHolidays(std::move(working));
  UpdateCalendarModifiedMark();
  HolidayChanges().Publish(THolidaysChange{&calendar});
}

}  // namespace zep
