// zep paths: which program directory and which settings, desktop, calendar and kinds files the
// planner and the tool use for the user who runs it, and whether a shared folder is mounted so
// that every machine sees the others' changes at once.
#include <cstdio>
#include <optional>
#include <set>
#include <string>

#include "core/calendar/calendar.h"
#include "core/common/settings.h"
#include "core/departments/user_file.h"
#include "core/departments/user_kinds.h"
#include "platform/files.h"
#include "platform/network_mount.h"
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

// What the user is told of a folder on a network mount that may keep file attributes: a
// machine could then read a file at the size it had before another machine changed it, or
// not yet see another machine's lock.
void WarnOfCaching(const std::string& folder, const platform::NetworkMount& mount) {
  const std::string where = folder + " liegt auf " + mount.FileSystem + " (" + mount.Source + ")";
  const std::string seen = mount.Seen.empty() ? std::string() : " (" + mount.Seen + ")";
  if (mount.FileSystem == "fuse.smbnetfs") {
    std::printf(
        "Hinweis: %s. Ob smbnetfs Dateiattribute zwischenspeichert, zeigt das System nicht; für "
        "einen gemeinsamen Ordner einhängen mit: smbnetfs MOUNT -o "
        "attr_timeout=0,entry_timeout=0,negative_timeout=0\n",
        where.c_str());
  } else if (mount.FileSystem == "fuse.sshfs") {
    std::printf(
        "Hinweis: %s. Ob sshfs Dateiattribute zwischenspeichert, zeigt das System nicht; für "
        "einen gemeinsamen Ordner einhängen mit: sshfs -o "
        "dir_cache=no,attr_timeout=0,entry_timeout=0,negative_timeout=0\n",
        where.c_str());
  } else if (mount.FileSystem == "nfs" || mount.FileSystem == "nfs4") {
    std::printf(
        "Warnung: %s, eingehängt mit Zwischenspeicher für Dateiattribute%s: ein Rechner sieht "
        "Änderungen und Sperren eines anderen erst nach einer Weile. Einhängen mit -o noac.\n",
        where.c_str(), seen.c_str());
  } else {
    std::printf(
        "Warnung: %s, eingehängt mit Zwischenspeicher für Dateiattribute%s: ein Rechner sieht "
        "Änderungen und Sperren eines anderen erst nach einer Weile. Einhängen mit -o cache=none "
        "oder -o actimeo=0.\n",
        where.c_str(), seen.c_str());
  }
}

int Paths(const Arguments& args) {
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
  // The folder asked about (the current one unless named), then the program directory: each
  // network mount is named once.
  const std::string folder =
      args.Has("ORDNER") ? platform::ExpandPath(args.Text("ORDNER")) : platform::ExpandPath(".");
  if (args.Has("ORDNER")) PrintLine("Ordner:", folder);
  std::set<std::string> named;
  for (const std::string& place : {folder, platform::ProgramDirectory()}) {
    const std::optional<platform::NetworkMount> mount = platform::NetworkMountOf(place);
    if (!mount || mount->Attributes == platform::AttributeCache::Off) continue;
    if (!named.insert(mount->MountPoint).second) continue;
    WarnOfCaching(place, *mount);
  }
  return kExitOk;
}

const Registrar kPaths(
    Command("paths", "welche Dateien des Programmverzeichnisses und des Benutzers gelten")
        .OptionalArg("ORDNER")
        .Note("Kann der Benutzer das Programmverzeichnis nicht beschreiben, stehen Einstellungen")
        .Note("und Oberfläche in $XDG_CONFIG_HOME/zep, Kalender und Abwesenheitsarten, die er")
        .Note("ändert, in $XDG_DATA_HOME/zep; dort wird zuerst gesucht.")
        .Note("Liegen ORDNER (sonst der aktuelle Ordner) oder das Programmverzeichnis auf einem")
        .Note("Netzlaufwerk, das Dateiattribute zwischenspeichert (SMB, NFS) oder bei dem das")
        .Note("nicht zu erkennen ist (smbnetfs, sshfs), nennt eine Warnung die Optionen, mit")
        .Note("denen jeder Rechner die Änderungen der anderen sofort sieht.")
        .Example("zep paths")
        .Example("zep paths /mnt/planung")
        .Run(Paths));

}  // namespace
}  // namespace tool
