// The about box.
#pragma once

#include "widgets/dialog.h"

namespace zep {

// Dialog 122 "Über ZEP": the program icon, name and version, and the button "o&k".
class TAboutDialog : public platform::THelpDialog {
 public:
  explicit TAboutDialog(QWidget* parent);
};

void ShowAboutBox(QWidget* parent);

}  // namespace zep
