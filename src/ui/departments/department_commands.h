// The commands of the menu "&Abteilung": choosing a department file and the new, edit, groups and
// sort commands.
#pragma once

#include <optional>
#include <string>

namespace zep {

// How the file dialog for a department ended.
enum class DepartmentChoice { Cancelled, Chosen, WrongExtension };
enum class MissingFile { Refused, Allowed };

// The file-open dialog listing the department files (*.ABT in any case).
// Cancel or an empty name give Cancelled. A name with another extension
// shows message 202 and gives WrongExtension. With MissingFile::Allowed the
// dialog also takes the name of a file that does not exist yet.
DepartmentChoice ChooseDepartmentFile(const char* caption, MissingFile missing, std::string& name);

// The full path of a department file for a name: a name without directory
// lies in the current directory, a name without extension gets ".ABT", and
// the name is matched against existing files without regard to case (a new
// file gets the system's upper-case spelling). Empty for an empty base name.
std::string NormaliseDepartmentName(const std::string& name);

// Command 102 "&Neu...": asks for the name of a new department and opens the
// department dialog for it.
void NewDepartmentCommand();
// Command 101 "&Bearbeiten...": the department dialog for a chosen file,
// offering to make the file when it does not exist.
void EditDepartmentCommand();
// Command 103 "&Gruppen...": the group dialog for a chosen department file.
void EditGroupsCommand();
// Command 104 "&Sortieren...": sorts a chosen department and its plans.
void SortDepartmentCommand();

// Registers the commands 101 to 104 with the frame and installs the picture
// faces of the dialogs' buttons; the application calls it at start-up.
void RegisterDepartmentCommands();

}  // namespace zep
