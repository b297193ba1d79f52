// The desktop records of the plan window (119) and its grid (118), and the registration of the plan
// windows.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <algorithm>

#include "core/departments/department.h"
#include "core/plans/plan.h"
#include "platform/files.h"
#include "platform/log_font.h"
#include "ui/plans/document_desktop.h"
#include "ui/plans/plan_grid.h"
#include "ui/plans/plan_print_commands.h"
#include "ui/plans/plan_spreadsheet.h"
#include "ui/plans/plan_window.h"
#include "widgets/commands.h"
#include "widgets/frame.h"
#include "widgets/qt_text.h"

namespace zep {

namespace {

// The plan window that shows the plan file, if one is open.
TPlanWindow* PlanWindowShowing(const std::string& planFile) {
  const TPlan* plan = FindOpenPlan(planFile);
  if (!plan) return nullptr;
  for (QWidget* child : platform::FrameChildren()) {
    auto* window = dynamic_cast<TPlanWindow*>(child);
    if (window && window->Plan() == plan) return window;
  }
  return nullptr;
}

// The record of the plan grid: the grid base, its two fonts, the days, cursor, anchor and the
// marked range in the viewport's pixels, and whether the range is shown.
struct TPlanGridFields {
  TGridBaseFields Base;
  platform::LogFont UnderlinedFont;
  platform::LogFont ItalicFont;
  int16_t DaysInYear = 0;
  int16_t CursorX = 0, CursorY = 0;
  int16_t AnchorX = 0, AnchorY = 0;
  int16_t MarkedLeft = 0, MarkedTop = 0, MarkedRight = 0, MarkedBottom = 0;
  uint8_t SelectionVisible = 0;

  template <class Fields, class Record>
  static void Describe(Fields& f, Record& r) {
    TGridBaseFields::Describe(f, r.Base);
    f.Font(r.UnderlinedFont);
    f.Font(r.ItalicFont);
    f.I16(r.DaysInYear);
    f.I16(r.CursorX);
    f.I16(r.CursorY);
    f.I16(r.AnchorX);
    f.I16(r.AnchorY);
    f.I16(r.MarkedLeft);
    f.I16(r.MarkedTop);
    f.I16(r.MarkedRight);
    f.I16(r.MarkedBottom);
    f.U8(r.SelectionVisible);
  }
};

// The record of the plan window: the document base, the window's name, the department file, the
// heading lines and their labels.
struct TPlanWindowFields {
  TDocumentBaseFields Base;
  std::string WindowName;
  std::string DepartmentFile;
  THeadingFields Headings;

  template <class Fields, class Record>
  static void Describe(Fields& f, Record& r) {
    TDocumentBaseFields::Describe(f, r.Base);
    f.LongText(r.WindowName);
    f.ShortText(r.DepartmentFile);
    THeadingFields::Describe(f, r.Headings);
  }
};

TPlanGridFields PlanGridFieldsOf(const TPlanGrid& grid) {
  TPlanGridFields fields;
  fields.Base = GridBaseOf(grid);
  fields.UnderlinedFont = platform::FromQFont(grid.UnderlinedFont());
  fields.ItalicFont = platform::FromQFont(grid.ItalicFont());
  fields.DaysInYear = platform::Clamp16(grid.DaysInYear());
  fields.CursorX = platform::Clamp16(grid.Cursor().x());
  fields.CursorY = platform::Clamp16(grid.Cursor().y());
  fields.AnchorX = platform::Clamp16(grid.Anchor().x());
  fields.AnchorY = platform::Clamp16(grid.Anchor().y());
  const TCellRange marked = grid.MarkedCells();
  fields.MarkedLeft = platform::Clamp16((marked.FirstColumn - grid.XPos()) * grid.CellWidth());
  fields.MarkedTop = platform::Clamp16((marked.FirstRow - grid.YPos()) * grid.CellHeight());
  fields.MarkedRight = platform::Clamp16((marked.LastColumn - grid.XPos() + 1) * grid.CellWidth());
  fields.MarkedBottom = platform::Clamp16((marked.LastRow - grid.YPos() + 1) * grid.CellHeight());
  fields.SelectionVisible = grid.SelectionVisible() ? 1 : 0;
  return fields;
}

bool LoadPlanWindow(platform::TDesktopReader& reader, platform::TLoadedObject& object) {
  std::vector<platform::TLoadedObject> children;
  TPlanWindowFields fields;
  if (!ReadRecord(reader, object, children, fields)) return false;
  const std::string& planFile = fields.Base.PlanFile;
  const std::string& windowName = fields.WindowName;
  const std::string& departmentFile = fields.DepartmentFile;

  // A window whose plan or department is gone is left out; the others load.
  // A window name that does not lead to the file (a relative name kept by an
  // earlier version) gives way to the plan's own full file name.
  std::string path = windowName.empty() ? planFile : windowName;
  if (!planFile.empty() && !platform::FileExists(platform::ExpandPath(path))) path = planFile;
  if (path.empty() || !platform::FileExists(platform::ExpandPath(path))) return true;
  TDepartment* department = OpenDepartment(departmentFile, path);
  if (!department) return true;
  TPlanWindow* window = TPlanWindow::Create(path, department, fields.Base.Year);
  if (!window) {
    ReleaseDepartment(department);
    return true;
  }
  for (platform::TLoadedObject& child : children) {
    if (auto* grid = dynamic_cast<TLoadedGrid<TPlanGridFields>*>(child.Window.get())) {
      window->resize(std::max<int>(object.Record.W, 200), std::max<int>(object.Record.H, 120));
      const TPlanGridFields& kept = grid->Fields;
      window->PlanGrid()->Restore(grid->XPos, grid->YPos, QPoint(kept.CursorX, kept.CursorY),
                                  QPoint(kept.AnchorX, kept.AnchorY));
    }
  }
  object.Window.reset(window);
  return true;
}

}  // namespace

void TPlanWindow::StoreDesktop(platform::TDesktopWriter& out) const {
  const TGridDesktopRecord grid(*planGrid_, kPlanGridType, PlanGridFieldsOf(*planGrid_));
  TPlanWindowFields fields;
  fields.Base = DocumentBaseOf(*this);
  fields.WindowName = windowName_;
  fields.DepartmentFile = department_ ? department_->FileName : std::string();
  fields.Headings.Lines = DayHeadings().Lines;
  fields.Headings.Labels = DayHeadings().Labels;
  WriteDocumentRecord(out, *this, grid, fields);
}

void RegisterPlanWindows() {
  platform::RegisterDesktopType(kPlanGridType, LoadGridRecord<TPlanGridFields>);
  platform::RegisterDesktopType(kPlanWindowType, LoadPlanWindow);
  // Neu... and Bearbeiten... of the menu Planung, run by the frame.
  platform::RegisterFrameCommand(platform::Command::NewPlan, [] {
    OpenPlanDialog(platform::MainFrame() ? platform::MainFrame()->FrameWidget() : nullptr,
                   NewPlanCommand::Yes);
  });
  platform::RegisterFrameCommand(platform::Command::OpenPlan, [] {
    OpenPlanDialog(platform::MainFrame() ? platform::MainFrame()->FrameWidget() : nullptr,
                   NewPlanCommand::No);
  });
  // The plans named on the command line open in plan windows; an opener
  // installed before (by a test) stays in place.
  if (!platform::PlanWindowOpenerHook()) {
    platform::PlanWindowOpenerHook() = [](const std::string& planFile, TDepartment* department,
                                          int year) {
      // A plan that the restored desktop shows already is not opened a
      // second time: its window comes to the front.
      if (TPlanWindow* shown = PlanWindowShowing(planFile)) {
        ReleaseDepartment(department);
        if (QMdiSubWindow* sub = platform::SubWindowOf(shown); sub && sub->mdiArea())
          sub->mdiArea()->setActiveSubWindow(sub);
        return;
      }
      OpenPlanWindow(planFile, department, year);
    };
  }
  RegisterPlanPrintCommands();
  RegisterPlanSpreadsheetCommands();
}

}  // namespace zep
