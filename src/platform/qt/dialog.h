// Dialogs built in code with their controls registered by id, and the help-aware dialog base.
#pragma once

#include <QDialog>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/host.h"

class QAbstractButton;
class QBoxLayout;
class QComboBox;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace platform {

// Standard button ids.
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
constexpr int kIdHelp = 998;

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
// A dialog is filled completely before it runs (Execute, which goes through
// Host::RunModal). A push button's click calls OnButton; the default ends the
// dialog with 1 when CanClose agrees, with 2 at once, and shows the help topic
// for 998. A dialog that stays open after a button (a failed check) simply
// does not call End, and a test may go on working its controls.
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
  void BeginRow();
  void EndRow();
  QLabel* AddLabel(int id, const char* text);
  QLineEdit* AddEdit(int id, int maxLength);
  // A label and an edit in one row; the label's mnemonic moves to the edit.
  QLineEdit* AddLabelledEdit(int labelId, const char* label, int editId, int maxLength,
                             const char* after = nullptr);
  QAbstractButton* AddCheckBox(int id, const char* text);
  QAbstractButton* AddRadioButton(int id, const char* text);
  QComboBox* AddComboBox(int id, bool editable, int maxLength = 0);
  QListWidget* AddListBox(int id);
  QPushButton* AddButton(int id, const char* text);
  // The row of buttons at the foot of the dialog; the first is the default button.
  void AddButtonRow(std::initializer_list<std::pair<int, const char*>> buttons);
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
  // A push button was clicked. The default handles 1, 2 and 998.
  virtual void OnButton(int id);
  // Something happened to a control other than a push button.
  virtual void OnControl(int id, ControlEvent event);
  // Asked before the dialog ends with 1; false keeps it open.
  virtual bool CanClose() { return true; }

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Register(int id, QWidget* control);
  QLayout* Current() const;
  void AddToCurrent(QWidget* widget);

  std::string name_;
  int32_t helpContext_;
  std::map<int, QWidget*> controls_;
  std::map<QObject*, int> ids_;
  std::vector<QLayout*> containers_;
  QBoxLayout* column_;
  bool ended_ = false;
  int endedWith_ = 0;
  int quiet_ = 0;
};

// The dialog of a test script's RunModal, or nullptr when it is not one of ours.
THelpDialog* AsHelpDialog(ModalDialog& dialog);

}  // namespace platform
