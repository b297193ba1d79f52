// Dialog 110 "Gruppen editieren" and the group command.
#pragma once

#include <string>
#include <vector>

#include "ui/departments/group_edit_run.h"
#include "widgets/dialog.h"

namespace zep {

// List 111 holds the group names, list 113 the members of the chosen group
// by display name, text 112 its minimum staffing. Every change takes effect
// in the department at once; the run undoes them on Abbruch.
class TGroupsDialog : public platform::THelpDialog {
 public:
  static constexpr int kChange = 102;
  static constexpr int kNew = 103;
  static constexpr int kRemove = 104;
  static constexpr int kDelete = 106;
  static constexpr int kAdd = 107;
  static constexpr int kGroups = 111;
  static constexpr int kMinStaff = 112;
  static constexpr int kMembers = 113;

  TGroupsDialog(QWidget* parent, GroupEditRun& run);

  // Whether a control is shown (a hidden one is not shown at all).
  bool IsShown(int id) const;

 protected:
  void OnButton(int id) override;
  void OnControl(int id, platform::ControlEvent event) override;

 private:
  int Selected() const { return Selection(kGroups); }
  void Refresh();
  void NewGroup();
  void DeleteGroup();
  void AddMember();
  void RemoveMember();
  void ChangeMinStaff();

  GroupEditRun& run_;
  // The member values of the lines of list 113.
  std::vector<uint16_t> shownMembers_;
};

// The group dialog for a department file: missing files are reported, the
// windows showing plans of the department are closed first, and O&k writes
// a changed department.
void EditGroups(const std::string& name);

}  // namespace zep
