// The about box.
#include "shell/about_dialog.h"

#include <QLabel>

#include "shell/program_icon.h"

namespace zep {

// Lays out the box row by row, icon beside centred text with one button below; ShowAboutBox keeps
// the dialog on the stack, so it ends with the call.
TAboutDialog::TAboutDialog(QWidget* parent) : THelpDialog(parent, "122", "Über ZEP", 0) {
  BeginRow();
  QLabel* icon = AddLabel(0, "");
  icon->setPixmap(ProgramPixmap(48));
  QLabel* text = AddLabel(101, "ZEP\nUrlaubsplaner für Abteilungen\nVersion 1.0");
  text->setAlignment(Qt::AlignCenter);
  EndRow();
  AddButtons(platform::ButtonRow::Ok, "o&k");
}

void ShowAboutBox(QWidget* parent) {
  TAboutDialog dialog(parent);
  dialog.Execute();
}

}  // namespace zep
