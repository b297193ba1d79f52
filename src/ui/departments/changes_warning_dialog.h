// Dialog 301 "ACHTUNG!": the warning before the employees of a department are changed.
#pragma once

#include "widgets/dialog.h"

namespace zep {

class TChangesWarningDialog : public platform::THelpDialog {
 public:
  static constexpr int kPicture = 901;
  explicit TChangesWarningDialog(QWidget* parent);
};

// Shows dialog 301; true when the user goes on with O&k.
bool ConfirmEmployeeChanges(QWidget* parent = nullptr);

}  // namespace zep
