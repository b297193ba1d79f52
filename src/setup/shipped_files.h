// What the installer knows about the files of a program directory: which of them an update
// may replace, where an archive entry may go, and how the planner finds a file whose name
// differs only in case.
#pragma once

#include <QString>
#include <optional>

namespace setup {

// The file whose presence with a size above zero shows that the last archive was unpacked
// whole; it is the last entry of the last archive.
inline constexpr char kMarkerFile[] = "ZEPW.VER";
// The default calendar that the planner reads, its former version, and the manual.
inline constexpr char kDefaultCalendar[] = "Z_KAL.KDF";
inline constexpr char kDefaultCalendarBackup[] = "Z_KAL.~DF";
inline constexpr char kManual[] = "HANDBUCH.HTML";
inline constexpr char kIcon[] = "zepw.svg";

// True for the files that only the distribution makes and nobody edits: the programs, the
// help file, the manual, the icon, the marker and the shipped calendars. An archive replaces
// them over an existing program directory; every other file that exists is kept as it is.
bool IsReplacedOnUpdate(const QString& name);

// The relative path an archive entry may be written to, with "./" parts and empty parts
// taken out, or nothing for an entry that would leave the program directory (an absolute
// path or a ".." part) or names nothing.
std::optional<QString> SafeEntryPath(const QString& entryName);

// The path below dir of an existing file or folder whose relative path matches relativePath
// part by part without regard to case, or nothing when there is none. The planner opens its
// files the same way, so "passwort.zep" is the user file "PASSWORT.ZEP".
std::optional<QString> FindWithoutCase(const QString& dir, const QString& relativePath);

}  // namespace setup
