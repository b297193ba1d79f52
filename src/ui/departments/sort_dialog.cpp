// Sorting a department and its plans.
#include "ui/departments/sort_dialog.h"

#include <new>

#include "core/common/format.h"
#include "core/common/messages.h"
#include "core/common/texts.h"
#include "core/plans/plan_files.h"
#include "platform/files.h"
#include "ui/departments/changes_warning_dialog.h"
#include "ui/departments/department_commands.h"
#include "ui/departments/department_windows.h"
#include "widgets/name_collation.h"

namespace zep {

// Sorts a department's employees together with the rows of its plans, by settings that last as
// long as the program runs. SortDepartment checks the file, has the warning confirmed and runs the
// dialog before it opens the department. It then computes a single order and applies it to
// employees and plans alike. The settings are one shared object handed out by reference, so the
// next dialog starts with the last choice.
TSortSettings& SortSettings() {
  static TSortSettings settings;
  return settings;
}

TSortDialog::TSortDialog(QWidget* parent, const TSortSettings& settings)
    : THelpDialog(parent, "141", "Abteilung sortieren", 0), settings_(settings) {
  BeginGroup(0, "Sortieren nach:");
  BeginRow();
  BeginGroup(0, "");
  AddRadioButton(kByName, "&Name");
  AddRadioButton(kByFirstName, "&Vorname");
  AddRadioButton(kByNumber, "N&ummer");
  EndGroup();
  BeginGroup(0, "");
  AddRadioButton(kAscending, "&Aufsteigend");
  AddRadioButton(kDescending, "A&bsteigend");
  // The two directions stand at the top, level with the first two keys.
  AddStretch();
  EndGroup();
  EndRow();
  AddCheckBox(kCaseSensitive, "&Groß-/Kleinschreibung beachten");
  EndGroup();
  AddButtonRow({{platform::kIdOk, "&Ok"}, {platform::kIdCancel, "Abbruch"}});

  TransferRadio({kByName, kByFirstName, kByNumber}, settings_.Key);
  TransferRadio({kAscending, kDescending}, settings_.Direction);
  TransferCheck(kCaseSensitive, settings_.Case);
}

void TSortDialog::Opened() {
  // No click has come yet at this point, so a stored number key would otherwise leave the case box
  // enabled.
  EnableCaseBox();
}

void TSortDialog::EnableCaseBox() {
  EnableControl(kCaseSensitive, !IsChecked(kByNumber));
}

void TSortDialog::OnControl(int id, platform::ControlEvent event) {
  // The key buttons have the consecutive ids 101 to 103; clicks on the directions or the case box
  // fall outside the range.
  if (event == platform::ControlEvent::Clicked && id >= kByName && id <= kByNumber) {
    EnableCaseBox();
  }
}

void SortDepartment(const std::string& name) {
  const std::string path = NormaliseDepartmentName(name);
  if (path.empty()) return;
  if (!platform::FileExists(path)) {
    ShowText(Format(GetText(Text::FileNotFound), path), GetText(Text::ErrorCaption),
             platform::Icon::Stop);
    return;
  }
  if (!ConfirmEmployeeChanges()) return;
  {
    // The block destroys the dialog before the department is opened.
    TSortDialog dialog(nullptr, SortSettings());
    if (dialog.Execute() != platform::kIdOk || !dialog.Ended()) return;
    // Kept from here on, even if opening the department fails afterwards.
    SortSettings() = dialog.Settings();
  }
  TDepartment* department = OpenDepartmentWithoutWindows(path, AfterClosing::ReadAgain);
  if (!department) return;
  const TSortSettings& s = SortSettings();
  try {
    // Names go in the order German readers expect, umlauts with their base letters.
    const std::vector<size_t> order =
        SortOrder(*department, s.Key, s.Direction, s.Case, platform::GermanNameCollation());
    ReorderEmployeesAndPlans(*department, order);
  } catch (const std::bad_alloc&) {
    OutOfMemoryMessage();
  }
  // Reached after a successful sort and after running out of memory, so the department is released
  // either way.
  ReleaseDepartment(department);
}

}  // namespace zep
