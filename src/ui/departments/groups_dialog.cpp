// The group dialog.
#include "ui/departments/groups_dialog.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>

#include "core/common/format.h"
#include "core/common/messages.h"
#include "core/common/texts.h"
#include "core/departments/display_settings.h"
#include "platform/files.h"
#include "platform/host.h"
#include "ui/departments/department_commands.h"
#include "ui/departments/department_windows.h"
#include "ui/departments/employee_choice_dialog.h"

namespace zep {

namespace {

// Edits a department's groups: the button handlers pass each change to the run, and Refresh then
// rebuilds the member list, the staffing figure and the buttons from it. Lines and data match by
// position: line i of kGroups is group i, and line i of kMembers has its value in
// shownMembers_[i]. EditGroups sets the order around the dialog: the plan windows close first,
// then the dialog runs, then the run is cancelled or the department written, and last the
// department is released.
constexpr int kHelpContext = 70;
constexpr int kMaxGroupName = 254;
constexpr int kMaxMinStaff = 4;

void Beep() {
  platform::CurrentHost().Beep();
}

}  // namespace

TGroupsDialog::TGroupsDialog(QWidget* parent, GroupEditRun& run)
    : THelpDialog(parent, "110", "Gruppen editieren", kHelpContext), run_(run) {
  BeginRow();
  QGroupBox* groups = BeginGroup(0, "&Gruppen:");
  QListWidget* groupList = AddListBox(kGroups);
  groupList->setMinimumSize(200, 220);
  BeginRow();
  AddButton(kNew, "&Neu");
  AddButton(kDelete, "&Löschen");
  AddStretch();
  EndRow();
  EndGroup();
  QGroupBox* members = BeginGroup(0, "&Mitarbeiter:");
  QListWidget* memberList = AddListBox(kMembers);
  memberList->setMinimumSize(240, 220);
  BeginRow();
  // "&Hilfe" keeps its H, so Hinzu takes the i.
  AddButton(kAdd, "H&inzu");
  AddButton(kRemove, "&Entf");
  AddStretch();
  EndRow();
  EndGroup();
  EndRow();
  BeginGroup(0, "Mindestbesetzung");
  BeginRow();
  QLabel* minStaff = AddLabel(kMinStaff, "0");
  minStaff->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  minStaff->setMinimumWidth(60);
  AddButton(kChange, "Än&dern");
  AddStretch();
  EndRow();
  EndGroup();
  AddButtons(platform::ButtonRow::OkCancelHelp);
  // The frames' mnemonics lead to their lists, not to the button used last.
  SetFrameTarget(groups, groupList);
  SetFrameTarget(members, memberList);
  // The buttons that come and go keep their room, so that the lists and
  // rows do not move when one appears.
  for (int id : {kDelete, kAdd, kRemove, kChange}) {
    QSizePolicy policy = Control(id)->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    Control(id)->setSizePolicy(policy);
  }

  for (const TGroup& g : run_.Groups()) AddItem(kGroups, g.Name);
  // Selected before Refresh, which takes the group to show from the list's selection.
  if (!run_.Groups().empty()) SetSelection(kGroups, 0);
  Refresh();
}

bool TGroupsDialog::IsShown(int id) const {
  QWidget* w = Control(id);
  // isHidden() rather than isVisible(): the latter is also false for every control while the
  // dialog itself is not on screen yet.
  return w && !w->isHidden();
}

// Rebuilds everything that depends on the selected group. Without a valid selection the member
// list stays empty and the staffing shows 0.
void TGroupsDialog::Refresh() {
  const int selected = Selected();
  ClearItems(kMembers);
  shownMembers_.clear();
  uint16_t minStaff = 0;
  if (selected >= 0 && static_cast<size_t>(selected) < run_.Groups().size()) {
    const size_t group = static_cast<size_t>(selected);
    for (const GroupEditRun::Member& m : run_.ShownMembers(group)) {
      AddItem(kMembers, DisplayName(run_.Department().Employees[m.Employee]));
      // Filled in step with the list, so that RemoveMember can get from a line to the member's
      // value.
      shownMembers_.push_back(m.Value);
    }
    // Shown without a sign: a stored -1 appears as 65535.
    minStaff = static_cast<uint16_t>(run_.Groups()[group].MinStaff);
  }
  SetText(kMinStaff, std::to_string(minStaff));
  const GroupEditRun::Buttons shown = run_.Visible(selected);
  // A button that goes while it has the focus hands it on to what is left
  // to do: Neu without groups, the member list when the group is full,
  // Hinzu when it has no members.
  ShowControl(kDelete, shown.Delete, kNew);
  ShowControl(kChange, shown.Change, kNew);
  ShowControl(kAdd, shown.Add, kMembers);
  ShowControl(kRemove, shown.Remove, kAdd);
}

void TGroupsDialog::NewGroup() {
  const std::optional<std::string> name = platform::CurrentHost().InputLine(
      GetText(Text::GroupNamePrompt), GetText(Text::NamePrompt), std::string(), kMaxGroupName);
  if (!name || name->empty()) return;
  // The line is added only after the run has taken the group; otherwise the list would have one
  // line more than there are groups.
  if (!run_.NewGroup(*name)) return;
  AddItem(kGroups, *name);
  // The new group is the selected one, so that Hinzu fills it next.
  SetSelection(kGroups, ItemCount(kGroups) - 1);
  Refresh();
}

void TGroupsDialog::DeleteGroup() {
  const int selected = Selected();
  if (selected < 0 || run_.Groups().empty()) {
    Beep();
    return;
  }
  run_.DeleteGroup(static_cast<size_t>(selected));
  ClearItems(kGroups);
  for (const TGroup& g : run_.Groups()) AddItem(kGroups, g.Name);
  SetSelection(kGroups, -1);
  Refresh();
}

void TGroupsDialog::AddMember() {
  const int selected = Selected();
  if (selected < 0) {
    Beep();
    return;
  }
  const size_t group = static_cast<size_t>(selected);
  std::vector<size_t> candidates = run_.Candidates(group);
  if (candidates.empty()) return;
  bool added = false;
  // Stops at the first employee there is no room for; those added before it stay members, and
  // `added` makes sure they are shown.
  for (size_t chosen : ChooseEmployees(this, run_.Department(), std::move(candidates))) {
    if (!run_.AddMember(group, chosen)) break;
    added = true;
  }
  if (added) Refresh();
}

void TGroupsDialog::RemoveMember() {
  const int selected = Selected();
  const int member = Selection(kMembers);
  if (selected < 0 || member < 0 || static_cast<size_t>(member) >= shownMembers_.size()) {
    Beep();
    return;
  }
  if (run_.RemoveMember(static_cast<size_t>(selected),
                        shownMembers_[static_cast<size_t>(member)])) {
    Refresh();
  }
}

// Asks until the entry is a valid number or the input is cancelled, which leaves the group as it
// was. The first question offers the figure shown.
void TGroupsDialog::ChangeMinStaff() {
  const int selected = Selected();
  if (selected < 0) {
    Beep();
    return;
  }
  std::string text = Text(kMinStaff);
  for (;;) {
    const std::optional<std::string> typed =
        platform::CurrentHost().InputLine(GetText(Text::MinimumStaffingCaption),
                                          GetText(Text::MinimumStaffingPrompt), text, kMaxMinStaff);
    if (!typed) return;
    if (const std::optional<int16_t> value = ParseMinStaff(*typed)) {
      run_.SetMinStaff(static_cast<size_t>(selected), *value);
      Refresh();
      return;
    }
    ShowMessage(Text::InvalidMinimumStaffing, std::nullopt, platform::Icon::Exclamation);
    // The next question offers the refused entry again, so that it can be corrected instead of
    // typed anew.
    text = *typed;
  }
}

void TGroupsDialog::OnButton(int id) {
  switch (id) {
    case kNew:
      NewGroup();
      return;
    case kDelete:
      DeleteGroup();
      return;
    case kAdd:
      AddMember();
      return;
    case kRemove:
      RemoveMember();
      return;
    case kChange:
      ChangeMinStaff();
      return;
    default:
      THelpDialog::OnButton(id);
      return;
  }
}

void TGroupsDialog::OnControl(int id, platform::ControlEvent event) {
  // Only the group list leads to a refresh. Doing it for the member list too would clear that list
  // and lose the line just selected.
  if (id == kGroups && event == platform::ControlEvent::SelectionChanged) Refresh();
}

void EditGroups(const std::string& name) {
  const std::string path = NormaliseDepartmentName(name);
  if (path.empty() || !platform::FileExists(path)) {
    // A name that cannot be normalised leaves no path to report, so the message shows it as it was
    // given.
    ShowText(Format(GetText(Text::FileNotFound), path.empty() ? name : path), std::string(),
             platform::Icon::Stop);
    return;
  }
  // Keep returns the department just as it was opened, without a second reading; it is released
  // once, at the end.
  TDepartment* department = OpenDepartmentWithoutWindows(path, AfterClosing::Keep);
  if (!department) return;
  GroupEditRun run(*department);
  bool ok = false;
  {
    // The block ends the dialog's life before the run or the file is dealt with, since the dialog
    // refers to the run.
    TGroupsDialog dialog(nullptr, run);
    ok = dialog.Execute() == platform::kIdOk && dialog.Ended();
  }
  if (!ok) {
    // Also taken when Execute reports O&k but Ended() is false. The changes are already in the
    // shared department, so they have to be taken back there.
    run.Cancel();
  } else if (department->Modified) {
    WriteDepartmentFile(*department);
  }
  ReleaseDepartment(department);
}

}  // namespace zep
