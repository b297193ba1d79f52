// Dialogs built in code, with their controls registered by id.
#include "widgets/dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/common/format.h"
#include "core/common/messages.h"
#include "core/common/texts.h"
#include "platform/text.h"
#include "widgets/dialog_help.h"
#include "widgets/help.h"
#include "widgets/qt_text.h"

namespace platform {

namespace {

// Shared by all dialogs and read only while AddButton runs, so a change does not reach buttons
// that exist already.
ButtonFaces buttonFaces = nullptr;

}  // namespace

void SetButtonFaces(ButtonFaces faces) {
  buttonFaces = faces;
}

// Blanks are skipped only in front: " -12" with signedAllowed gives -12, while "12 " and "- 5"
// give no number, as a blank after the sign or the digits counts as a wrong character.
std::optional<long> ParseDialogNumber(const std::string& text, bool signedAllowed) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (signedAllowed && i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  // Catches empty text, text of blanks alone and a lone sign, which would otherwise pass the loop
  // below as 0.
  if (i == text.size()) return std::nullopt;
  long long value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
    // Tested after every digit, so a long row of digits stops here before it could overflow value.
    // The limit applies to the digits without their sign, so the lowest number accepted is
    // -2147483647.
    if (value > 2147483647LL) return std::nullopt;
  }
  return static_cast<long>(negative ? -value : value);
}

// The dialog's column is the bottom entry of containers_. The End… methods never remove it, so
// Current always has a layout to return.
THelpDialog::THelpDialog(QWidget* parent, std::string name, const char* caption,
                         int32_t helpContext)
    : QDialog(parent), name_(std::move(name)), helpContext_(helpContext) {
  setWindowTitle(QString::fromUtf8(caption));
  setModal(true);
  column_ = new QVBoxLayout(this);
  containers_.push_back(column_);
}

THelpDialog::~THelpDialog() = default;

// The end state is cleared for each run, but transferredIn_ is not: a second Execute of the same
// dialog, or one after a direct TransferIn, keeps the controls as they stand and does not call
// Opened again.
int THelpDialog::Execute() {
  ended_ = false;
  endedWith_ = 0;
  if (!transferredIn_) TransferIn();
  // The dialog is wide enough for its caption, which a title bar would
  // otherwise cut in the middle.
  setMinimumWidth(std::max(minimumWidth(), WidthForCaption(windowTitle())));
  return CurrentHost().RunModal(*this);
}

// The steps run in the order in which they were added, both when showing and when taking. A step
// that fills a list must therefore be added before the one that selects an entry in it.
void THelpDialog::AddTransfer(std::function<void()> show, std::function<void()> take) {
  transfers_.push_back(Transfer{std::move(show), std::move(take)});
}

void THelpDialog::TransferText(int id, std::string& field) {
  AddTransfer([this, id, &field] { SetText(id, field); }, [this, id, &field] { field = Text(id); });
}

void THelpDialog::AddNumberTransfer(int id, std::function<long()> get,
                                    std::function<void(long)> set, long min, long max,
                                    std::string label, std::string caption) {
  // The check is kept apart from the transfer because CheckNumbers has to pass all bound numbers
  // before the first field is written. NumberIn also looks here to see whether the edit may hold a
  // sign.
  numberChecks_.push_back(NumberCheck{id, min, max, std::move(label), std::move(caption)});
  AddTransfer([this, id, get = std::move(get)] { SetText(id, std::to_string(get())); },
              [this, id, set = std::move(set)] {
                // CheckNumbers has run by the time Accept takes the values. Should Validate have
                // changed the text into something that is no number, the field keeps its old
                // value.
                if (std::optional<long> value = NumberIn(id)) set(*value);
              });
}

// The sign rule comes from the range bound to the id: with a minimum of -10 the text "+5" gives 5,
// with a minimum of 0 it gives nothing. An id without a bound range is read as unsigned, and an
// unknown id gives nothing because its text is empty.
std::optional<long> THelpDialog::NumberIn(int id) const {
  bool signedAllowed = false;
  for (const NumberCheck& check : numberChecks_) {
    if (check.Id == id) signedAllowed = check.Min < 0;
  }
  return ParseDialogNumber(Text(id), signedAllowed);
}

// An empty edit fails like one out of range, since it holds no number. Whether the edit is enabled
// or hidden plays no part, so its content must be in range in those cases too.
bool THelpDialog::CheckNumbers() {
  for (const NumberCheck& check : numberChecks_) {
    const std::optional<long> value = NumberIn(check.Id);
    if (value && *value >= check.Min && *value <= check.Max) continue;
    // The message first, then the focus, so that the edit is ready for the
    // correction when the message box has gone.
    zep::ShowText(
        zep::Format(zep::GetText(zep::Text::InvalidEntryRange), check.Label, check.Min, check.Max),
        check.Caption, Icon::Exclamation);
    if (QWidget* edit = Control(check.Id)) {
      edit->setFocus(Qt::OtherFocusReason);
      if (auto* line = qobject_cast<QLineEdit*>(edit)) line->selectAll();
    }
    return false;
  }
  return true;
}

// Goes through the controls by ascending id, not in the order they stand in the dialog, and stops
// at the first character found.
bool THelpDialog::CheckCharacters() {
  for (const auto& [id, control] : controls_) {
    QLineEdit* edit = qobject_cast<QLineEdit*>(control);
    // lineEdit() is null for a combo box that is not editable, so such a box is skipped below; its
    // text can only come from its list.
    if (auto* combo = qobject_cast<QComboBox*>(control)) edit = combo->lineEdit();
    if (!edit || !edit->isEnabled()) continue;
    // The text is taken as UTF-8 straight from the edit, not through Text, whose conversion to
    // Windows-1252 would already have lost the character looked for.
    const std::string text = edit->text().toStdString();
    const size_t at = FirstCharacterWithoutAnsi(text);
    if (at == std::string::npos) continue;
    zep::ShowText(zep::GetText(zep::Text::CharacterNotStorable), std::string(), Icon::Exclamation);
    edit->setFocus(Qt::OtherFocusReason);
    // Turns the byte offset in the UTF-8 text into a position in the edit, which counts UTF-16
    // units. In "aé" followed by an emoji the offset is 3 (one byte and two bytes), but the
    // position is 2. The emoji itself takes two units, hence the selection length of 2 for a high
    // surrogate.
    const int start = static_cast<int>(QString::fromStdString(text.substr(0, at)).size());
    edit->setSelection(start, edit->text().at(start).isHighSurrogate() ? 2 : 1);
    return false;
  }
  return true;
}

// Filling the controls through SetText, SetChecked and SetSelection does not reach OnControl, so
// whatever depends on the values has to be set up in Opened, which runs after the last step. Only
// Execute looks at the flag; a direct call fills the controls again each time.
void THelpDialog::TransferIn() {
  transferredIn_ = true;
  for (const Transfer& transfer : transfers_) transfer.Show();
  Opened();
}

// The order matters: Validate can rely on characters that can be stored and on bound numbers
// within their ranges, and no field is written until it has answered Ok. A failed check returns
// without End, which leaves the dialog open.
void THelpDialog::Accept(int id) {
  if (!CheckCharacters() || !CheckNumbers()) return;
  switch (Validate(id)) {
    case Validation::Stay:
      return;
    case Validation::Cancel:
      End(kIdCancel);
      return;
    case Validation::Ok:
      // All fields are written before End, so that they hold the new values when the modal run is
      // over and the caller goes on.
      for (const Transfer& transfer : transfers_) transfer.Take();
      End(id);
      return;
  }
}

// The state is set before done(), which hides the dialog and emits its signals, so a slot that
// asks Ended gets the right answer. Qt's own codes are 1 for accepted and 0 for rejected: button 1
// emits accepted(), but a cancel with 2 emits finished() without rejected().
void THelpDialog::End(int id) {
  ended_ = true;
  endedWith_ = id;
  done(id);
}

void THelpDialog::Register(int id, QWidget* control) {
  // Id 0 marks a control that nobody looks up, such as the text behind an edit in AddLabelledEdit.
  // For an id used twice, Control finds the later control, while ids_ still reports the focus of
  // both under that id.
  if (id <= 0) return;
  controls_[id] = control;
  ids_[control] = id;
}

QLayout* THelpDialog::Current() const {
  return containers_.back();
}

void THelpDialog::AddToCurrent(QWidget* widget) {
  Current()->addWidget(widget);
}

// Controls are created with the dialog as parent, but adding them to the group's layout makes them
// children of the group box. Disabling or hiding the group therefore affects them too.
QGroupBox* THelpDialog::BeginGroup(int id, const char* text) {
  auto* group = new QGroupBox(QString::fromUtf8(text), this);
  auto* layout = new QVBoxLayout(group);
  AddToCurrent(group);
  Register(id, group);
  containers_.push_back(layout);
  return group;
}

// Qt delivers the mnemonic to the group box as a shortcut event, which eventFilter catches and
// turns into focus for the target.
void THelpDialog::SetFrameTarget(QGroupBox* frame, QWidget* target) {
  frameTargets_[frame] = target;
  frame->installEventFilter(this);
}

// Removes whatever container was begun last, of whichever kind, so the Begin… and End… calls must
// be properly nested. A surplus call is ignored and the column stays.
void THelpDialog::EndGroup() {
  if (containers_.size() > 1) containers_.pop_back();
}

void THelpDialog::BeginRow() {
  auto* row = new QHBoxLayout;
  // The cast is unchecked and a QFormLayout is no QBoxLayout, so a row must not begin directly in
  // a form. The same holds for BeginForm and AddStretch.
  static_cast<QBoxLayout*>(Current())->addLayout(row);
  containers_.push_back(row);
}

void THelpDialog::EndRow() {
  if (containers_.size() > 1) containers_.pop_back();
}

void THelpDialog::BeginForm() {
  auto* form = new QFormLayout;
  static_cast<QBoxLayout*>(Current())->addLayout(form);
  containers_.push_back(form);
}

void THelpDialog::EndForm() {
  if (containers_.size() > 1) containers_.pop_back();
}

void THelpDialog::AddStretch() {
  static_cast<QBoxLayout*>(Current())->addStretch();
}

QLabel* THelpDialog::AddLabel(int id, const char* text) {
  auto* label = new QLabel(QString::fromUtf8(text), this);
  AddToCurrent(label);
  Register(id, label);
  return label;
}

QLineEdit* THelpDialog::AddEdit(int id, int maxLength) {
  auto* edit = new QLineEdit(this);
  if (maxLength > 0) edit->setMaxLength(maxLength);
  AddToCurrent(edit);
  Register(id, edit);
  edit->installEventFilter(this);
  // textEdited comes only from typing, not from setText, which is why TypeText has to report the
  // change itself.
  connect(edit, &QLineEdit::textEdited, this, [this, id] {
    if (quiet_ == 0) OnControl(id, ControlEvent::TextChanged);
  });
  return edit;
}

QLineEdit* THelpDialog::AddLabelledEdit(int labelId, const char* label, int editId, int maxLength,
                                        const char* after) {
  if (auto* form = qobject_cast<QFormLayout*>(Current())) {
    // The label goes into the form's first column, the edit and its trailing text beside it.
    auto* l = new QLabel(QString::fromUtf8(label), this);
    Register(labelId, l);
    auto* field = new QHBoxLayout;
    // The field's row becomes the current container just long enough for AddEdit and AddLabel to
    // put their controls into it; the form takes over the finished row afterwards.
    containers_.push_back(field);
    QLineEdit* edit = AddEdit(editId, maxLength);
    if (after) AddLabel(0, after);
    containers_.pop_back();
    form->addRow(l, field);
    l->setBuddy(edit);
    return edit;
  }
  BeginRow();
  QLabel* l = AddLabel(labelId, label);
  QLineEdit* edit = AddEdit(editId, maxLength);
  l->setBuddy(edit);
  if (after) AddLabel(0, after);
  EndRow();
  return edit;
}

QComboBox* THelpDialog::AddLabelledComboBox(int labelId, const char* label, int comboId,
                                            bool editable, int maxLength) {
  BeginRow();
  QLabel* l = AddLabel(labelId, label);
  QComboBox* combo = AddComboBox(comboId, editable, maxLength);
  l->setBuddy(combo);
  EndRow();
  return combo;
}

QListWidget* THelpDialog::AddLabelledListBox(int labelId, const char* label, int listId) {
  // The label stands above the list, as lists are tall.
  QLabel* l = AddLabel(labelId, label);
  QListWidget* list = AddListBox(listId);
  l->setBuddy(list);
  return list;
}

QAbstractButton* THelpDialog::AddCheckBox(int id, const char* text) {
  auto* box = new QCheckBox(QString::fromUtf8(text), this);
  AddToCurrent(box);
  Register(id, box);
  // clicked, unlike toggled, is not emitted by setChecked, so SetChecked stays silent without
  // needing quiet_.
  connect(box, &QCheckBox::clicked, this, [this, id] { OnControl(id, ControlEvent::Clicked); });
  return box;
}

// Qt makes radio buttons exclude each other when they have the same parent. Separate sets in one
// dialog therefore need a group each.
QAbstractButton* THelpDialog::AddRadioButton(int id, const char* text) {
  auto* radio = new QRadioButton(QString::fromUtf8(text), this);
  AddToCurrent(radio);
  Register(id, radio);
  connect(radio, &QRadioButton::clicked, this,
          [this, id] { OnControl(id, ControlEvent::Clicked); });
  return radio;
}

QComboBox* THelpDialog::AddComboBox(int id, bool editable, int maxLength) {
  auto* combo = new QComboBox(this);
  combo->setEditable(editable);
  combo->installEventFilter(this);
  if (editable) {
    // Without these two settings Enter would add the typed text to the list, and the completer
    // would extend it while the user types.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    if (maxLength > 0) combo->lineEdit()->setMaxLength(maxLength);
    // In an editable combo box the focus event can arrive at the inner edit field, so both are
    // watched; eventFilter maps the field back to the combo box's id.
    combo->lineEdit()->installEventFilter(this);
    connect(combo->lineEdit(), &QLineEdit::textEdited, this, [this, id] {
      if (quiet_ == 0) OnControl(id, ControlEvent::TextChanged);
    });
  }
  AddToCurrent(combo);
  Register(id, combo);
  // activated is emitted only for the user's choice, also when the same entry is chosen again.
  connect(combo, &QComboBox::activated, this, [this, id] {
    if (quiet_ == 0) OnControl(id, ControlEvent::SelectionChanged);
  });
  return combo;
}

QListWidget* THelpDialog::AddListBox(int id) {
  auto* list = new QListWidget(this);
  AddToCurrent(list);
  Register(id, list);
  list->installEventFilter(this);
  // currentRowChanged is emitted for changes made by the program as well, so here quiet_ is what
  // keeps SetSelection, AddItem and ClearItems from reaching OnControl.
  connect(list, &QListWidget::currentRowChanged, this, [this, id] {
    if (quiet_ == 0) OnControl(id, ControlEvent::SelectionChanged);
  });
  return list;
}

QPushButton* THelpDialog::AddButton(int id, const char* text) {
  auto* button = new QPushButton(QString::fromUtf8(text), this);
  // A push button that has the focus takes Enter itself, as in every dialog
  // of the desktop; elsewhere Enter presses the dialog's default button.
  button->setAutoDefault(true);
  if (buttonFaces) {
    const QIcon face = buttonFaces(id);
    if (!face.isNull()) {
      button->setIcon(face);
      button->setIconSize(QSize(20, 20));
    }
  }
  AddToCurrent(button);
  Register(id, button);
  connect(button, &QPushButton::clicked, this, [this, id] { OnButton(id); });
  return button;
}

// The row goes to the end of the dialog's column even if a group is still open, so it should be
// added after everything that is to stand above it.
void THelpDialog::AddButtonRow(std::initializer_list<std::pair<int, const char*>> buttons) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  column_->addLayout(row);
  containers_.push_back(row);
  bool first = true;
  for (const auto& [id, text] : buttons) {
    QPushButton* button = AddButton(id, text);
    if (first) {
      button->setDefault(true);
      first = false;
    }
  }
  containers_.pop_back();
}

void THelpDialog::AddButtons(ButtonRow row, const char* okText) {
  switch (row) {
    case ButtonRow::Ok:
      AddButtonRow({{kIdOk, okText}});
      break;
    case ButtonRow::OkCancel:
      AddButtonRow({{kIdOk, okText}, {kIdCancel, "&Abbruch"}});
      break;
    case ButtonRow::OkCancelHelp:
      // With a help context of 0 the button is left out, and F1 then takes the other branch in
      // keyPressEvent.
      if (helpContext_ != 0) {
        AddButtonRow({{kIdOk, okText}, {kIdCancel, "&Abbruch"}, {kIdHelp, "&Hilfe"}});
      } else {
        AddButtonRow({{kIdOk, okText}, {kIdCancel, "&Abbruch"}});
      }
      break;
    case ButtonRow::PrintOkCancelHelp:
      AddButtonRow(
          {{kIdPrint, "&Druck"}, {kIdOk, okText}, {kIdCancel, "&Abbruch"}, {kIdHelp, "&Hilfe"}});
      break;
  }
}

QWidget* THelpDialog::Control(int id) const {
  auto it = controls_.find(id);
  return it == controls_.end() ? nullptr : it->second;
}

void THelpDialog::SetText(int id, const std::string& text) {
  QWidget* w = Control(id);
  const QString q = ToQString(text);
  // A counter rather than a flag, so that a nested call cannot end the silence of the outer one.
  ++quiet_;
  if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    edit->setText(q);
  } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
    if (combo->isEditable()) {
      combo->setEditText(q);
    } else {
      // Text that is not in the list gives index -1 and so clears the selection.
      combo->setCurrentIndex(combo->findText(q));
    }
  } else if (auto* label = qobject_cast<QLabel*>(w)) {
    label->setText(q);
  } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    button->setText(q);
  } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
    group->setTitle(q);
  }
  --quiet_;
}

// The text of a label, button or group comes back with its mnemonic sign, "&Hilfe" for instance. A
// list gives its current entry, or an empty string when it has none.
std::string THelpDialog::Text(int id) const {
  QWidget* w = Control(id);
  if (auto* edit = qobject_cast<QLineEdit*>(w)) return FromQString(edit->text());
  if (auto* combo = qobject_cast<QComboBox*>(w)) return FromQString(combo->currentText());
  if (auto* label = qobject_cast<QLabel*>(w)) return FromQString(label->text());
  if (auto* button = qobject_cast<QAbstractButton*>(w)) return FromQString(button->text());
  if (auto* list = qobject_cast<QListWidget*>(w)) {
    return list->currentItem() ? FromQString(list->currentItem()->text()) : std::string();
  }
  if (auto* group = qobject_cast<QGroupBox*>(w)) return FromQString(group->title());
  return {};
}

void THelpDialog::SetChecked(int id, bool checked) {
  if (auto* button = ControlAs<QAbstractButton>(id)) {
    // TransferRadio depends on this: a field outside its positions unchecks each button in turn,
    // and the checked one would otherwise stay checked.
    if (!checked && button->autoExclusive() && button->isChecked()) {
      // An exclusive radio button cannot be unchecked on its own.
      button->setAutoExclusive(false);
      button->setChecked(false);
      button->setAutoExclusive(true);
    } else {
      button->setChecked(checked);
    }
  }
}

bool THelpDialog::IsChecked(int id) const {
  auto* button = ControlAs<QAbstractButton>(id);
  return button && button->isChecked();
}

void THelpDialog::EnableControl(int id, bool enabled) {
  if (QWidget* w = Control(id)) w->setEnabled(enabled);
}

void THelpDialog::ShowControl(int id, bool shown, int focusTo) {
  QWidget* w = Control(id);
  // isHidden tells only whether the control itself was hidden; isVisible would be false for every
  // control until the dialog is on the screen.
  if (!w || w->isHidden() == !shown) return;
  // Asked before hiding, because Qt moves the focus away from a control as it disappears.
  const bool hadFocus = !shown && w->hasFocus();
  w->setHidden(!shown);
  if (!hadFocus) return;
  if (QWidget* next = Control(focusTo); next && !next->isHidden() && next->isEnabled()) {
    next->setFocus(Qt::OtherFocusReason);
  }
}

bool THelpDialog::IsControlEnabled(int id) const {
  QWidget* w = Control(id);
  return w && w->isEnabled();
}

void THelpDialog::ClearItems(int id) {
  ++quiet_;
  if (auto* combo = ControlAs<QComboBox>(id)) combo->clear();
  if (auto* list = ControlAs<QListWidget>(id)) list->clear();
  --quiet_;
}

void THelpDialog::AddItem(int id, const std::string& text) {
  ++quiet_;
  if (auto* combo = ControlAs<QComboBox>(id)) {
    // Read before the entry is added, as the first entry overwrites the edit field.
    const QString edit = combo->isEditable() ? combo->currentText() : QString();
    combo->addItem(ToQString(text));
    // Adding the first entry would put it into the edit field.
    if (combo->isEditable() && combo->count() == 1) combo->setEditText(edit);
    // Qt selects the first entry of a combo box by itself. Undoing that keeps Selection at -1
    // until an entry is really chosen.
    if (!combo->isEditable() && combo->count() == 1) combo->setCurrentIndex(-1);
  }
  if (auto* list = ControlAs<QListWidget>(id)) {
    list->addItem(ToQString(text));
    if (list->count() == 1) list->setCurrentRow(-1);
  }
  --quiet_;
}

int THelpDialog::ItemCount(int id) const {
  if (auto* combo = ControlAs<QComboBox>(id)) return combo->count();
  if (auto* list = ControlAs<QListWidget>(id)) return list->count();
  return 0;
}

std::string THelpDialog::ItemText(int id, int index) const {
  if (auto* combo = ControlAs<QComboBox>(id)) {
    return index >= 0 && index < combo->count() ? FromQString(combo->itemText(index))
                                                : std::string();
  }
  if (auto* list = ControlAs<QListWidget>(id)) {
    QListWidgetItem* item = list->item(index);
    return item ? FromQString(item->text()) : std::string();
  }
  return {};
}

void THelpDialog::SetItemText(int id, int index, const std::string& text) {
  ++quiet_;
  if (auto* combo = ControlAs<QComboBox>(id)) {
    if (index >= 0 && index < combo->count()) {
      // Changing the current entry would replace the edit field's text and caret.
      QLineEdit* edit = combo->isEditable() ? combo->lineEdit() : nullptr;
      const QString shown = edit ? edit->text() : QString();
      const int caret = edit ? edit->cursorPosition() : 0;
      combo->setItemText(index, ToQString(text));
      if (edit) {
        edit->setText(shown);
        // After setText, which moves the caret to the end of the text.
        edit->setCursorPosition(caret);
      }
    }
  }
  if (auto* list = ControlAs<QListWidget>(id)) {
    if (QListWidgetItem* item = list->item(index)) item->setText(ToQString(text));
  }
  --quiet_;
}

void THelpDialog::SetSelection(int id, int index) {
  ++quiet_;
  if (auto* combo = ControlAs<QComboBox>(id)) combo->setCurrentIndex(index);
  if (auto* list = ControlAs<QListWidget>(id)) list->setCurrentRow(index);
  --quiet_;
}

// The -1 stands both for no selection and for a control that is no list. With TransferSelection
// and an offset of 1, a field of 3 selects entry 2 and reads back as 3, while no selection reads
// back as 0.
int THelpDialog::Selection(int id) const {
  if (auto* combo = ControlAs<QComboBox>(id)) return combo->currentIndex();
  if (auto* list = ControlAs<QListWidget>(id)) return list->currentRow();
  return -1;
}

void THelpDialog::Click(int id) {
  if (auto* button = ControlAs<QAbstractButton>(id)) button->click();
}

// The click runs OnButton, and with it Accept and End, before it returns, so the result is known
// at once. A disabled button ignores the click. Only Execute clears ended_, so a dialog that has
// already ended goes on answering with its old id.
int THelpDialog::Press(int id) {
  Click(id);
  return ended_ ? endedWith_ : 0;
}

void THelpDialog::Select(int id, int index) {
  QWidget* w = Control(id);
  if (!w || !w->isEnabled()) return;
  // SetSelection is silent, so the report below is the only one. It is made even when the entry
  // was selected already.
  SetSelection(id, index);
  OnControl(id, ControlEvent::SelectionChanged);
}

void THelpDialog::TypeText(int id, const std::string& text) {
  QWidget* w = Control(id);
  if (!w || !w->isEnabled()) return;
  QLineEdit* edit = qobject_cast<QLineEdit*>(w);
  if (auto* combo = qobject_cast<QComboBox*>(w)) edit = combo->lineEdit();
  if (!edit) return;
  ++quiet_;
  edit->setText(ToQString(text));
  --quiet_;
  OnControl(id, ControlEvent::TextChanged);
}

void THelpDialog::Focus(int id) {
  QWidget* w = Control(id);
  if (!w || !w->isEnabled()) return;
  // Without a window of its own on the screen the control gets no focus
  // event, so the dialog hears of it directly.
  if (isActiveWindow()) {
    w->setFocus(Qt::OtherFocusReason);
  } else {
    OnControl(id, ControlEvent::FocusIn);
  }
}

void THelpDialog::OnButton(int id) {
  // Asked before the switch, so an override of IsAccepting can send further buttons, or even 2 and
  // 998, through the checks.
  if (IsAccepting(id)) {
    Accept(id);
    return;
  }
  switch (id) {
    case kIdCancel:
      End(kIdCancel);
      break;
    case kIdHelp:
      ShowHelpTopic(DialogHelpContext(name_, helpContext_));
      break;
    default:
      break;
  }
}

void THelpDialog::OnControl(int, ControlEvent) {}

// Going through OnButton lets a dialog that handles button 2 itself hear of Esc and the close
// button too. Where the button is missing or grayed, the dialog still ends as cancelled. End calls
// done(), not reject(), so this does not call itself.
void THelpDialog::reject() {
  if (auto* cancel = ControlAs<QAbstractButton>(kIdCancel); cancel && cancel->isEnabled()) {
    OnButton(kIdCancel);
  } else {
    End(kIdCancel);
  }
}

void THelpDialog::keyPressEvent(QKeyEvent* event) {
  // The controls leave F1 to their dialog, so the key reaches this from
  // whichever control has the focus; it does what a click on "&Hilfe" does.
  // A dialog without that button shows its topic all the same; one whose
  // button is grayed has no help to give at the moment.
  if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
    event->accept();
    if (auto* help = ControlAs<QAbstractButton>(kIdHelp)) {
      if (help->isEnabled()) Click(kIdHelp);
    } else {
      ShowHelpTopic(DialogHelpContext(name_, helpContext_));
    }
    return;
  }
  // The base class handles Enter for the default button and Esc, which leads to reject.
  QDialog::keyPressEvent(event);
}

bool THelpDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Shortcut) {
    auto target = frameTargets_.find(watched);
    if (target != frameTargets_.end() && target->second->isEnabled()) {
      target->second->setFocus(Qt::ShortcutFocusReason);
      // Consuming the event keeps the group box from giving the focus to a control of its own
      // choice. With a disabled target the event goes on and the group box does just that.
      return true;
    }
  }
  if (event->type() == QEvent::FocusIn) {
    QObject* control = watched;
    // The edit field of a combo box reports for its combo box.
    if (!ids_.count(control) && watched->parent() && ids_.count(watched->parent())) {
      control = watched->parent();
    }
    auto it = ids_.find(control);
    // The focus is only reported, not consumed: the event passes on below, so the control still
    // receives it.
    if (it != ids_.end()) OnControl(it->second, ControlEvent::FocusIn);
  }
  return QDialog::eventFilter(watched, event);
}

THelpDialog* AsHelpDialog(ModalDialog& dialog) {
  return dynamic_cast<THelpDialog*>(&dialog);
}

}  // namespace platform
