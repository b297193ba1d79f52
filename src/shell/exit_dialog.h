// The end of a session: the exit dialog and the choice whether the desktop is saved.
#pragma once

#include "widgets/dialog.h"

namespace zep {

enum class ExitChoice { Cancel, Save, DontSave };

// Dialog 121 "ZEP beenden": the check box 101 "&Zustand der Oberfläche speichern".
class TExitDialog : public platform::THelpDialog {
 public:
  static constexpr int kSaveBox = 101;
  TExitDialog(QWidget* parent, bool save);

  // Whether the desktop is to be saved, as OK took it from the check box.
  bool Save() const { return save_; }

 private:
  bool save_;
};

// Reads "Fragen ob speichern" (writing it back as 1 or 0) and "Speichern";
// without the question answers from "Speichern", otherwise shows dialog 121,
// whose OK writes "Speichern" from the check box and closes the help viewer.
ExitChoice AskExitOptions(QWidget* parent);

}  // namespace zep
