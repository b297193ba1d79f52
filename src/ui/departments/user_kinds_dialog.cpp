// The dialog of the user-defined absence kinds.
#include "ui/departments/user_kinds_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

#include "platform/text.h"
#include "ui/departments/colour_button.h"
#include "widgets/frame.h"
#include "widgets/window_message.h"

namespace zep {

namespace {

// Accepts an empty text or a single character, also one made of two UTF-16 units.
class TOneCharacterValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    return input.toUcs4().size() <= 1 ? Acceptable : Invalid;
  }
};

// Whether an edit holds a character Windows-1252, the file's character set, cannot hold.
bool HoldsCharacterWithoutAnsi(const QLineEdit* edit) {
  return edit &&
         platform::FirstCharacterWithoutAnsi(edit->text().toStdString()) != std::string::npos;
}

}  // namespace

TUserKindsDialog::TUserKindsDialog(QWidget* parent, const TUserKindTable& kinds,
                                   const TColourTable& colours)
    : THelpDialog(parent, "130", "Anwenderdefinierte Fehltage", 74),
      table_(kinds),
      colours_(colours) {
  BeginRow();
  QLabel* label = AddLabel(0, "&Bezeichnungen:");
  QComboBox* names = AddComboBox(kNames, true, 20);
  label->setBuddy(names);
  EndRow();
  AddCheckBox(kActive, "Ak&tivieren");
  BeginGroup(0, "Zählt als");
  AddRadioButton(kFirstCount + 0, "A&rbeitstag");
  AddRadioButton(kFirstCount + 1, "&Urlaubstag");
  AddRadioButton(kFirstCount + 2, "&Halber Tag");
  AddRadioButton(kFirstCount + 3, "&nichts");
  EndGroup();
  // "Auch an &Wochenenden gültig" has the W.
  AddCheckBox(kPresent, "anw&esend");
  AddCheckBox(kOnWeekends, "Auch an &Wochenenden gültig");
  AddCheckBox(kOnHolidays, "Auch an &Feiertagen gültig");
  // The symbol is one character. The edit takes two UTF-16 units, so that a character beyond
  // them (an emoji) stays whole and can be marked as one the file cannot hold; the validator
  // keeps it to one character.
  QLineEdit* symbol = AddLabelledEdit(110, "&Symbol:", kSymbol, 2);
  symbol->setValidator(new TOneCharacterValidator(symbol));
  BeginRow();
  QLabel* colourLabel = AddLabel(112, "Farbe im &Plan:");
  QPushButton* colour = AddButton(kColour, "");
  colour->setAccessibleName(QStringLiteral("Farbe im Plan"));
  colourLabel->setBuddy(colour);
  AddStretch();
  EndRow();
  // The help button has no mnemonic: "&Halber Tag" has the H.
  AddButtonRow(
      {{platform::kIdOk, "O&k"}, {platform::kIdCancel, "&Abbruch"}, {platform::kIdHelp, "Hilfe"}});

  for (const TUserKind& kind : table_) AddItem(kNames, kind.NameText());
  current_ = 0;
  SetSelection(kNames, 0);
  ShowKind();
}

void TUserKindsDialog::EnableKindControls(bool enabled) {
  for (int id = kFirstCount; id <= kSymbol; ++id) EnableControl(id, enabled);
  EnableControl(112, enabled);
  EnableControl(kColour, enabled);
}

void TUserKindsDialog::OnButton(int id) {
  if (id != kColour) {
    THelpDialog::OnButton(id);
    return;
  }
  TRgb& colour = colours_[static_cast<size_t>(kColourFirstUserKind + current_)];
  const std::string name = ItemText(kNames, current_);
  if (PickKindColour(name.empty() ? std::to_string(current_) : name, colour))
    ShowColourSwatch(ControlAs<QPushButton>(kColour), colour);
}

void TUserKindsDialog::ShowKind() {
  const TUserKind& kind = table_[current_];
  SetChecked(kActive, kind.Active != 0);
  for (int i = 0; i < 4; ++i) SetChecked(kFirstCount + i, false);
  SetChecked(kFirstCount + (kind.CountsAs & 3), true);
  SetChecked(kPresent, kind.Present != 0);
  SetChecked(kOnWeekends, kind.OnWeekends != 0);
  SetChecked(kOnHolidays, kind.OnHolidays != 0);
  SetText(kSymbol,
          kind.Symbol == 0 ? std::string() : std::string(1, static_cast<char>(kind.Symbol)));
  ShowColourSwatch(ControlAs<QPushButton>(kColour),
                   colours_[static_cast<size_t>(kColourFirstUserKind + current_)]);
  EnableKindControls(kind.Active != 0);
}

void TUserKindsDialog::TakeKind() {
  TUserKind& kind = table_[current_];
  kind.Active = IsChecked(kActive) ? 1 : 0;
  for (int i = 0; i < 4; ++i) {
    if (IsChecked(kFirstCount + i)) kind.CountsAs = static_cast<uint8_t>(i);
  }
  kind.Present = IsChecked(kPresent) ? 1 : 0;
  kind.OnWeekends = IsChecked(kOnWeekends) ? 1 : 0;
  kind.OnHolidays = IsChecked(kOnHolidays) ? 1 : 0;
  // A symbol the file cannot hold is not taken; the check of the characters
  // has told the user.
  if (HoldsCharacterWithoutAnsi(ControlAs<QLineEdit>(kSymbol))) return;
  const std::string symbol = Text(kSymbol);
  kind.Symbol = symbol.empty() ? 0 : static_cast<uint8_t>(symbol[0]);
}

void TUserKindsDialog::OnControl(int id, platform::ControlEvent event) {
  using platform::ControlEvent;
  if (id == kActive && event == ControlEvent::Clicked) {
    EnableKindControls(IsChecked(kActive));
  } else if (id == kNames && event == ControlEvent::SelectionChanged) {
    const int selected = Selection(kNames);
    if (selected >= 0 && selected < kUserKindCount) {
      current_ = selected;
      ShowKind();
    }
  } else if (id == kNames && event == ControlEvent::FocusIn) {
    // A character the file cannot hold is told of and marked before another kind can be
    // chosen, as OK does.
    if (HoldsCharacterWithoutAnsi(ControlAs<QLineEdit>(kSymbol))) {
      CheckCharacters();
      return;
    }
    // The shown kind is stored before another kind can be chosen.
    const std::string text = Text(kNames);
    SetSelection(kNames, current_);
    SetText(kNames, text);
    TakeKind();
  } else if (id == kNames && event == ControlEvent::TextChanged) {
    SetItemText(kNames, current_, Text(kNames));
  }
}

platform::Validation TUserKindsDialog::Validate(int) {
  TakeKind();
  for (int i = 0; i < kUserKindCount; ++i) table_[i].SetName(ItemText(kNames, i));
  FillEmptyUserKindNames(table_);
  if (SameUserKinds(table_, UserKinds())) return platform::Validation::Ok;
  // A failed save has told the user and keeps the dialog open.
  UserKinds() = table_;
  return SaveUserKinds() ? platform::Validation::Ok : platform::Validation::Stay;
}

void EditUserKinds(QWidget* parent) {
  TUserKindsDialog dialog(parent, UserKinds(), KindColours());
  if (dialog.Execute() != platform::kIdOk) return;
  // The colours live in the settings file, apart from the kinds' own file.
  if (dialog.Colours() != KindColours()) {
    KindColours() = dialog.Colours();
    WriteKindColours();
    platform::BroadcastToChildren(platform::um_Repaint);
  }
  if (platform::TMainFrame* frame = platform::MainFrame()) {
    platform::PostWindowMessage(frame->FrameWidget(), platform::um_CloseEvaluations);
  }
}

}  // namespace zep
