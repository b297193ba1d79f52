// The registration of the evaluation windows: their commands on the plan windows, the statistics
// of every document window, and their desktop records.
#include <QMdiSubWindow>
#include <QScrollBar>
#include <algorithm>

#include "core/common/texts.h"
#include "core/plans/plan.h"
#include "platform/files.h"
#include "platform/log_font.h"
#include "ui/plans/evaluation_window.h"
#include "ui/plans/group_window.h"
#include "ui/plans/plan_window.h"
#include "ui/plans/statistics_dialog.h"
#include "widgets/commands.h"
#include "widgets/qt_text.h"

namespace zep {

namespace {

// The heading lines are kept as 366 characters and a terminating zero.
constexpr size_t kHeadingRecordSize = 367;

// The name title is kept in 21 bytes, each static heading in 64.
constexpr size_t kNameTitleSize = 21;
constexpr size_t kStaticHeadingSize = 64;

// A text in a field of fixed size, cut to leave room for the terminating zero.
void WriteFixed(platform::ByteWriter& out, const std::string& text, size_t size) {
  std::string record = text.substr(0, size - 1);
  record.resize(size, '\0');
  out.Bytes(record);
}

// The scroller record of a document grid.
platform::TScrollerRecord ScrollerOf(const TDocumentGrid& grid) {
  platform::TScrollerRecord scroller;
  scroller.XPos = grid.XPos();
  scroller.YPos = grid.YPos();
  scroller.XUnit = platform::Clamp16(grid.CellWidth());
  scroller.YUnit = platform::Clamp16(grid.CellHeight());
  scroller.XRange = grid.MaxXPos();
  scroller.YRange = grid.MaxYPos();
  scroller.XPage = platform::Clamp16(grid.PageWidth());
  scroller.YPage = platform::Clamp16(grid.PageHeight());
  scroller.HasHScroll = 1;
  scroller.HasVScroll = 1;
  return scroller;
}

// The help-aware window record of a grid and the fields every grid writes:
// font, cell size, year word, heading lines and plan file.
void WriteGridBase(platform::TDesktopWriter& out, const TDocumentGrid& grid, int32_t context) {
  platform::TWindowRecord record;
  const QRect g = grid.geometry();
  record.X = platform::Clamp16(g.x());
  record.Y = platform::Clamp16(g.y());
  record.W = platform::Clamp16(g.width());
  record.H = platform::Clamp16(g.height());
  record.Id = 1;
  record.Scroller = ScrollerOf(grid);
  out.WriteHelpWindowRecord(record, {}, context);
  platform::ByteWriter& o = out.Out();
  platform::WriteLogFont(o, platform::FromQFont(grid.Font()));
  o.I16(platform::Clamp16(grid.CellWidth()));
  o.I16(platform::Clamp16(grid.CellHeight()));
  o.U16(grid.YearWord);
  o.I16(platform::Clamp16(grid.HeadingLineCount()));
  o.ShortString(grid.Plan() ? grid.Plan()->FileName : std::string());
}

// The fields of the document base after the help-aware window record.
void WriteDocumentBase(platform::ByteWriter& o, const TDocumentWindow& window) {
  o.U16(1);
  o.I16(platform::Clamp16(window.CharWidth()));
  o.I16(platform::Clamp16(window.LineHeight()));
  o.I16(platform::Clamp16(window.Year()));
  const QMdiSubWindow* sub = platform::SubWindowOf(const_cast<TDocumentWindow*>(&window));
  o.U8(sub && sub->isMinimized() ? 1 : 0);
  platform::WriteLogFont(o, platform::FromQFont(window.Font()));
  o.ShortString(window.Plan() ? window.Plan()->FileName : std::string());
}

struct TDocumentBase {
  int Year = 0;
  std::string PlanFile;
};

TDocumentBase ReadDocumentBase(platform::ByteReader& in) {
  TDocumentBase base;
  in.U16();  // the grid child
  in.I16();  // character width
  in.I16();  // line height
  base.Year = in.I16();
  in.U8();  // minimised: the window record's style tells it as well
  in.Skip(platform::kLogFontSize);
  base.PlanFile = in.ShortString();
  return base;
}

// Skips the grid base fields; false when the record is short.
bool SkipGridBase(platform::ByteReader& in) {
  in.Skip(platform::kLogFontSize);
  in.I16();
  in.I16();
  in.U16();
  in.I16();
  in.ShortString();
  return in.ok();
}

// What a grid record held, until its window is restored.
class LoadedGrid : public QWidget {
 public:
  int XPos = 0, YPos = 0;
};

bool LoadEvaluationGrid(platform::TDesktopReader& reader, platform::TLoadedObject& object) {
  std::vector<platform::TLoadedObject> children;
  int32_t context = 0;
  if (!reader.ReadHelpWindowRecord(object.Record, children, context)) return false;
  if (!SkipGridBase(reader.In())) return false;
  auto loaded = std::make_unique<LoadedGrid>();
  if (object.Record.Scroller) {
    loaded->XPos = object.Record.Scroller->XPos;
    loaded->YPos = object.Record.Scroller->YPos;
  }
  object.Window = std::move(loaded);
  return true;
}

// Restores the size of a loaded window and the view of its grid.
void RestoreView(TDocumentWindow& window, const platform::TLoadedObject& object,
                 std::vector<platform::TLoadedObject>& children) {
  window.resize(std::max<int>(object.Record.W, 200), std::max<int>(object.Record.H, 120));
  for (platform::TLoadedObject& child : children) {
    if (auto* grid = dynamic_cast<LoadedGrid*>(child.Window.get())) {
      window.LayoutGrid();
      if (window.Grid()) window.Grid()->ScrollTo(grid->XPos, grid->YPos);
    }
  }
}

bool LoadEvaluationWindow(platform::TDesktopReader& reader, platform::TLoadedObject& object) {
  std::vector<platform::TLoadedObject> children;
  int32_t context = 0;
  if (!reader.ReadHelpWindowRecord(object.Record, children, context)) return false;
  platform::ByteReader& in = reader.In();
  const TDocumentBase base = ReadDocumentBase(in);
  in.Skip(kNameTitleSize + 2 * kStaticHeadingSize);
  const int month = in.I16();
  in.I16();  // first day
  in.I16();  // last day
  if (!in.ok()) return false;
  // A window whose plan is gone is left out; the others load. The headings
  // are made afresh from the user-defined kinds as they are now.
  if (base.PlanFile.empty() || month < 0 || month > 12 ||
      !platform::FileExists(platform::ExpandPath(base.PlanFile)))
    return true;
  TEvaluationWindow* window = TEvaluationWindow::Create(base.PlanFile, month);
  if (!window) return true;
  RestoreView(*window, object, children);
  object.Window.reset(window);
  return true;
}

bool LoadGroupGrid(platform::TDesktopReader& reader, platform::TLoadedObject& object) {
  std::vector<platform::TLoadedObject> children;
  int32_t context = 0;
  if (!reader.ReadHelpWindowRecord(object.Record, children, context)) return false;
  platform::ByteReader& in = reader.In();
  if (!SkipGridBase(in)) return false;
  in.I16();  // days in year
  if (!in.ok()) return false;
  auto loaded = std::make_unique<LoadedGrid>();
  if (object.Record.Scroller) {
    loaded->XPos = object.Record.Scroller->XPos;
    loaded->YPos = object.Record.Scroller->YPos;
  }
  object.Window = std::move(loaded);
  return true;
}

bool LoadGroupWindow(platform::TDesktopReader& reader, platform::TLoadedObject& object) {
  std::vector<platform::TLoadedObject> children;
  int32_t context = 0;
  if (!reader.ReadHelpWindowRecord(object.Record, children, context)) return false;
  platform::ByteReader& in = reader.In();
  const TDocumentBase base = ReadDocumentBase(in);
  in.I16();  // days in year
  in.Skip(3 * kHeadingRecordSize);
  for (int i = 0; i < 3; ++i) in.LongString();
  if (!in.ok()) return false;
  // The heading lines are made afresh from the plan's year and the calendar.
  if (base.PlanFile.empty() || !platform::FileExists(platform::ExpandPath(base.PlanFile)))
    return true;
  TGroupWindow* window = TGroupWindow::Create(base.PlanFile);
  if (!window) return true;
  RestoreView(*window, object, children);
  object.Window.reset(window);
  return true;
}

// The record of a grid for the moment its window's record is written.
class GridRecord : public platform::TDesktopObject {
 public:
  GridRecord(const TDocumentGrid& grid, uint16_t type, int daysInYear)
      : grid_(grid), type_(type), daysInYear_(daysInYear) {}
  uint16_t DesktopType() const override { return type_; }
  void StoreDesktop(platform::TDesktopWriter& out) const override {
    WriteGridBase(out, grid_, grid_.Document() ? grid_.Document()->HelpContext() : 0);
    if (daysInYear_ != 0) out.Out().I16(platform::Clamp16(daysInYear_));
  }

 private:
  const TDocumentGrid& grid_;
  uint16_t type_;
  int daysInYear_;
};

}  // namespace

void TGroupWindow::StoreDesktop(platform::TDesktopWriter& out) const {
  const GridRecord grid(*GroupGrid(), kGroupGridType, GroupGrid()->DaysInYear());
  out.WriteHelpWindowRecord(platform::WindowRecordOf(this), {&grid}, HelpContext());
  platform::ByteWriter& o = out.Out();
  WriteDocumentBase(o, *this);
  o.I16(platform::Clamp16(GroupGrid()->DaysInYear()));
  for (int i = 0; i < 3; ++i) WriteFixed(o, HeadingLine(i), kHeadingRecordSize);
  for (int i = 0; i < 3; ++i) o.LongString(HeadingLabel(i));
}

void TEvaluationWindow::StoreDesktop(platform::TDesktopWriter& out) const {
  const GridRecord grid(*EvaluationGrid(), kEvaluationGridType, 0);
  out.WriteHelpWindowRecord(platform::WindowRecordOf(this), {&grid}, HelpContext());
  platform::ByteWriter& o = out.Out();
  WriteDocumentBase(o, *this);
  // The static headings are the fixed columns, without those of the user-defined kinds.
  WriteFixed(o, Headings().NameTitle, kNameTitleSize);
  WriteFixed(o, GetText(Text::EvaluationHeading1), kStaticHeadingSize);
  WriteFixed(o, GetText(Text::EvaluationHeading2), kStaticHeadingSize);
  o.I16(platform::Clamp16(Month()));
  o.I16(platform::Clamp16(FirstDay()));
  o.I16(platform::Clamp16(LastDay()));
}

void RegisterEvaluationWindows() {
  TPlanWindow::SetCommandHook(platform::Id(platform::Command::YearEvaluation),
                              [](TPlanWindow& window) {
                                if (window.Plan()) OpenEvaluationWindow(window.Plan()->FileName, 0);
                              });
  TPlanWindow::SetCommandHook(platform::Id(platform::Command::MonthEvaluation),
                              [](TPlanWindow& window) {
                                if (!window.Plan()) return;
                                const int month = ChooseEvaluationMonth(&window);
                                if (month != 0)
                                  OpenEvaluationWindow(window.Plan()->FileName, month);
                              });
  TPlanWindow::SetCommandHook(platform::Id(platform::Command::CheckGroups),
                              [](TPlanWindow& window) {
                                if (window.Plan()) OpenGroupWindow(window.Plan()->FileName);
                              });
  TDocumentWindow::StatisticsHook() = [](QWidget* owner, TPlan& plan) {
    ShowStatistics(owner, plan);
  };
  platform::RegisterDesktopType(kGroupGridType, LoadGroupGrid);
  platform::RegisterDesktopType(kGroupWindowType, LoadGroupWindow);
  platform::RegisterDesktopType(kEvaluationGridType, LoadEvaluationGrid);
  platform::RegisterDesktopType(kEvaluationWindowType, LoadEvaluationWindow);
}

}  // namespace zep
