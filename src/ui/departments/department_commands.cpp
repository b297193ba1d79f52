// The commands of the menu "&Abteilung".
#include "ui/departments/department_commands.h"

#include "core/common/format.h"
#include "core/common/messages.h"
#include "core/common/texts.h"
#include "core/departments/department.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/text.h"
#include "ui/departments/department_dialog.h"
#include "ui/departments/groups_dialog.h"
#include "ui/departments/picture_buttons.h"
#include "ui/departments/sort_dialog.h"
#include "widgets/commands.h"

namespace zep {

namespace {

// Turns the name of a department file, picked in a file dialog or typed, into a checked name and
// passes it to the department dialog, the group dialog or the sorting. Editing, groups and sorting
// share one chooser, which completes and checks the extension; the command for a new department
// asks for a line of text and applies the same extension rule itself. The commands keep no state
// between calls.
constexpr const char* kDepartmentPattern = "*.ABT";
constexpr const char* kDepartmentExtension = ".ABT";
constexpr int kMaxNewName = 78;

void WrongExtensionMessage() {
  ShowText(Format(GetText(Text::WrongDepartmentExtension), kDepartmentExtension),
           GetText(Text::Attention), platform::Icon::Stop);
}

// Only the file name counts: NORD in a directory PLAN.96 has no extension, though its path
// contains a dot.
bool HasExtension(const std::string& name) {
  return platform::FileNamePart(name).find('.') != std::string::npos;
}

std::string Utf8ToAnsi(const char* text) {
  return platform::Utf8ToAnsi(text);
}

}  // namespace

// The caller's name is written only when the result is Chosen; otherwise it stays as it was.
DepartmentChoice ChooseDepartmentFile(const char* caption, MissingFile missing, std::string& name) {
  platform::Host& host = platform::CurrentHost();
  const std::optional<std::string> chosen =
      missing == MissingFile::Allowed
          ? host.ChooseOpenOrNewFile(Utf8ToAnsi(caption), kDepartmentPattern)
          : host.ChooseOpenFile(Utf8ToAnsi(caption), kDepartmentPattern);
  if (!chosen || chosen->empty()) return DepartmentChoice::Cancelled;
  // The dialog lists the department files; a name typed without an
  // extension means one of them, as "Neu..." takes such a name.
  std::string file = *chosen;
  // Completing comes before the check: "nord" becomes "nord.ABT" and passes, while "nord.txt" is
  // left alone and refused.
  if (!HasExtension(file)) file += kDepartmentExtension;
  if (!IsDepartmentFile(file)) {
    WrongExtensionMessage();
    return DepartmentChoice::WrongExtension;
  }
  name = file;
  return DepartmentChoice::Chosen;
}

std::string NormaliseDepartmentName(const std::string& name) {
  return DepartmentPath(name);
}

void NewDepartmentCommand() {
  const std::optional<std::string> typed = platform::CurrentHost().InputLine(
      GetText(Text::NewDepartment), GetText(Text::NamePrompt), std::string(), kMaxNewName);
  if (!typed || typed->empty()) return;
  // The file name is made in capitals, as the system makes its own names;
  // the directories keep the spelling they have on disk.
  const std::string directory = platform::DirectoryPart(*typed);
  // The directory part is joined without a separator, so it has to bring its own. "nord" becomes
  // "NORD" here and "NORD.ABT" below.
  std::string name = directory + platform::AnsiUpper(platform::FileNamePart(*typed));
  if (HasExtension(name)) {
    if (!IsDepartmentFile(name)) {
      WrongExtensionMessage();
      return;
    }
  } else {
    name += kDepartmentExtension;
  }
  const std::string path = NormaliseDepartmentName(name);
  if (path.empty()) return;
  // An existing file is not replaced: after Yes, EditDepartment finds it on disk and opens it for
  // changes instead of making a new department.
  if (platform::FileExists(path)) {
    if (ShowText(Format(GetText(Text::FileExistsChange), path), GetText(Text::Attention),
                 platform::Icon::Exclamation, platform::Buttons::YesNo) != platform::Answer::Yes) {
      return;
    }
  }
  EditDepartment(path);
}

void EditDepartmentCommand() {
  // A wrong extension, an empty path or the answer No leads back to the file dialog; Cancel or a
  // finished edit ends the loop.
  for (;;) {
    std::string name;
    // Inside these switches "continue" starts the next round of the loop, while "break" only
    // leaves the switch and goes on with the chosen name.
    switch (ChooseDepartmentFile("Abteilung bearbeiten", MissingFile::Allowed, name)) {
      case DepartmentChoice::Cancelled:
        return;
      case DepartmentChoice::WrongExtension:
        continue;
      case DepartmentChoice::Chosen:
        break;
    }
    // The path is made before the question, so that the existence test and the message refer to
    // the full path that is then edited.
    const std::string path = NormaliseDepartmentName(name);
    if (path.empty()) continue;
    if (!platform::FileExists(path)) {
      switch (ShowText(Format(GetText(Text::NewFileQuestion), path), GetText(Text::Attention),
                       platform::Icon::Question, platform::Buttons::YesNoCancel)) {
        case platform::Answer::Yes:
          break;
        case platform::Answer::No:
          continue;
        // Anything other than Yes or No ends the command without another file dialog.
        default:
          return;
      }
    }
    EditDepartment(path);
    return;
  }
}

void EditGroupsCommand() {
  std::string name;
  // Unlike editing, a wrong extension ends this command after its message; the user is not asked
  // again.
  if (ChooseDepartmentFile("Gruppen editieren", MissingFile::Refused, name) !=
      DepartmentChoice::Chosen) {
    return;
  }
  EditGroups(name);
}

void SortDepartmentCommand() {
  std::string name;
  if (ChooseDepartmentFile("Abteilung sortieren", MissingFile::Refused, name) !=
      DepartmentChoice::Chosen) {
    return;
  }
  SortDepartment(name);
}

// Each handler asks for its file when it runs, so registering needs no open department.
void RegisterDepartmentCommands() {
  using platform::Command;
  platform::RegisterFrameCommand(Command::EditDepartment, [] { EditDepartmentCommand(); });
  platform::RegisterFrameCommand(Command::NewDepartment, [] { NewDepartmentCommand(); });
  platform::RegisterFrameCommand(Command::EditGroups, [] { EditGroupsCommand(); });
  platform::RegisterFrameCommand(Command::SortDepartment, [] { SortDepartmentCommand(); });
  InstallPictureFaces();
}

}  // namespace zep
