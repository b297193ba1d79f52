// The plan window's iCalendar export.
#include "ui/plans/plan_ical_export.h"

#include <ctime>
#include <string>
#include <vector>

#include "core/common/messages.h"
#include "core/common/texts.h"
#include "core/exports/export_target.h"
#include "core/exports/ical_export.h"
#include "core/plans/day_marks.h"
#include "core/plans/plan.h"
#include "platform/files.h"
#include "platform/host.h"
#include "ui/plans/plan_grid.h"
#include "ui/plans/plan_window.h"

namespace zep {

void ExportPlanAsICalendar(TPlanWindow& window) {
  TPlan* plan = window.Plan();
  TPlanGrid* grid = window.PlanGrid();
  if (!plan || !grid) return;
  std::vector<int> rows;
  const TMarkedRange range = grid->MarkedRange();
  if (!range.SingleCell) {
    for (int r = range.FirstRow; r <= range.LastRow; ++r) rows.push_back(r);
  }
  // The suggestion is the plan file's name with the year written out: VERKAUF-2024.ics.
  const std::string suggestion = PlanExportName(plan->FileName, plan->Year, ".ics");
  // A file of the system is refused and an existing file replaced only when the user agrees.
  const std::optional<std::string> name =
      ChooseExportFile(GetText(Text::ICalendarExportCaption), "*.ics", suggestion);
  if (!name) return;
  SaveExport(*name, PlanAsICalendar(*plan, rows, false, std::time(nullptr)));
}

}  // namespace zep
