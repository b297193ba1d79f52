// The dialogs of the three printouts: "Urlaubsplan drucken" with its "Hervorhebungen",
// "Auswertung drucken", and "Mitarbeiterplan drucken" with its "Mitarbeitername".
#include "print/print_dialogs.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <utility>

#include "core/calendar/calendar.h"
#include "core/common/messages.h"
#include "core/common/texts.h"
#include "core/departments/department.h"
#include "core/departments/display_settings.h"
#include "core/plans/plan.h"
#include "platform/text.h"

namespace zep::print {

namespace {

using platform::THelpDialog;

// Every print dialog has the help context of the printing topic.
constexpr int kPrintHelp = 72;
// A margin edit takes one character more than the largest margin has, so that
// a typed 1000 reaches the range check instead of being cut to 100.
constexpr int kMarginLength = 4;

// Labels in front of a row of controls are this wide, so that the rows line up.
void AlignLabel(QLabel* label) {
  // The sample text leaves out the ampersand, which marks the shortcut key and is not drawn. A
  // style row with a caption wider than this sample would push its boxes out of line with the
  // others.
  label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("Übrige Symbole:")) +
                         label->fontMetrics().averageCharWidth());
}

// An edit of three digits is as wide as four.
void NarrowEdit(QLineEdit* edit) {
  edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000")) +
                        4 * edit->fontMetrics().averageCharWidth());
}

// A row "label: Fett Kursiv Unterstrichen" whose boxes stand for the bits 1, 2 and 4 of style.
void AddStyleRow(THelpDialog& dialog, const char* label, int firstId, int& style,
                 const char* bold = "Fett", const char* italic = "Kursiv",
                 const char* underline = "Unterstrichen") {
  dialog.BeginRow();
  // Without a label the row starts with its boxes; TEmployeeNameDialog uses this because its group
  // title already says what they are for.
  QLabel* text = label ? dialog.AddLabel(0, label) : nullptr;
  if (text) AlignLabel(text);
  QAbstractButton* first = dialog.AddCheckBox(firstId, bold);
  dialog.AddCheckBox(firstId + 1, italic);
  dialog.AddCheckBox(firstId + 2, underline);
  // As its buddy, the first box gets the focus when the label's shortcut key is pressed.
  if (text) text->setBuddy(first);
  dialog.AddStretch();
  dialog.EndRow();
  // The three boxes share one number, each touching its own bit: a style of 5 shows the first and
  // third box checked, and checking the second as well makes it 7.
  dialog.TransferFlag(firstId, style, 1);
  dialog.TransferFlag(firstId + 1, style, 2);
  dialog.TransferFlag(firstId + 2, style, 4);
}

// The group "Ränder:" with an edit of 4 characters per margin, ids firstId .. firstId + 3.
void AddMargins(THelpDialog& dialog, int firstId) {
  dialog.BeginGroup(0, "Ränder:");
  const char* labels[] = {"&links:", "&rechts:", "o&ben:", "&unten:"};
  // Edit k gets the id firstId + k, and BindMargins counts on this order of left, right, top,
  // bottom. With firstId 120 the bottom margin is control 123, so a change of order here has to be
  // made there too.
  for (int k = 0; k < 4; ++k) {
    dialog.BeginRow();
    QLabel* label = dialog.AddLabel(0, labels[k]);
    QLineEdit* edit = dialog.AddEdit(firstId + k, kMarginLength);
    label->setBuddy(edit);
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("rechts:")) +
                           label->fontMetrics().averageCharWidth());
    NarrowEdit(edit);
    dialog.AddLabel(0, "mm");
    dialog.AddStretch();
    dialog.EndRow();
  }
  dialog.EndGroup();
}

// The margins are checked in this order, each a number from 0 to 999.
void BindMargins(THelpDialog& dialog, int firstId, TMargins& margins) {
  dialog.TransferNumber(firstId, margins.Left, 0, 999, "Linker Rand");
  dialog.TransferNumber(firstId + 1, margins.Right, 0, 999, "Rechter Rand");
  dialog.TransferNumber(firstId + 2, margins.Top, 0, 999, "Oberer Rand");
  dialog.TransferNumber(firstId + 3, margins.Bottom, 0, 999, "Unterer Rand");
}

const std::string& MonthName(int month) {
  static const TCalendar builtIn;
  return CurrentCalendar() ? CurrentCalendar()->MonthName(month) : builtIn.MonthName(month);
}

// The font dialog over a font record; the device holds keep afterwards.
void ChooseFontFor(TFontPrintDevice& device, platform::LogFont& font,
                   const platform::LogFont& keep) {
  // The dialog works on a copy, so a cancel leaves the font record as it was.
  platform::LogFont chosen = font;
  if (device.ChooseFont(chosen)) font = chosen;
  // keep may be the same record as font. For the plan font it is, so the device receives the font
  // just chosen; for the name font keep is the plan font, and the device goes back to that after
  // the name font was picked.
  device.SetLogFont(keep);
}

}  // namespace

// ---- The base of the print dialogs ------------------------------------------

TPrintDialog::TPrintDialog(QWidget* parent, std::string name, const char* caption,
                           TFontPrintDevice& device)
    : THelpDialog(parent, std::move(name), caption, kPrintHelp), device_(device) {}

void TPrintDialog::AddButtonRows(std::initializer_list<RowButton> first,
                                 std::initializer_list<RowButton> beforePreview) {
  BeginRow();
  for (const RowButton& button : first) AddButton(button.id, button.text);
  AddButton(kIdFont, "&Schrift");
  AddButton(kIdSetup, "F&ormat");
  for (const RowButton& button : beforePreview) AddButton(button.id, button.text);
  AddButton(kIdPreview, "&Vorschau");
  EndRow();
  AddButtonRow({{platform::kIdPrint, "&Druck"},
                {platform::kIdOk, "O&k"},
                {platform::kIdCancel, "&Abbruch"},
                {platform::kIdHelp, "&Hilfe"}});
}

void TPrintDialog::ChooseFont() {
  platform::LogFont font = device_.Font();
  device_.ChooseFont(font);
}

void TPrintDialog::OnButton(int id) {
  if (id == kIdFont) {
    ChooseFont();
  } else if (id == kIdSetup) {
    device_.PrinterSetup(this);
  } else {
    THelpDialog::OnButton(id);
  }
}

bool TPrintDialog::IsAccepting(int id) const {
  return id == kIdPreview || THelpDialog::IsAccepting(id);
}

// ---- 115 "Urlaubsplan drucken" ----------------------------------------------

TPlanPrintDialog::TPlanPrintDialog(QWidget* parent, TFontPrintDevice& device,
                                   TPlanPrintSettings& settings)
    : TPrintDialog(parent, "115", "Urlaubsplan drucken", device), settings_(settings) {
  BeginGroup(0, "Zeitraum:");
  AddRadioButton(kIdWholeYear, "&Gesamtes Jahr");
  AddRadioButton(kIdOneMonth, "&Monat");
  AddLabelledComboBox(kIdMonthLabel, "Mo&nat:", kIdMonth, false);
  EndGroup();
  for (int m = 1; m <= 12; ++m) AddItem(kIdMonth, MonthName(m));
  AddMargins(*this, kIdFirstMargin);
  // The cells filled with their kinds' colours, as on the screen.
  AddCheckBox(kIdColour, "&Farbig");
  AddButtonRows({}, {{kIdStyle, "S&til"}});

  AddTransfer(
      [this] {
        SetChecked(kIdWholeYear, settings_.WholeYear);
        SetChecked(kIdOneMonth, !settings_.WholeYear);
        SetSelection(kIdMonth, settings_.Month - 1);
      },
      [this] {
        // The hidden month list keeps the month last chosen, so that it is
        // offered again when "&Monat" is chosen next time.
        settings_.WholeYear = IsChecked(kIdWholeYear);
        const int selected = Selection(kIdMonth);
        if (selected >= 0) settings_.Month = static_cast<int16_t>(selected + 1);
      });
  BindMargins(*this, kIdFirstMargin, settings_.Margins);
  TransferCheck(kIdColour, settings_.Colour);
}

void TPlanPrintDialog::Opened() {
  ShowMonth(!IsChecked(kIdWholeYear));
}

void TPlanPrintDialog::ShowMonth(bool shown) {
  for (int id : {kIdMonthLabel, kIdMonth})
    if (QWidget* w = Control(id)) w->setVisible(shown);
}

void TPlanPrintDialog::OnControl(int id, platform::ControlEvent event) {
  if (event != platform::ControlEvent::Clicked) return;
  if (id == kIdWholeYear) ShowMonth(false);
  if (id == kIdOneMonth) ShowMonth(true);
}

void TPlanPrintDialog::OnButton(int id) {
  if (id == kIdStyle) {
    THighlightDialog highlights(this, settings_);
    highlights.Execute();
    return;
  }
  TPrintDialog::OnButton(id);
}

// ---- 116 "Hervorhebungen" ---------------------------------------------------

THighlightDialog::THighlightDialog(QWidget* parent, TPlanPrintSettings& settings)
    : THelpDialog(parent, "116", "Hervorhebungen", kPrintHelp) {
  AddStyleRow(*this, "&Namen:", kIdNameStyle, settings.NameStyle);
  AddStyleRow(*this, "&Datum:", kIdDateStyle, settings.DateStyle);
  AddStyleRow(*this, "&Feiertage:", kIdHolidayStyle, settings.HolidayStyle);
  AddStyleRow(*this, "&Wochenende:", kIdWeekendStyle, settings.WeekendStyle);
  AddStyleRow(*this, "&Übrige Symbole:", kIdSymbolStyle, settings.SymbolStyle);
  NarrowEdit(AddLabelledEdit(0, "&Maximale Länge des Namens:", kIdNameLength, 3, "Zeichen"));
  AddButtons(platform::ButtonRow::OkCancelHelp);
  TransferNumber(kIdNameLength, settings.NameLength, 0, 255,
                 platform::Utf8ToAnsi("Länge des Namens"), GetText(Text::Attention));
}

// ---- 117 "Auswertung drucken" -----------------------------------------------

TEvaluationPrintDialog::TEvaluationPrintDialog(QWidget* parent, TFontPrintDevice& device,
                                               TEvaluationPrintSettings& settings)
    : TPrintDialog(parent, "117", "Auswertung drucken", device) {
  BeginGroup(0, "Hervorhebungen:");
  AddStyleRow(*this, "&Namen:", kIdNameStyle, settings.NameStyle);
  AddStyleRow(*this, "&Überschriften:", kIdHeadingStyle, settings.HeadingStyle);
  AddStyleRow(*this, "&Werte:", kIdValueStyle, settings.ValueStyle);
  EndGroup();
  AddMargins(*this, kIdFirstMargin);
  BeginGroup(0, "&Maximale Länge des Namens:");
  BeginRow();
  NarrowEdit(AddEdit(kIdNameLength, 3));
  AddLabel(0, "Zeichen");
  AddStretch();
  EndRow();
  EndGroup();
  AddButtonRows({}, {});
  BindMargins(*this, kIdFirstMargin, settings.Margins);
  TransferNumber(kIdNameLength, settings.NameLength, 0, 255,
                 platform::Utf8ToAnsi("Länge des Namens"));
}

// ---- 147 "Mitarbeiterplan drucken" ------------------------------------------

TEmployeePlanPrintDialog::TEmployeePlanPrintDialog(QWidget* parent, TFontPrintDevice& device,
                                                   TEmployeePlanPrintSettings& settings,
                                                   const TPlan& plan)
    : TPrintDialog(parent, "147", "Mitarbeiterplan drucken", device), settings_(settings) {
  BeginGroup(0, "Hervorhebungen:");
  AddStyleRow(*this, "Da&ten:", kIdDataStyle, settings.DataStyle);
  AddStyleRow(*this, "&Urlaubsart:", kIdKindStyle, settings.KindStyle);
  EndGroup();
  AddMargins(*this, kIdFirstMargin);
  BeginGroup(0, "&Mitarbeiter:");
  QListWidget* list = AddListBox(kIdEmployees);
  EndGroup();
  list->setSelectionMode(QAbstractItemView::MultiSelection);
  if (plan.Department)
    for (const TEmployee& employee : plan.Department->Employees)
      AddItem(kIdEmployees, DisplayName(employee));
  AddButtonRows({{kIdName, "&Name"}}, {});
  BindMargins(*this, kIdFirstMargin, settings.Margins);
  // The selected entries in list order; with none selected, the entry with the focus mark.
  AddTransfer([] {},
              [this, list] {
                settings_.Selection.clear();
                for (int row = 0; row < list->count(); ++row)
                  if (list->item(row)->isSelected()) settings_.Selection.push_back(row);
                if (settings_.Selection.empty() && list->currentRow() >= 0)
                  settings_.Selection.push_back(list->currentRow());
              });
}

// "&Druck" and "&Vorschau" need an employee: a selected one, or the entry with
// the focus mark. "O&k" keeps the options without one.
platform::Validation TEmployeePlanPrintDialog::Validate(int button) {
  if (button != platform::kIdPrint && button != kIdPreview) return platform::Validation::Ok;
  const auto* list = ControlAs<QListWidget>(kIdEmployees);
  if (list && (!list->selectedItems().isEmpty() || list->currentRow() >= 0))
    return platform::Validation::Ok;
  ShowText(platform::Utf8ToAnsi("Kein Mitarbeiter ausgewählt!"), GetText(Text::Attention));
  Focus(kIdEmployees);
  return platform::Validation::Stay;
}

void TEmployeePlanPrintDialog::OnButton(int id) {
  if (id == kIdName) {
    TEmployeeNameDialog name(this, device_, settings_);
    name.Execute();
    return;
  }
  TPrintDialog::OnButton(id);
}

void TEmployeePlanPrintDialog::ChooseFont() {
  ChooseFontFor(device_, settings_.PlanFont, settings_.PlanFont);
}

// ---- 119 "Mitarbeitername" --------------------------------------------------

TEmployeeNameDialog::TEmployeeNameDialog(QWidget* parent, TFontPrintDevice& device,
                                         TEmployeePlanPrintSettings& settings)
    : THelpDialog(parent, "119", "Mitarbeitername", kPrintHelp),
      device_(device),
      settings_(settings) {
  NarrowEdit(AddLabelledEdit(0, "&Maximale Länge des Namens:", kIdNameLength, 3, "Zeichen"));
  BeginGroup(0, "Hervorhebung:");
  AddStyleRow(*this, nullptr, kIdNameStyle, settings.NameStyle, "&Fett", "Kursi&v",
              "&Unterstrichen");
  EndGroup();
  BeginGroup(0, "Ausrichtung:");
  AddRadioButton(kIdLeft, "&links");
  AddRadioButton(kIdRight, "&rechts");
  AddRadioButton(kIdCentred, "m&ittig");
  EndGroup();
  BeginRow();
  AddButton(TPrintDialog::kIdFont, "&Schrift");
  AddStretch();
  EndRow();
  AddButtons(platform::ButtonRow::OkCancelHelp);
  // The message puts its own colon after the label: "Name: ungültige Angabe (0 bis 255)!".
  TransferNumber(kIdNameLength, settings.NameLength, 0, 255, "Name");
  // The buttons stand for the alignments 0 (left), 2 (right) and 1 (centred).
  AddTransfer(
      [this] {
        SetChecked(kIdLeft, settings_.NameAlignment == 0);
        SetChecked(kIdRight, settings_.NameAlignment == 2);
        SetChecked(kIdCentred, settings_.NameAlignment == 1);
      },
      [this] {
        if (IsChecked(kIdLeft)) settings_.NameAlignment = 0;
        if (IsChecked(kIdRight)) settings_.NameAlignment = 2;
        if (IsChecked(kIdCentred)) settings_.NameAlignment = 1;
      });
}

void TEmployeeNameDialog::OnButton(int id) {
  if (id == TPrintDialog::kIdFont) {
    ChooseFontFor(device_, settings_.NameFont, settings_.PlanFont);
    return;
  }
  THelpDialog::OnButton(id);
}

}  // namespace zep::print
