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

// Writes bytes to name atomically, asking IOErrorRetry on failure; true when written.
bool SaveFileAtomically(const std::string& name, const std::string& bytes);

}  // namespace zep
