// The planner's entry in the desktop's application menu: a freedesktop desktop entry
// "zepw.desktop" with the name "Ferienwerk" and its icon in the user's icon theme folder.
#pragma once

#include <QString>

namespace setup {

// The user's data folder for menu entries and icons: $XDG_DATA_HOME when it holds an
// absolute path, otherwise ~/.local/share, as the freedesktop base directory rules say.
QString UserDataHome();

// The text of the desktop entry that starts programDir's planner.
QString DesktopEntryText(const QString& programDir);

struct MenuEntryResult {
  bool ok = true;
  QString folder;  // the folder that could not be written, when not ok
  QString desktopFile;
};

// Writes the desktop entry to dataHome/applications and the icon (from programDir) to
// dataHome/icons/hicolor/scalable/apps, each atomically, making the folders as needed.
MenuEntryResult InstallMenuEntry(const QString& programDir, const QString& dataHome);

}  // namespace setup
