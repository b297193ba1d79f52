// The installer's dialogs: the program directory, the choice of the default calendar
// ("Voreinstellung") and the closing dialog. Each control carries its id as its object name,
// so tests and the scripted host find it with Control<T>(dialog, id).
#pragma once

#include <QDialog>
#include <QString>

#include "setup/calendar_choice.h"

class QLineEdit;
class QLabel;
class QListWidget;
class QRadioButton;

namespace setup {

// The control with the given id inside a dialog, or nullptr.
template <typename T>
T* Control(QWidget& dialog, int id) {
  return dialog.findChild<T*>(QString::number(id));
}

// The push button with the given id ends the dialog with that id: 1 accepts, 2 rejects.
int ButtonResult(const QDialog& dialog);

class DirectoryDialog : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kEdit = 101;
  DirectoryDialog(const QString& proposal, QWidget* parent = nullptr);
  QString Entry() const;

 private:
  QLineEdit* edit_;
};

class PresetDialog : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kGermany = 101, kAustria = 102, kSwitzerland = 103, kGroup = 104,
                       kQuestion = 105, kStateList = 106, kStateLabel = 107, kStateNote = 108;
  explicit PresetDialog(QWidget* parent = nullptr);
  CalendarChoice Choice() const;
  // Fills the state list with the chosen country's states; the first row means the country.
  void FillStates();

 private:
  Country CheckedCountry() const;
  QRadioButton* countries_[3];
  QListWidget* states_;
  QLabel* stateNote_;
};

class ClosingDialog : public QDialog {
  Q_OBJECT
 public:
  // manual: the installed manual; opened: whether the desktop has opened it.
  ClosingDialog(const QString& manual, bool opened, QWidget* parent = nullptr);
};

}  // namespace setup
