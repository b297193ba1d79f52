// The summary of an import and its warnings, in a dialog that stays within the screen however
// many warnings there are.
#pragma once

#include <string>
#include <vector>

#include "widgets/dialog.h"

namespace zep {

// The summary line above the list of the warnings and OK. The list scrolls when the warnings
// are more than the screen holds; the dialog is never taller or wider than the screen's free
// area, so that OK can always be reached. Texts are Windows-1252.
class TImportSummaryDialog : public platform::THelpDialog {
 public:
  static constexpr int kSummary = 101;
  static constexpr int kWarnings = 102;

  TImportSummaryDialog(QWidget* parent, const std::string& caption, const std::string& summary,
                       const std::vector<std::string>& warnings);

 private:
  // Gives the list the room its lines need, within the screen's free area.
  void FitToScreen();
};

// Tells the user what an import did: without warnings the summary alone in a message box with
// the information icon, with warnings the summary dialog.
void ShowImportSummary(QWidget* parent, const std::string& caption, const std::string& summary,
                       const std::vector<std::string>& warnings);

}  // namespace zep
