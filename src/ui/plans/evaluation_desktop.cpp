// The registration of the evaluation windows: their commands on the plan windows, the statistics
// of every document window, and their desktop records.
#include <QMdiSubWindow>
#include <QScrollBar>
#include <algorithm>

#include "core/common/texts.h"
#include "core/plans/plan.h"
#include "platform/files.h"
#include "ui/plans/document_desktop.h"
#include "ui/plans/evaluation_window.h"
#include "ui/plans/group_window.h"
#include "ui/plans/plan_window.h"
#include "ui/plans/statistics_dialog.h"
#include "widgets/commands.h"
#include "widgets/qt_text.h"

namespace zep {

namespace {

// The record of the group grid: the grid base and the days of the year.
struct TGroupGridFields {
  TGridBaseFields Base;
  int16_t DaysInYear = 0;

  template <class Fields, class Record>
  static void Describe(Fields& f, Record& r) {
    TGridBaseFields::Describe(f, r.Base);
    f.I16(r.DaysInYear);
  }
};

// The record of the group window: the document base, the days of the year, the heading lines
// and their labels.
struct TGroupWindowFields {
  TDocumentBaseFields Base;
  int16_t DaysInYear = 0;
  THeadingFields Headings;

  template <class Fields, class Record>
  static void Describe(Fields& f, Record& r) {
    TDocumentBaseFields::Describe(f, r.Base);
    f.I16(r.DaysInYear);
    THeadingFields::Describe(f, r.Headings);
  }
};

// The record of the evaluation window: the document base, the name title in 21 bytes, the two
// static headings in 64 bytes each, and the month with its first and last day.
struct TEvaluationWindowFields {
  static constexpr size_t kNameTitleSize = 21;
  static constexpr size_t kStaticHeadingSize = 64;
  TDocumentBaseFields Base;
  std::string NameTitle;
  std::string StaticHeading1;
  std::string StaticHeading2;
  int16_t Month = 0;
  int16_t FirstDay = 0;
  int16_t LastDay = 0;

  template <class Fields, class Record>
  static void Describe(Fields& f, Record& r) {
    TDocumentBaseFields::Describe(f, r.Base);
    f.FixedText(r.NameTitle, kNameTitleSize);
    f.FixedText(r.StaticHeading1, kStaticHeadingSize);
    f.FixedText(r.StaticHeading2, kStaticHeadingSize);
    f.I16(r.Month);
    f.I16(r.FirstDay);
    f.I16(r.LastDay);
  }
};

// Restores the size of a loaded window and the view of its grid.
void RestoreView(TDocumentWindow& window, const platform::TLoadedObject& object,
                 std::vector<platform::TLoadedObject>& children) {
  window.resize(std::max<int>(object.Record.W, 200), std::max<int>(object.Record.H, 120));
  for (platform::TLoadedObject& child : children) {
    if (auto* grid = dynamic_cast<TLoadedGridView*>(child.Window.get())) {
      window.LayoutGrid();
      if (window.Grid()) window.Grid()->ScrollTo(grid->XPos, grid->YPos);
    }
  }
}

bool LoadEvaluationWindow(platform::TDesktopReader& reader, platform::TLoadedObject& object) {
  std::vector<platform::TLoadedObject> children;
  TEvaluationWindowFields fields;
  if (!ReadRecord(reader, object, children, fields)) return false;
  // A window whose plan is gone is left out; the others load. The headings
  // are made afresh from the user-defined kinds as they are now.
  const std::string& planFile = fields.Base.PlanFile;
  if (planFile.empty() || fields.Month < 0 || fields.Month > 12 ||
      !platform::FileExists(platform::ExpandPath(planFile)))
    return true;
  TEvaluationWindow* window = TEvaluationWindow::Create(planFile, fields.Month);
  if (!window) return true;
  RestoreView(*window, object, children);
  object.Window.reset(window);
  return true;
}

bool LoadGroupWindow(platform::TDesktopReader& reader, platform::TLoadedObject& object) {
  std::vector<platform::TLoadedObject> children;
  TGroupWindowFields fields;
  if (!ReadRecord(reader, object, children, fields)) return false;
  // The heading lines are made afresh from the plan's year and the calendar.
  const std::string& planFile = fields.Base.PlanFile;
  if (planFile.empty() || !platform::FileExists(platform::ExpandPath(planFile))) return true;
  TGroupWindow* window = TGroupWindow::Create(planFile);
  if (!window) return true;
  RestoreView(*window, object, children);
  object.Window.reset(window);
  return true;
}

}  // namespace

void TGroupWindow::StoreDesktop(platform::TDesktopWriter& out) const {
  TGroupGridFields gridFields;
  gridFields.Base = GridBaseOf(*GroupGrid());
  gridFields.DaysInYear = platform::Clamp16(GroupGrid()->DaysInYear());
  const TGridDesktopRecord grid(*GroupGrid(), kGroupGridType, gridFields);
  TGroupWindowFields fields;
  fields.Base = DocumentBaseOf(*this);
  fields.DaysInYear = gridFields.DaysInYear;
  for (size_t i = 0; i < 3; ++i) {
    fields.Headings.Lines[i] = HeadingLine(static_cast<int>(i));
    fields.Headings.Labels[i] = HeadingLabel(static_cast<int>(i));
  }
  WriteDocumentRecord(out, *this, grid, fields);
}

void TEvaluationWindow::StoreDesktop(platform::TDesktopWriter& out) const {
  const TGridDesktopRecord grid(*EvaluationGrid(), kEvaluationGridType,
                                GridBaseOf(*EvaluationGrid()));
  TEvaluationWindowFields fields;
  fields.Base = DocumentBaseOf(*this);
  // The static headings are the fixed columns, without those of the user-defined kinds.
  fields.NameTitle = Headings().NameTitle;
  fields.StaticHeading1 = GetText(Text::EvaluationHeading1);
  fields.StaticHeading2 = GetText(Text::EvaluationHeading2);
  fields.Month = platform::Clamp16(Month());
  fields.FirstDay = platform::Clamp16(FirstDay());
  fields.LastDay = platform::Clamp16(LastDay());
  WriteDocumentRecord(out, *this, grid, fields);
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
  platform::RegisterDesktopType(kGroupGridType, LoadGridRecord<TGroupGridFields>);
  platform::RegisterDesktopType(kGroupWindowType, LoadGroupWindow);
  platform::RegisterDesktopType(kEvaluationGridType, LoadGridRecord<TGridBaseFields>);
  platform::RegisterDesktopType(kEvaluationWindowType, LoadEvaluationWindow);
}

}  // namespace zep
