// The plan window's spreadsheet export and absence import.
#include "ui/plans/plan_spreadsheet.h"

#include <optional>
#include <string>

#include "core/calendar/calendar.h"
#include "core/common/format.h"
#include "core/common/messages.h"
#include "core/common/texts.h"
#include "core/exports/export_target.h"
#include "core/exports/plan_workbook.h"
#include "core/plans/absence_import.h"
#include "core/plans/plan.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/text.h"
#include "ui/plans/import_summary_dialog.h"
#include "ui/plans/plan_history.h"
#include "ui/plans/plan_window.h"
#include "widgets/commands.h"
#include "widgets/frame.h"

namespace zep {

void ExportPlanAsSpreadsheet(TPlanWindow& window) {
  TPlan* plan = window.Plan();
  if (!plan) return;
  // The suggestion is the plan file's name with the year written out: VERKAUF-2027.xlsx.
  const std::string suggestion = PlanExportName(plan->FileName, plan->Year, ".xlsx");
  // A file of the system is refused and an existing file replaced only when the user agrees.
  const std::optional<std::string> name =
      ChooseExportFile(GetText(Text::SpreadsheetExportCaption), "*.xlsx", suggestion);
  if (!name) return;

  std::string error;
  const std::optional<std::string> bytes = PlansAsWorkbook({plan}, CurrentCalendar().get(), error);
  if (!bytes) {
    ShowText(platform::Utf8ToAnsi(error), GetText(Text::ErrorCaption), platform::Icon::Stop);
    return;
  }
  SaveExport(*name, *bytes);
}

void ImportAbsences(TPlanWindow& window) {
  TPlan* plan = window.Plan();
  if (!plan || RefuseChangeOfReadOnlyPlan(*plan)) return;
  const std::optional<std::string> name =
      platform::CurrentHost().ChooseOpenFile(GetText(Text::AbsenceImportCaption), "*.csv");
  if (!name || name->empty()) return;
  // A year of absences comes nowhere near this size.
  constexpr uint64_t kMaxCsvSize = 64ull << 20;
  std::string bytes;
  for (;;) {
    const int code = platform::ReadWholeFile(*name, bytes, kMaxCsvSize);
    if (code == platform::dos::kOk) break;
    if (code == platform::kFileTooLarge) {
      ShowText(Format(GetText(Text::FileTooLarge), *name), GetText(Text::ErrorCaption),
               platform::Icon::Stop);
      return;
    }
    if (IOErrorRetry(code, *name) != RetryAnswer::Retry) return;
  }
  const TAbsenceList list = ReadAbsenceList(bytes, *plan);
  if (!list.Error.empty()) {
    ShowText(platform::Utf8ToAnsi(JoinSentences(list.Error, "Es wurde nichts übernommen.")),
             GetText(Text::AbsenceImportCaption), platform::Icon::Stop);
    return;
  }
  // The whole import is one change for Rückgängig, of the rows and days it touched.
  const std::vector<TPlanRow> before(plan->Rows.begin(), plan->Rows.end());
  const TAbsenceImport done = ApplyAbsenceList(*plan, list.Lines);
  RecordPlanChange(*plan, before);
  platform::UpdateCommandStates();

  const std::string summary = Format(
      platform::Utf8ToAnsi("%d %s aus %s übernommen, %d %s geändert."),
      static_cast<int>(list.Lines.size()), list.Lines.size() == 1 ? "Zeile" : "Zeilen",
      platform::FileNamePart(*name), done.ChangedDays, done.ChangedDays == 1 ? "Tag" : "Tage");
  // Hundreds of warnings would make a message box taller than the screen; the summary dialog
  // lists them in a list that scrolls.
  ShowImportSummary(&window, GetText(Text::AbsenceImportCaption), summary, done.Warnings);
}

void RegisterPlanSpreadsheetCommands() {
  TPlanWindow::SetCommandHook(platform::Id(platform::Command::ExportSpreadsheet),
                              [](TPlanWindow& window) { ExportPlanAsSpreadsheet(window); });
  TPlanWindow::SetCommandHook(platform::Id(platform::Command::ImportAbsences),
                              [](TPlanWindow& window) { ImportAbsences(window); });
}

}  // namespace zep
