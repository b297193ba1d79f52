// Dialogs built in code with their controls registered by id, and the help-aware dialog base.
#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/host.h"

class QAbstractButton;
class QBoxLayout;
class QComboBox;
class QGroupBox;
class QIcon;
class QLabel;
class QLayout;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace platform {

// Standard button ids.
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
constexpr int kIdPrint = 108;  // "&Druck" of the print dialogs
constexpr int kIdHelp = 998;

// The standard rows of buttons at the foot of a dialog. The first button of
// a row is its default button.
enum class ButtonRow {
  Ok,                 // OK alone
  OkCancel,           // OK, "&Abbruch"
  OkCancelHelp,       // OK, "&Abbruch", and "&Hilfe" when the dialog has a help context
  PrintOkCancelHelp,  // "&Druck", OK, "&Abbruch", "&Hilfe"
};

// What the check of a dialog's entries decides when an accepting button
// (OK or "&Druck") is pressed.
enum class Validation {
  Stay,    // the dialog stays open with the values as typed; the check has told the user why
  Ok,      // the transfer list is read back and the dialog ends with the button
  Cancel,  // the dialog ends as cancelled, and nothing is read back
};

// A decimal number as the dialogs accept it: leading blanks are skipped, a
// sign is allowed when signedAllowed, then at least one digit and nothing
// else. Empty when the text is no such number or lies beyond the 32-bit range.
std::optional<long> ParseDialogNumber(const std::string& text, bool signedAllowed);

// What happened to a control, as the dialog's OnControl hears it. The user's
// actions and a test's calls of Click, Select, TypeText and Focus arrive here
// in the same way.
enum class ControlEvent { Clicked, SelectionChanged, TextChanged, FocusIn };

// The base of every dialog of the planner: a dialog built in code whose
// controls carry the ids of the dialog's description, with a help context
// that the button 998 "&Hilfe" shows.
//
// Labels and captions are given as UTF-8 source literals; control contents
// are read and written as Windows-1252 text, as the model holds them.
//
// A dialog declares its controls and its transfer list in its constructor:
// each transfer binds a control to a field of the caller's. When the dialog
// runs (Execute, which goes through Host::RunModal) the transfer list fills
// the controls and Opened runs. An accepting button (1 and 108) first checks
// the bound numbers against their ranges in the order they were bound, then
// asks Validate; only when both agree are the fields written back and the
// dialog ends with the button. Cancel (2, Esc, the close button) ends the
// dialog without touching a field, and 998 shows the help topic. A dialog
// that stays open after a button (a failed check) returns control to the
// user, or to a test, which may go on working its controls.
class THelpDialog : public QDialog, public ModalDialog {
 public:
  // name is the dialog's resource number as text ("130"); caption UTF-8.
  THelpDialog(QWidget* parent, std::string name, const char* caption, int32_t helpContext);
  ~THelpDialog() override;

  std::string DialogName() const override { return name_; }
  int32_t HelpContext() const { return helpContext_; }

  // Runs the dialog through the current host; returns the id of the button that ended it.
  int Execute();
  // True once the dialog has ended, with the id it ended with.
  bool Ended() const { return ended_; }
  int EndedWith() const { return endedWith_; }
  // Ends the dialog with id.
  void End(int id);

  // Building. Every Add… puts its control into the current container: the
  // dialog's column, or the group or row begun last.
  QGroupBox* BeginGroup(int id, const char* text);
  void EndGroup();
  // The mnemonic of a frame's text gives the focus to target, as a label's
  // does to its buddy; without it the frame gives the focus to whichever of
  // its controls had it last.
  void SetFrameTarget(QGroupBox* frame, QWidget* target);
  void BeginRow();
  void EndRow();
  // A form: the labelled edits added until EndForm stand in two columns, the
  // labels in one and their edits lined up beside them.
  void BeginForm();
  void EndForm();
  QLabel* AddLabel(int id, const char* text);
  QLineEdit* AddEdit(int id, int maxLength);
  // A label and an edit in one row (in a form, one row of the form); the
  // label's mnemonic moves to the edit.
  QLineEdit* AddLabelledEdit(int labelId, const char* label, int editId, int maxLength,
                             const char* after = nullptr);
  QAbstractButton* AddCheckBox(int id, const char* text);
  QAbstractButton* AddRadioButton(int id, const char* text);
  QComboBox* AddComboBox(int id, bool editable, int maxLength = 0);
  QListWidget* AddListBox(int id);
  // A push button; one whose id has a picture face (SetButtonFaces) shows it.
  QPushButton* AddButton(int id, const char* text);
  // A label and a combo box or list box in one row; the label's mnemonic
  // moves to the control.
  QComboBox* AddLabelledComboBox(int labelId, const char* label, int comboId, bool editable,
                                 int maxLength = 0);
  QListWidget* AddLabelledListBox(int labelId, const char* label, int listId);
  // The row of buttons at the foot of the dialog; the first is the default button.
  void AddButtonRow(std::initializer_list<std::pair<int, const char*>> buttons);
  // One of the standard rows; okText is the text of button 1 ("O&k" or "&Ok").
  void AddButtons(ButtonRow row, const char* okText = "O&k");

  // The transfer list. Each call binds a control, created before, to a field
  // that must outlive the dialog's run.
  // The text of an edit or of a combo box's edit field (Windows-1252).
  void TransferText(int id, std::string& field);
  // A decimal number in an edit. When an accepting button is pressed and the
  // text is no number from min to max, the message "label: ungültige Angabe
  // (min bis max)!" appears with the exclamation icon and caption (none when
  // empty), the edit gets the focus and the dialog stays open. A sign is
  // accepted only when min is negative.
  template <class T>
  void TransferNumber(int id, T& field, long min, long max, const std::string& label,
                      const std::string& caption = {}) {
    AddNumberTransfer(
        id, [&field] { return static_cast<long>(field); },
        [&field](long value) { field = static_cast<T>(value); }, min, max, label, caption);
  }
  // A check box shown checked when the field is not zero; read back as 1 or 0.
  template <class T>
  void TransferCheck(int id, T& field) {
    AddTransfer([this, id, &field] { SetChecked(id, field != T{}); },
                [this, id, &field] { field = IsChecked(id) ? T{1} : T{}; });
  }
  // A check box for the bits of mask in a set of flags.
  template <class T, class M>
  void TransferFlag(int id, T& field, M mask) {
    AddTransfer([this, id, &field, mask] { SetChecked(id, (field & mask) != 0); },
                [this, id, &field, mask] {
                  field = static_cast<T>(IsChecked(id) ? (field | mask) : (field & ~mask));
                });
  }
  // A group of radio buttons: the field holds the position of the checked
  // button in ids; a field outside checks none, and with none checked the
  // field stays as it was.
  template <class T>
  void TransferRadio(const std::vector<int>& ids, T& field) {
    AddTransfer(
        [this, ids, &field] {
          for (size_t i = 0; i < ids.size(); ++i) {
            SetChecked(ids[i], static_cast<long>(i) == static_cast<long>(field));
          }
        },
        [this, ids, &field] {
          for (size_t i = 0; i < ids.size(); ++i) {
            if (IsChecked(ids[i])) field = static_cast<T>(i);
          }
        });
  }
  // The selected entry of a list or combo box, counted from offset (so a
  // month 1..12 binds with offset 1); -1 + offset stands for no selection.
  template <class T>
  void TransferSelection(int id, T& field, int offset = 0) {
    AddTransfer([this, id, &field, offset] { SetSelection(id, static_cast<int>(field) - offset); },
                [this, id, &field, offset] { field = static_cast<T>(Selection(id) + offset); });
  }
  // Any other pair of steps: show fills the controls, take reads them back.
  void AddTransfer(std::function<void()> show, std::function<void()> take);

  // Fills the controls from the transfer list and calls Opened; Execute does
  // it, once, unless it has been done already.
  void TransferIn();
  // The number in an edit as its transfer would take it, for checks that
  // need it before the transfer list is read back; empty when it is none.
  std::optional<long> NumberIn(int id) const;
  // Adds space or a stretch to the current container.
  void AddStretch();

  // Controls by id.
  QWidget* Control(int id) const;
  template <class T>
  T* ControlAs(int id) const {
    return dynamic_cast<T*>(Control(id));
  }
  bool HasControl(int id) const { return Control(id) != nullptr; }

  // Contents (Windows-1252).
  void SetText(int id, const std::string& text);
  std::string Text(int id) const;
  void SetChecked(int id, bool checked);
  bool IsChecked(int id) const;
  void EnableControl(int id, bool enabled);
  // Shows or hides a control. A control hidden while it has the focus hands
  // the focus to control focusTo, so that Enter does not fall through to the
  // default button.
  void ShowControl(int id, bool shown, int focusTo);
  bool IsControlEnabled(int id) const;
  // Lists and combo boxes.
  void ClearItems(int id);
  void AddItem(int id, const std::string& text);
  int ItemCount(int id) const;
  std::string ItemText(int id, int index) const;
  void SetItemText(int id, int index, const std::string& text);
  // Selects an entry without telling OnControl (-1 for none).
  void SetSelection(int id, int index);
  int Selection(int id) const;

  // What the user does, for tests and for the dialog's own use: each goes
  // through the handler that the user's action reaches.
  // Clicks a button, check box or radio button.
  void Click(int id);
  // Clicks a push button and returns the id the dialog ended with, or 0 when it stays open.
  int Press(int id);
  // Selects an entry of a list or combo box as the user would.
  void Select(int id, int index);
  // Types text into an edit or into the edit field of a combo box.
  void TypeText(int id, const std::string& text);
  // Gives a control the focus.
  void Focus(int id);
  // Esc and the window's close button: the click of button 2 when there is one.
  void reject() override;

 protected:
  // A push button was clicked. The default handles the accepting buttons 1
  // and 108, the cancel button 2 and the help button 998; a dialog with
  // buttons of its own handles them and passes the others on.
  virtual void OnButton(int id);
  // Something happened to a control other than a push button.
  virtual void OnControl(int id, ControlEvent event);
  // Runs once when the dialog opens, after the transfer list has filled the
  // controls: the place to enable, hide or fill what depends on the values.
  virtual void Opened() {}
  // The dialog's own checks when the accepting button is pressed, after the
  // bound numbers passed theirs. Whatever it shows to the user, it answers
  // with what happens next.
  virtual Validation Validate(int button) {
    (void)button;
    return Validation::Ok;
  }
  // Whether a push button accepts the entries (runs the checks and the
  // transfer back): 1 and 108.
  virtual bool IsAccepting(int id) const { return id == kIdOk || id == kIdPrint; }
  // Runs the checks of an accepting button and ends the dialog when they pass.
  void Accept(int id);
  // False, with the message and the character marked in its edit, when an
  // edit holds a character that Windows-1252, the files' character set,
  // cannot hold; it would otherwise be stored as '?'.
  bool CheckCharacters();

  bool eventFilter(QObject* watched, QEvent* event) override;
  // F1 anywhere in a dialog with the button "&Hilfe" presses that button; in
  // a dialog without one it shows the dialog's topic (DialogHelpContext).
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Register(int id, QWidget* control);
  QLayout* Current() const;
  void AddToCurrent(QWidget* widget);

  struct Transfer {
    std::function<void()> Show;
    std::function<void()> Take;
  };
  struct NumberCheck {
    int Id;
    long Min, Max;
    std::string Label, Caption;
  };
  void AddNumberTransfer(int id, std::function<long()> get, std::function<void(long)> set, long min,
                         long max, std::string label, std::string caption);
  // The first bound number outside its range is reported; false then.
  bool CheckNumbers();

  std::string name_;
  int32_t helpContext_;
  std::vector<Transfer> transfers_;
  std::vector<NumberCheck> numberChecks_;
  bool transferredIn_ = false;
  std::map<int, QWidget*> controls_;
  std::map<QObject*, int> ids_;
  std::map<QObject*, QWidget*> frameTargets_;
  std::vector<QLayout*> containers_;
  QBoxLayout* column_;
  bool ended_ = false;
  int endedWith_ = 0;
  int quiet_ = 0;
};

// The picture faces of push buttons by their id, installed once at start-up:
// every push button that AddButton makes afterwards asks it for its face,
// and a null icon leaves the button plain. Nullptr removes it.
using ButtonFaces = QIcon (*)(int id);
void SetButtonFaces(ButtonFaces faces);

// The dialog of a test script's RunModal, or nullptr when it is not one of ours.
THelpDialog* AsHelpDialog(ModalDialog& dialog);

}  // namespace platform
