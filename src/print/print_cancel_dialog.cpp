// The modeless dialog "Drucke..." that a running print job shows, with its button "&Abbruch".
#include "print/print_cancel_dialog.h"

#include "print/print_device.h"

namespace zep::print {

TPrintCancelDialog::TPrintCancelDialog(QWidget* parent, const std::string& title)
    : THelpDialog(parent, "PrintDlgBox", "Drucke...", 0) {
  setModal(false);
  AddLabel(101, "Cancel Printing");
  SetText(101, title);
  AddButtonRow({{platform::kIdCancel, "&Abbruch"}});
}

void TPrintCancelDialog::OnButton(int id) {
  if (id == platform::kIdCancel) UserAbort = true;
}

}  // namespace zep::print
