// Where the files of one user live: in the program directory when the user may write it,
// otherwise in the user's own folders of the XDG base directories.
#pragma once

#include <string>

namespace platform {

// The kind of a per-user file decides its folder outside the program directory: the settings
// and the desktop state go to the configuration folder, the files the user edits in the
// planner (the default calendar, the user-defined kinds) to the data folder.
enum class UserFileKind { Settings, Data };

// $XDG_CONFIG_HOME/zep/ (by default ~/.config/zep/) and $XDG_DATA_HOME/zep/ (by default
// ~/.local/share/zep/), each ending in "/". A variable that is empty or holds a relative
// path counts as unset, as the base directory rules say. An engine context may name folders
// of its own instead (a server's worker, for the user it serves).
std::string UserConfigDirectory();
std::string UserDataDirectory();

// True when the user may write to the program directory: a personal installation, or a
// shared folder set up for it. Then every per-user file stays in the program directory.
// Root is judged by the write permissions alone, as every save of the system judges it.
bool ProgramDirectoryIsWritable();

// The file name (without a folder) of that kind for reading: in a writable program directory
// the program directory's file; otherwise the user's own file when there is one, else the
// program directory's (the shipped file, or the defaults an administrator put there). The
// name is matched without regard to case.
std::string UserFileForReading(UserFileKind kind, const std::string& name);

// The same file for writing. Outside a writable program directory this is the user's own
// file; its folder is made (readable by the user alone) and, when the user has no copy yet, the
// program directory's file is copied there first, so that a change of one entry keeps the
// others and the first save of an edited file starts from the shipped one.
std::string UserFileForWriting(UserFileKind kind, const std::string& name);

// Where a file that was read from path is saved: path itself, unless it lies in a program
// directory the user cannot write, in which case the user's own data file of that name.
std::string WritablePlaceOf(const std::string& path);

// The file of the single-start lock, one per user: ZEPW.LCK in $XDG_RUNTIME_DIR/zep/ when the
// runtime folder is the user's own, otherwise in the user's configuration folder, and when
// that cannot be written in a folder of the user's own below /tmp. The folder is made when
// missing.
std::string InstanceLockFile();

}  // namespace platform
