// The help topics of the dialogs that carry no help context of their own, and F1 in Qt's
// standard dialogs.
#pragma once

#include <cstdint>
#include <string>

class QWidget;

namespace platform {

// Help contexts of topics that belong to no command and no numbered dialog.
constexpr int32_t kInputHelp = 0;          // "Eingaben": how an input dialog is used
constexpr int32_t kLoginHelp = 1007;       // "Anmeldung beim Start"
constexpr int32_t kFileDialogHelp = 1008;  // "Dateien auswählen"

// The standard dialogs that the host shows for the system.
enum class StandardDialog { Input, OpenFile, SaveFile, ScreenFont, PrintFont, Preview, PageSetup };

// The topic F1 shows in one of our dialogs: its own help context, or, for a
// dialog without one, the topic of the command that opened it (by the
// dialog's name), or the topic on input dialogs.
int32_t DialogHelpContext(const std::string& dialogName, int32_t ownContext);

// The topic F1 shows in a standard dialog with that caption (Windows-1252):
// the topic of the command that asks, or the topic on the kind of dialog.
int32_t StandardDialogHelpContext(StandardDialog kind, const std::string& caption);

// Makes F1 anywhere in the dialog show the topic of context. A dialog that
// belongs to a window blocks only that window, so that the help window it
// opens can be read and scrolled while the dialog stays open.
void AddHelpKey(QWidget* dialog, int32_t context);

}  // namespace platform
