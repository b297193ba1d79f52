// Backups before overwriting, copying, renaming and deleting files, with the user told of errors.
#pragma once

#include <string>

namespace zep {

enum class AskFirst { No, Yes };
enum class Overwrite { GoAhead, Cancel };

// The backup name of a file: the extension's first character replaced by
// "~" (BUERO.ABT → BUERO.~BT), or the extension ".~~~" when there is none.
std::string BackupName(const std::string& name);

// Makes the existing file its backup copy before it is written anew; asks
// "Datei %s überschreiben?" first when ask is Yes.
Overwrite PrepareOverwrite(const std::string& name, AskFirst ask);

// Renames source to target; across file systems copies and deletes the source.
bool RenameOrCopy(const std::string& source, const std::string& target);
// Copies a file with its date and time, after checking the free space.
bool CopyFile(const std::string& source, const std::string& target);
// Deletes the file; any error is ignored.
void DeleteFile(const std::string& name);

// Whether giving up a write tells the user that the file was not saved: a save of the user's
// file does, a copy made for its own caller (a backup) leaves that to the caller.
enum class NotSavedNotice { None, Show };

// Writes bytes to name atomically: a temporary file, its flush and its rename over name. A
// failure asks IOErrorRetry; retry repeats the whole write, no and cancel give up (with the
// notice "Datei %s wurde nicht gespeichert." when asked for). A write refused because another
// machine took the change over is neither asked about nor noticed again: that was told where
// it was found. Returns the DOS code of the last attempt, 0 when the file was written.
int WriteFileAtomically(const std::string& name, const std::string& bytes, NotSavedNotice notice);

// The same for a file the user saves, with the notice; true when written.
bool SaveFileAtomically(const std::string& name, const std::string& bytes);

// Tells the user that the file was not saved: "Datei %s wurde nicht gespeichert.", for a save
// given up before its write was reached (its backup could not be made).
void ReportNotSaved(const std::string& name);

}  // namespace zep
