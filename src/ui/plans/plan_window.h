// The plan window: the document window in which a plan is seen and edited through its grid.
#pragma once

#include <string>

#include "ui/plans/document_window.h"
#include "widgets/desktop_stream.h"

namespace zep {

class TDepartment;
class TPlanGrid;

// The window class of the plan windows.
constexpr const char* kPlanWindowClass = "ZEPWPLAN";
constexpr uint16_t kPlanGridType = 118;
constexpr uint16_t kPlanWindowType = 119;

class TPlanWindow : public TDocumentWindow {
 public:
  // The window of the plan file of a department and a year; nullptr when the
  // plan cannot be opened or is not valid (the user has been told why).
  // Offers the rework of a plan whose calendar file has changed.
  static TPlanWindow* Create(const std::string& path, TDepartment* department, int year,
                             QWidget* parent = nullptr);

  TPlanGrid* PlanGrid() const;
  // Shows in the title whether the plan is read-only and whether another machine has taken
  // its lock away.
  void ShowLockState();
  TDepartment* Department() const { return department_; }
  const std::string& WindowName() const { return windowName_; }

  const char* WindowClass() const override { return kPlanWindowClass; }
  std::string HeadingLabel(int line) const override;
  std::string HeadingLine(int line) const override;

  // 107 saves the plan; the commands of the evaluation and printing are
  // served where they are built (hooks below); the rest goes to the base.
  bool Command(int command) override;
  long WindowMessage(int message, uintptr_t wParam, intptr_t lParam) override;
  // While the window is active: the plan commands with undo, redo and the
  // export, the popup "A&uswertung" and the active user-defined kinds.
  platform::TMenuState MenuState() const override;

  // The commands of other window kinds on a plan window (117, 139, 132,
  // 134, 136), installed by the modules of the evaluations and printing.
  using PlanWindowCommand = std::function<void(TPlanWindow& window)>;
  static void SetCommandHook(int command, PlanWindowCommand handler);

  // The desktop records of the window (119) and its grid (118).
  uint16_t DesktopType() const override { return kPlanWindowType; }
  void StoreDesktop(platform::TDesktopWriter& out) const override;

 protected:
  // The grid repaints what changed, the cursor's staffing with it.
  void PlanChanged(const TPlanChanged& change) override;

 private:
  TPlanWindow(QWidget* parent, const std::string& path, TDepartment* department, int year);
  bool Open();

  TDepartment* department_;
  std::string windowName_;
  TPlanGrid* planGrid_ = nullptr;
};

// Opens the window of a plan file in the workspace; false when it could not be made.
bool OpenPlanWindow(const std::string& path, TDepartment* department, int year);

// The commands 105 (new) and 106 (open): the department file, the year, the
// plan file made when needed, and its window.
enum class NewPlanCommand { No, Yes };
void OpenPlanDialog(QWidget* parent, NewPlanCommand isNew);

// The year the user means by a text typed into the year entry, 0 when it is none.
int YearOfEntry(const std::string& text);

// Registers what the plan windows bring: the desktop records 118 and 119,
// the opener of command-line plans and the forwarding of plan changes to
// the windows.
void RegisterPlanWindows();

}  // namespace zep
