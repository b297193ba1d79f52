// Dialog 141 "Abteilung sortieren", the sort settings of the program run, and sorting a department
// with its plans.
#pragma once

#include <string>

#include "core/departments/department.h"
#include "widgets/dialog.h"

namespace zep {

// What the sort dialog shows and keeps while the program runs; not saved.
struct TSortSettings {
  SortKey Key = SortKey::Name;
  SortDirection Direction = SortDirection::Ascending;
  CaseSensitivity Case = CaseSensitivity::Insensitive;
};
TSortSettings& SortSettings();

// The radio buttons 101 to 103 choose the key and 104, 105 the direction;
// the check box 106 is enabled only while a name key is chosen. O&k keeps
// the values in Settings().
class TSortDialog : public platform::THelpDialog {
 public:
  static constexpr int kByName = 101;
  static constexpr int kByFirstName = 102;
  static constexpr int kByNumber = 103;
  static constexpr int kAscending = 104;
  static constexpr int kDescending = 105;
  static constexpr int kCaseSensitive = 106;

  TSortDialog(QWidget* parent, const TSortSettings& settings);

  const TSortSettings& Settings() const { return settings_; }

 protected:
  void Opened() override;
  void OnControl(int id, platform::ControlEvent event) override;

 private:
  void EnableCaseBox();

  TSortSettings settings_;
};

// Sorts the employees of an existing department file and the rows of all
// its plan files into one new order, after the warning dialog 301 and the
// sort dialog. Employees and plans change together or not at all.
void SortDepartment(const std::string& name);

}  // namespace zep
