// The commands of the menu "&Abteilung".
#include "ui/departments/department_commands.h"

#include "core/common/format.h"
#include "core/common/messages.h"
#include "core/common/string_table.h"
#include "core/departments/department.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/text.h"
#include "ui/departments/department_dialog.h"
#include "ui/departments/groups_dialog.h"
#include "ui/departments/sort_dialog.h"

namespace zep {

namespace {

constexpr int kCaptionAttention = 40;  // "Achtung!"
constexpr int kTextWrongExtension =
    202;  // "Abteilungs-Definitionsdateien müssen die Extension %s haben!"
constexpr int kTextNewDepartment = 201;  // "Neue Abteilung"
constexpr int kTextNamePrompt = 42;      // "Name:"
constexpr int kTextFileExists = 203;     // "Datei %s existiert bereits! \nÄndern?"
constexpr int kTextNewFile = 207;        // "Neue Datei %s anlegen?"
constexpr const char* kDepartmentPattern = "*.ABT";
constexpr const char* kDepartmentExtension = ".ABT";
constexpr int kMaxNewName = 78;

void WrongExtensionMessage() {
  ShowText(Format(LoadString(kTextWrongExtension), kDepartmentExtension),
           LoadString(kCaptionAttention), platform::Icon::Stop);
}

bool HasExtension(const std::string& name) {
  return platform::FileNamePart(name).find('.') != std::string::npos;
}

std::string Utf8ToAnsi(const char* text) {
  return platform::Utf8ToAnsi(text);
}

}  // namespace

DepartmentChoice ChooseDepartmentFile(const char* caption, MissingFile missing, std::string& name) {
  platform::Host& host = platform::CurrentHost();
  const std::optional<std::string> chosen =
      missing == MissingFile::Allowed
          ? host.ChooseOpenOrNewFile(Utf8ToAnsi(caption), kDepartmentPattern)
          : host.ChooseOpenFile(Utf8ToAnsi(caption), kDepartmentPattern);
  if (!chosen || chosen->empty()) return DepartmentChoice::Cancelled;
  if (!IsDepartmentFile(*chosen)) {
    WrongExtensionMessage();
    return DepartmentChoice::WrongExtension;
  }
  name = *chosen;
  return DepartmentChoice::Chosen;
}

std::string NormaliseDepartmentName(const std::string& name) {
  return DepartmentPath(name);
}

void NewDepartmentCommand() {
  const std::optional<std::string> typed = platform::CurrentHost().InputLine(
      LoadString(kTextNewDepartment), LoadString(kTextNamePrompt), std::string(), kMaxNewName);
  if (!typed || typed->empty()) return;
  // The file name is made in capitals, as the system makes its own names;
  // the directories keep the spelling they have on disk.
  const std::string directory = platform::DirectoryPart(*typed);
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
  if (platform::FileExists(path)) {
    if (ShowText(Format(LoadString(kTextFileExists), path), LoadString(kCaptionAttention),
                 platform::Icon::Exclamation, platform::Buttons::YesNo) != platform::Answer::Yes) {
      return;
    }
  }
  EditDepartment(path);
}

void EditDepartmentCommand() {
  for (;;) {
    std::string name;
    switch (ChooseDepartmentFile("Abteilung bearbeiten", MissingFile::Allowed, name)) {
      case DepartmentChoice::Cancelled:
        return;
      case DepartmentChoice::WrongExtension:
        continue;
      case DepartmentChoice::Chosen:
        break;
    }
    const std::string path = NormaliseDepartmentName(name);
    if (path.empty()) continue;
    if (!platform::FileExists(path)) {
      switch (ShowText(Format(LoadString(kTextNewFile), path), LoadString(kCaptionAttention),
                       platform::Icon::Question, platform::Buttons::YesNoCancel)) {
        case platform::Answer::Yes:
          break;
        case platform::Answer::No:
          continue;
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

}  // namespace zep
