// The dialogs of the three printouts: "Urlaubsplan drucken" with its "Hervorhebungen",
// "Auswertung drucken", and "Mitarbeiterplan drucken" with its "Mitarbeitername".
#include "print/print_dialogs.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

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
constexpr int kIdFont = 109;
constexpr int kIdSetup = 110;
constexpr int kIdStyle = 111;
constexpr int kIdName = 112;
// A margin edit takes one character more than the largest margin has, so that
// a typed 1000 reaches the range check instead of being cut to 100.
constexpr int kMarginLength = 4;

// Labels in front of a row of controls are this wide, so that the rows line up.
void AlignLabel(QLabel* label) {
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
  QLabel* text = label ? dialog.AddLabel(0, label) : nullptr;
  if (text) AlignLabel(text);
  QAbstractButton* first = dialog.AddCheckBox(firstId, bold);
  dialog.AddCheckBox(firstId + 1, italic);
  dialog.AddCheckBox(firstId + 2, underline);
  if (text) text->setBuddy(first);
  dialog.AddStretch();
  dialog.EndRow();
  dialog.TransferFlag(firstId, style, 1);
  dialog.TransferFlag(firstId + 1, style, 2);
  dialog.TransferFlag(firstId + 2, style, 4);
}

// The group "Ränder:" with an edit of 4 characters per margin, ids firstId .. firstId + 3.
void AddMargins(THelpDialog& dialog, int firstId) {
  dialog.BeginGroup(0, "Ränder:");
  const char* labels[] = {"&links:", "&rechts:", "o&ben:", "&unten:"};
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

// "&Druck" (the default button), "O&k", "&Abbruch" and "&Hilfe".
void AddPrintButtons(THelpDialog& dialog) {
  dialog.AddButtonRow({{platform::kIdPrint, "&Druck"},
                       {platform::kIdOk, "O&k"},
                       {platform::kIdCancel, "&Abbruch"},
                       {platform::kIdHelp, "&Hilfe"}});
}

const std::string& MonthName(int month) {
  static const TCalendar builtIn;
  return CurrentCalendar() ? CurrentCalendar()->MonthName(month) : builtIn.MonthName(month);
}

// The font dialog over a font record; the device holds keep afterwards.
void ChooseFontFor(TFontPrintDevice& device, platform::LogFont& font,
                   const platform::LogFont& keep) {
  platform::LogFont chosen = font;
  if (device.ChooseFont(chosen)) font = chosen;
  device.SetLogFont(keep);
}

// "&Schrift" and "F&ormat" of the plan and evaluation print dialogs: the
// device's font dialog and the page setup. False for any other button.
bool ChooseFontOrSetup(QWidget* dialog, TFontPrintDevice& device, int id) {
  if (id == kIdFont) {
    platform::LogFont font = device.Font();
    device.ChooseFont(font);
    return true;
  }
  if (id == kIdSetup) {
    device.PrinterSetup(dialog);
    return true;
  }
  return false;
}

}  // namespace

// ---- 115 "Urlaubsplan drucken" ----------------------------------------------

TPlanPrintDialog::TPlanPrintDialog(QWidget* parent, TFontPrintDevice& device,
                                   TPlanPrintSettings& settings)
    : THelpDialog(parent, "115", "Urlaubsplan drucken", kPrintHelp),
      device_(device),
      settings_(settings) {
  BeginGroup(0, "Zeitraum:");
  AddRadioButton(121, "&Gesamtes Jahr");
  AddRadioButton(122, "&Monat");
  AddLabelledComboBox(123, "Mo&nat:", 124, false);
  EndGroup();
  for (int m = 1; m <= 12; ++m) AddItem(124, MonthName(m));
  AddMargins(*this, 125);
  // The cells filled with their kinds' colours, as on the screen.
  AddCheckBox(kIdColour, "&Farbig");
  BeginRow();
  AddButton(kIdFont, "&Schrift");
  AddButton(kIdSetup, "F&ormat");
  AddButton(kIdStyle, "S&til");
  AddButton(kIdPreview, "&Vorschau");
  EndRow();
  AddPrintButtons(*this);

  AddTransfer(
      [this] {
        SetChecked(121, settings_.WholeYear);
        SetChecked(122, !settings_.WholeYear);
        SetSelection(124, settings_.Month - 1);
      },
      [this] {
        // The hidden month list keeps the month last chosen, so that it is
        // offered again when "&Monat" is chosen next time.
        settings_.WholeYear = IsChecked(121);
        const int selected = Selection(124);
        if (selected >= 0) settings_.Month = static_cast<int16_t>(selected + 1);
      });
  BindMargins(*this, 125, settings_.Margins);
  TransferCheck(kIdColour, settings_.Colour);
}

void TPlanPrintDialog::Opened() {
  ShowMonth(!IsChecked(121));
}

void TPlanPrintDialog::ShowMonth(bool shown) {
  for (int id : {123, 124})
    if (QWidget* w = Control(id)) w->setVisible(shown);
}

void TPlanPrintDialog::OnControl(int id, platform::ControlEvent event) {
  if (event != platform::ControlEvent::Clicked) return;
  if (id == 121) ShowMonth(false);
  if (id == 122) ShowMonth(true);
}

bool TPlanPrintDialog::IsAccepting(int id) const {
  return id == kIdPreview || THelpDialog::IsAccepting(id);
}

void TPlanPrintDialog::OnButton(int id) {
  if (ChooseFontOrSetup(this, device_, id)) return;
  if (id == kIdStyle) {
    THighlightDialog highlights(this, settings_);
    highlights.Execute();
    return;
  }
  THelpDialog::OnButton(id);
}

// ---- 116 "Hervorhebungen" ---------------------------------------------------

THighlightDialog::THighlightDialog(QWidget* parent, TPlanPrintSettings& settings)
    : THelpDialog(parent, "116", "Hervorhebungen", kPrintHelp) {
  AddStyleRow(*this, "&Namen:", 101, settings.NameStyle);
  AddStyleRow(*this, "&Datum:", 104, settings.DateStyle);
  AddStyleRow(*this, "&Feiertage:", 107, settings.HolidayStyle);
  AddStyleRow(*this, "&Wochenende:", 110, settings.WeekendStyle);
  AddStyleRow(*this, "&Übrige Symbole:", 113, settings.SymbolStyle);
  NarrowEdit(AddLabelledEdit(0, "&Maximale Länge des Namens:", 116, 3, "Zeichen"));
  AddButtons(platform::ButtonRow::OkCancelHelp);
  TransferNumber(116, settings.NameLength, 0, 255, platform::Utf8ToAnsi("Länge des Namens"),
                 GetText(Text::Attention));
}

// ---- 117 "Auswertung drucken" -----------------------------------------------

TEvaluationPrintDialog::TEvaluationPrintDialog(QWidget* parent, TFontPrintDevice& device,
                                               TEvaluationPrintSettings& settings)
    : THelpDialog(parent, "117", "Auswertung drucken", kPrintHelp),
      device_(device),
      settings_(settings) {
  BeginGroup(0, "Hervorhebungen:");
  AddStyleRow(*this, "&Namen:", 124, settings.NameStyle);
  AddStyleRow(*this, "&Überschriften:", 127, settings.HeadingStyle);
  AddStyleRow(*this, "&Werte:", 130, settings.ValueStyle);
  EndGroup();
  AddMargins(*this, 120);
  BeginGroup(0, "&Maximale Länge des Namens:");
  BeginRow();
  NarrowEdit(AddEdit(133, 3));
  AddLabel(0, "Zeichen");
  AddStretch();
  EndRow();
  EndGroup();
  BeginRow();
  AddButton(kIdFont, "&Schrift");
  AddButton(kIdSetup, "F&ormat");
  AddButton(kIdPreview, "&Vorschau");
  EndRow();
  AddPrintButtons(*this);
  BindMargins(*this, 120, settings.Margins);
  TransferNumber(133, settings.NameLength, 0, 255, platform::Utf8ToAnsi("Länge des Namens"));
}

bool TEvaluationPrintDialog::IsAccepting(int id) const {
  return id == kIdPreview || THelpDialog::IsAccepting(id);
}

void TEvaluationPrintDialog::OnButton(int id) {
  if (!ChooseFontOrSetup(this, device_, id)) THelpDialog::OnButton(id);
}

// ---- 147 "Mitarbeiterplan drucken" ------------------------------------------

TEmployeePlanPrintDialog::TEmployeePlanPrintDialog(QWidget* parent, TFontPrintDevice& device,
                                                   TEmployeePlanPrintSettings& settings,
                                                   const TPlan& plan)
    : THelpDialog(parent, "147", "Mitarbeiterplan drucken", kPrintHelp),
      device_(device),
      settings_(settings) {
  BeginGroup(0, "Hervorhebungen:");
  AddStyleRow(*this, "Da&ten:", 140, settings.DataStyle);
  AddStyleRow(*this, "&Urlaubsart:", 143, settings.KindStyle);
  EndGroup();
  AddMargins(*this, 120);
  BeginGroup(0, "&Mitarbeiter:");
  QListWidget* list = AddListBox(146);
  EndGroup();
  list->setSelectionMode(QAbstractItemView::MultiSelection);
  if (plan.Department)
    for (const TEmployee& employee : plan.Department->Employees)
      AddItem(146, DisplayName(employee));
  BeginRow();
  AddButton(kIdName, "&Name");
  AddButton(kIdFont, "&Schrift");
  AddButton(kIdSetup, "F&ormat");
  AddButton(kIdPreview, "&Vorschau");
  EndRow();
  AddPrintButtons(*this);
  BindMargins(*this, 120, settings.Margins);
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

bool TEmployeePlanPrintDialog::IsAccepting(int id) const {
  return id == kIdPreview || THelpDialog::IsAccepting(id);
}

// "&Druck" and "&Vorschau" need an employee: a selected one, or the entry with
// the focus mark. "O&k" keeps the options without one.
platform::Validation TEmployeePlanPrintDialog::Validate(int button) {
  if (button != platform::kIdPrint && button != kIdPreview) return platform::Validation::Ok;
  const auto* list = ControlAs<QListWidget>(146);
  if (list && (!list->selectedItems().isEmpty() || list->currentRow() >= 0))
    return platform::Validation::Ok;
  ShowText(platform::Utf8ToAnsi("Kein Mitarbeiter ausgewählt!"), GetText(Text::Attention));
  Focus(146);
  return platform::Validation::Stay;
}

void TEmployeePlanPrintDialog::OnButton(int id) {
  switch (id) {
    case kIdName: {
      TEmployeeNameDialog name(this, device_, settings_);
      name.Execute();
      break;
    }
    case kIdFont:
      ChooseFontFor(device_, settings_.PlanFont, settings_.PlanFont);
      break;
    case kIdSetup:
      device_.PrinterSetup(this);
      break;
    default:
      THelpDialog::OnButton(id);
  }
}

// ---- 119 "Mitarbeitername" --------------------------------------------------

TEmployeeNameDialog::TEmployeeNameDialog(QWidget* parent, TFontPrintDevice& device,
                                         TEmployeePlanPrintSettings& settings)
    : THelpDialog(parent, "119", "Mitarbeitername", kPrintHelp),
      device_(device),
      settings_(settings) {
  NarrowEdit(AddLabelledEdit(0, "&Maximale Länge des Namens:", 116, 3, "Zeichen"));
  BeginGroup(0, "Hervorhebung:");
  AddStyleRow(*this, nullptr, 101, settings.NameStyle, "&Fett", "Kursi&v", "&Unterstrichen");
  EndGroup();
  BeginGroup(0, "Ausrichtung:");
  AddRadioButton(160, "&links");
  AddRadioButton(161, "&rechts");
  AddRadioButton(162, "m&ittig");
  EndGroup();
  BeginRow();
  AddButton(kIdFont, "&Schrift");
  AddStretch();
  EndRow();
  AddButtons(platform::ButtonRow::OkCancelHelp);
  TransferNumber(116, settings.NameLength, 0, 255, GetText(Text::NamePrompt));
  // The buttons stand for the alignments 0 (left), 2 (right) and 1 (centred).
  AddTransfer(
      [this] {
        SetChecked(160, settings_.NameAlignment == 0);
        SetChecked(161, settings_.NameAlignment == 2);
        SetChecked(162, settings_.NameAlignment == 1);
      },
      [this] {
        if (IsChecked(160)) settings_.NameAlignment = 0;
        if (IsChecked(161)) settings_.NameAlignment = 2;
        if (IsChecked(162)) settings_.NameAlignment = 1;
      });
}

void TEmployeeNameDialog::OnButton(int id) {
  if (id == kIdFont) {
    ChooseFontFor(device_, settings_.NameFont, settings_.PlanFont);
    return;
  }
  THelpDialog::OnButton(id);
}

}  // namespace zep::print
