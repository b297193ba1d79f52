// The plan window's spreadsheet export.
#include "ui/plans/plan_spreadsheet.h"

#include <optional>
#include <string>

#include "core/calendar/calendar.h"
#include "core/common/messages.h"
#include "core/common/texts.h"
#include "core/exports/plan_workbook.h"
#include "core/plans/plan.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/text.h"
#include "ui/plans/plan_window.h"
#include "widgets/commands.h"

namespace zep {

void ExportPlanAsSpreadsheet(TPlanWindow& window) {
  TPlan* plan = window.Plan();
  if (!plan) return;
  // The suggestion is the plan file's name with the year written out: VERKAUF-2027.xlsx.
  std::string suggestion = plan->FileName;
  const size_t dot = suggestion.rfind('.');
  if (dot != std::string::npos && dot > suggestion.rfind('/')) suggestion.resize(dot);
  suggestion += "-" + std::to_string(plan->Year) + ".xlsx";
  std::optional<std::string> name = platform::CurrentHost().ChooseSaveFile(
      GetText(Text::SpreadsheetExportCaption), "*.xlsx", suggestion);
  if (!name || name->empty()) return;
  if (platform::FileNamePart(*name).find('.') == std::string::npos) *name += ".xlsx";

  std::string error;
  const std::optional<std::string> bytes = PlansAsWorkbook({plan}, CurrentCalendar.get(), error);
  if (!bytes) {
    ShowText(platform::Utf8ToAnsi(error), GetText(Text::ErrorCaption), platform::Icon::Stop);
    return;
  }
  for (;;) {
    const int code = platform::AtomicWriteFile(*name, *bytes);
    if (code == platform::dos::kOk) return;
    if (IOErrorRetry(code, *name) != RetryAnswer::Retry) return;
  }
}

void RegisterPlanSpreadsheetCommands() {
  TPlanWindow::SetCommandHook(platform::Id(platform::Command::ExportSpreadsheet),
                              [](TPlanWindow& window) { ExportPlanAsSpreadsheet(window); });
}

}  // namespace zep
