// zep paths: which program directory and which settings, desktop, calendar and kinds files the
// planner and the tool use for the user who runs it.
#include <cstdio>
#include <string>

#include "core/calendar/calendar.h"
#include "core/common/settings.h"
#include "core/departments/user_file.h"
#include "core/departments/user_kinds.h"
#include "platform/files.h"
#include "platform/user_files.h"
#include "tool/tool.h"

namespace tool {
namespace {

// The label padded to one column; its width counts characters, not the bytes of UTF-8.
std::string Label(const std::string& label) {
  size_t width = 0;
  for (const char c : label) width += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return label + std::string(width < 21 ? 21 - width : 1, ' ');
}

void PrintLine(const std::string& label, const std::string& path) {
  const bool missing = !platform::FileExists(path) && !platform::DirectoryExists(path);
  std::printf("%s%s%s\n", Label(label).c_str(), path.c_str(), missing ? " (fehlt)" : "");
}

// A file that is missing is shown where it will be made: outside a writable program directory
// in the user's own folder.
std::string Place(platform::UserFileKind kind, const std::string& name, const std::string& found) {
  if (platform::FileExists(found) || platform::ProgramDirectoryIsWritable()) return found;
  return (kind == platform::UserFileKind::Settings ? platform::UserConfigDirectory()
                                                   : platform::UserDataDirectory()) +
         name;
}

int Paths(const Arguments&) {
  using platform::UserFileKind;
  const bool writable = platform::ProgramDirectoryIsWritable();
  PrintLine("Programmverzeichnis:", platform::ProgramDirectory());
  std::printf(
      "%s%s\n", Label("Benutzerdateien:").c_str(),
      writable ? "im Programmverzeichnis"
               : ("in " + platform::UserConfigDirectory() + " und " + platform::UserDataDirectory())
                     .c_str());
  PrintLine("Einstellungen:", Place(UserFileKind::Settings, "ZEPW.INI", zep::SettingsFileName()));
  PrintLine("Oberfläche:", Place(UserFileKind::Settings, "ZEPW.DSK",
                                 platform::UserFileForReading(UserFileKind::Settings, "ZEPW.DSK")));
  std::string calendar = zep::FindCalendarFile("Z_KAL.KDF");
  if (calendar.empty()) calendar = platform::UserFileForReading(UserFileKind::Data, "Z_KAL.KDF");
  PrintLine("Kalender:", Place(UserFileKind::Data, "Z_KAL.KDF", calendar));
  PrintLine("Abwesenheitsarten:",
            Place(UserFileKind::Data, "userdata.zep", zep::UserKindFileName()));
  PrintLine("Benutzerdatei:", zep::UserFileName());
  return kExitOk;
}

const Registrar kPaths(
    Command("paths", "welche Dateien des Programmverzeichnisses und des Benutzers gelten")
        .Note("Kann der Benutzer das Programmverzeichnis nicht beschreiben, stehen Einstellungen")
        .Note("und Oberfläche in $XDG_CONFIG_HOME/zep, Kalender und Abwesenheitsarten, die er")
        .Note("ändert, in $XDG_DATA_HOME/zep; dort wird zuerst gesucht.")
        .Example("zep paths")
        .Run(Paths));

}  // namespace
}  // namespace tool
