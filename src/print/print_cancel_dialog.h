// The modeless dialog "Drucke..." that a running print job shows, with its button "&Abbruch".
#pragma once

#include <string>

#include "widgets/dialog.h"

namespace zep::print {

class TPrintCancelDialog : public platform::THelpDialog {
 public:
  // title is the job's title (Windows-1252), shown in the text 101.
  TPrintCancelDialog(QWidget* parent, const std::string& title);

 protected:
  // The button sets UserAbort; the job ends at its next check.
  void OnButton(int id) override;
};

}  // namespace zep::print
