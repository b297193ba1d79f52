// The exit dialog.
#include "shell/exit_dialog.h"

#include <QHBoxLayout>
#include <QLabel>

#include "core/common/settings.h"
#include "platform/host.h"
#include "shell/program_icon.h"

namespace zep {

// Settles whether a session ends and whether its desktop is saved. AskExitOptions answers from the
// settings alone or runs TExitDialog, whose check box starts from the stored choice. After OK the
// choice comes back through Save().
TExitDialog::TExitDialog(QWidget* parent, bool save)
    : THelpDialog(parent, "121", "ZEP beenden", 0), save_(save) {
  BeginRow();
  QLabel* icon = AddLabel(0, "");
  icon->setPixmap(ProgramPixmap(32));
  AddLabel(0, "Hiermit beenden Sie Ihre ZEP-Sitzung!");
  EndRow();
  AddCheckBox(kSaveBox, "&Zustand der Oberfläche speichern");
  AddButtons(platform::ButtonRow::OkCancel);
  TransferCheck(kSaveBox, save_);
}

ExitChoice AskExitOptions(QWidget* parent) {
  const int ask = ReadIniInt(Text::SectionSurface, Text::KeyAskSave, 1);
  // A missing entry reads as 1 and is thereby written out; a stored 5 becomes 1.
  WriteIniInt(Text::SectionSurface, Text::KeyAskSave, ask != 0 ? 1 : 0);
  const int save = ReadIniInt(Text::SectionSurface, Text::KeySave, 1);
  if (ask == 0) return save != 0 ? ExitChoice::Save : ExitChoice::DontSave;

  TExitDialog dialog(parent, save != 0);
  // Leaving here keeps the stored save choice and sends the help viewer no Quit.
  if (dialog.Execute() != platform::kIdOk) return ExitChoice::Cancel;
  const bool checked = dialog.Save();
  WriteIniInt(Text::SectionSurface, Text::KeySave, checked ? 1 : 0);
  platform::HelpRequest quit;
  quit.command = platform::HelpCommand::Quit;
  platform::CurrentHost().ShowHelp(quit);
  return checked ? ExitChoice::Save : ExitChoice::DontSave;
}

}  // namespace zep
