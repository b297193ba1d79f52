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

// The heading lines are kept as 366 characters and a terminating zero.
constexpr size_t kHeadingRecordSize = 367;

// A text with a 2-byte length.
void WriteText(platform::ByteWriter& out, const std::string& text) {
  out.LongString(text);
}

// The grid as the desktop keeps it, for the moment its record is written.
class PlanGridRecord : public platform::TDesktopObject {
 public:
  explicit PlanGridRecord(const TPlanGrid& grid) : grid_(grid) {}
  uint16_t DesktopType() const override { return kPlanGridType; }

  void StoreDesktop(platform::TDesktopWriter& out) const override {
    platform::TWindowRecord record;
    const QRect g = grid_.geometry();
    record.X = platform::Clamp16(g.x());
    record.Y = platform::Clamp16(g.y());
    record.W = platform::Clamp16(g.width());
    record.H = platform::Clamp16(g.height());
    record.Id = 1;
    platform::TScrollerRecord scroller;
    scroller.XPos = grid_.XPos();
    scroller.YPos = grid_.YPos();
    scroller.XUnit = platform::Clamp16(grid_.CellWidth());
    scroller.YUnit = platform::Clamp16(grid_.CellHeight());
    scroller.XRange = grid_.MaxXPos();
    scroller.YRange = grid_.MaxYPos();
    scroller.XPage = platform::Clamp16(grid_.PageWidth());
    scroller.YPage = platform::Clamp16(grid_.PageHeight());
    scroller.HasHScroll = 1;
    scroller.HasVScroll = 1;
    record.Scroller = scroller;
    out.WriteHelpWindowRecord(record, {}, kPlanHelpContext);

    platform::ByteWriter& o = out.Out();
    const platform::LogFont font = platform::FromQFont(grid_.Font());
    // The grid base: font, cell size, year word, heading lines, plan file.
    platform::WriteLogFont(o, font);
    o.I16(platform::Clamp16(grid_.CellWidth()));
    o.I16(platform::Clamp16(grid_.CellHeight()));
    o.U16(grid_.YearWord);
    o.I16(platform::Clamp16(grid_.HeadingLineCount()));
    o.ShortString(grid_.Plan() ? grid_.Plan()->FileName : std::string());
    // The plan grid: its two fonts, the days, cursor, anchor and range.
    platform::WriteLogFont(o, platform::FromQFont(grid_.UnderlinedFont()));
    platform::WriteLogFont(o, platform::FromQFont(grid_.ItalicFont()));
    o.I16(platform::Clamp16(grid_.DaysInYear()));
    o.I16(platform::Clamp16(grid_.Cursor().x()));
    o.I16(platform::Clamp16(grid_.Cursor().y()));
    o.I16(platform::Clamp16(grid_.Anchor().x()));
    o.I16(platform::Clamp16(grid_.Anchor().y()));
    const TCellRange marked = grid_.MarkedCells();
    o.I16(platform::Clamp16((marked.FirstColumn - grid_.XPos()) * grid_.CellWidth()));
    o.I16(platform::Clamp16((marked.FirstRow - grid_.YPos()) * grid_.CellHeight()));
    o.I16(platform::Clamp16((marked.LastColumn - grid_.XPos() + 1) * grid_.CellWidth()));
    o.I16(platform::Clamp16((marked.LastRow - grid_.YPos() + 1) * grid_.CellHeight()));
    o.U8(grid_.SelectionVisible() ? 1 : 0);
  }

 private:
  const TPlanGrid& grid_;
};

// What a grid record held, until its window is restored.
class LoadedPlanGrid : public QWidget {
 public:
  int XPos = 0, YPos = 0;
  QPoint Cursor, Anchor;
};

bool LoadPlanGrid(platform::TDesktopReader& reader, platform::TLoadedObject& object) {
  std::vector<platform::TLoadedObject> children;
  int32_t context = 0;
  if (!reader.ReadHelpWindowRecord(object.Record, children, context)) return false;
  platform::ByteReader& in = reader.In();
  platform::ReadLogFont(in);
  in.I16();
  in.I16();
  in.U16();
  in.I16();
  in.ShortString();
  platform::ReadLogFont(in);
  platform::ReadLogFont(in);
  in.I16();
  auto loaded = std::make_unique<LoadedPlanGrid>();
  loaded->Cursor.setX(in.I16());
  loaded->Cursor.setY(in.I16());
  loaded->Anchor.setX(in.I16());
  loaded->Anchor.setY(in.I16());
  in.Skip(4 * 2 + 1);
  if (!in.ok()) return false;
  if (object.Record.Scroller) {
    loaded->XPos = object.Record.Scroller->XPos;
    loaded->YPos = object.Record.Scroller->YPos;
  }
  object.Window = std::move(loaded);
  return true;
}

bool LoadPlanWindow(platform::TDesktopReader& reader, platform::TLoadedObject& object) {
  std::vector<platform::TLoadedObject> children;
  int32_t context = 0;
  if (!reader.ReadHelpWindowRecord(object.Record, children, context)) return false;
  platform::ByteReader& in = reader.In();
  // The document base.
  in.U16();  // the grid child
  in.I16();  // character width
  in.I16();  // line height
  const int year = in.I16();
  in.U8();  // minimised: the window record's style tells it as well
  platform::ReadLogFont(in);
  const std::string planFile = in.ShortString();
  // The plan window.
  const std::string windowName = in.LongString();
  const std::string departmentFile = in.ShortString();
  in.Skip(3 * kHeadingRecordSize);
  for (int i = 0; i < 3; ++i) in.LongString();
  if (!in.ok()) return false;

  // A window whose plan or department is gone is left out; the others load.
  // A window name that does not lead to the file (a relative name kept by an
  // earlier version) gives way to the plan's own full file name.
  std::string path = windowName.empty() ? planFile : windowName;
  if (!planFile.empty() && !platform::FileExists(platform::ExpandPath(path))) path = planFile;
  if (path.empty() || !platform::FileExists(platform::ExpandPath(path))) return true;
  TDepartment* department = OpenDepartment(departmentFile, path);
  if (!department) return true;
  TPlanWindow* window = TPlanWindow::Create(path, department, year);
  if (!window) {
    ReleaseDepartment(department);
    return true;
  }
  for (platform::TLoadedObject& child : children) {
    if (auto* grid = dynamic_cast<LoadedPlanGrid*>(child.Window.get())) {
      window->resize(std::max<int>(object.Record.W, 200), std::max<int>(object.Record.H, 120));
      window->PlanGrid()->Restore(grid->XPos, grid->YPos, grid->Cursor, grid->Anchor);
    }
  }
  object.Window.reset(window);
  return true;
}

}  // namespace

void TPlanWindow::StoreDesktop(platform::TDesktopWriter& out) const {
  const PlanGridRecord grid(*planGrid_);
  out.WriteHelpWindowRecord(platform::WindowRecordOf(this), {&grid}, HelpContext());
  platform::ByteWriter& o = out.Out();
  // The document base: the grid child, the character cell, year, state, font and plan file.
  o.U16(1);
  o.I16(platform::Clamp16(CharWidth()));
  o.I16(platform::Clamp16(LineHeight()));
  o.I16(platform::Clamp16(Year()));
  const QMdiSubWindow* sub = platform::SubWindowOf(const_cast<TPlanWindow*>(this));
  o.U8(sub && sub->isMinimized() ? 1 : 0);
  platform::WriteLogFont(o, platform::FromQFont(Font()));
  o.ShortString(Plan() ? Plan()->FileName : std::string());
  // The plan window: its name, the department file, the heading lines and labels.
  WriteText(o, windowName_);
  o.ShortString(department_ ? department_->FileName : std::string());
  for (const std::string& line : headingLines_) {
    std::string record = line.substr(0, kHeadingRecordSize - 1);
    record.resize(kHeadingRecordSize, '\0');
    o.Bytes(record);
  }
  for (const std::string& label : headingLabels_) WriteText(o, label);
}

void RegisterPlanWindows() {
  platform::RegisterDesktopType(kPlanGridType, LoadPlanGrid);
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
