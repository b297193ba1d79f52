// zep plan xlsx: the year plan as an XLSX workbook for spreadsheet programs.
#include <cstdio>
#include <string>

#include "core/calendar/calendar.h"
#include "core/common/messages.h"
#include "core/exports/export_target.h"
#include "core/exports/plan_workbook.h"
#include "core/plans/plan.h"
#include "platform/files.h"
#include "platform/text.h"
#include "tool/plan_tool.h"
#include "tool/tool.h"

namespace tool {
namespace {

int RunPlanWorkbook(const Arguments& args) {
  ToolPlan plan(args, "plan xlsx");
  if (!plan) return plan.ExitCode();
  const std::string& target = args.Text("DATEI");
  // A file of the system or a locked file is refused; a pipe, a device and "-" are written into.
  if (const zep::TExportTarget to = zep::ExamineExportTarget(target); !to.Writable())
    return Fail(platform::AnsiToUtf8(to.Reason));
  std::string error;
  const std::optional<std::string> bytes =
      zep::PlansAsWorkbook({&*plan}, zep::CurrentCalendar().get(), error);
  if (!bytes) return Fail(target + " nicht geschrieben: " + error);
  const int code = zep::WriteExport(target, *bytes);
  if (code != platform::dos::kOk)
    return Fail(target + " nicht geschrieben: " + platform::AnsiToUtf8(zep::IOErrorMessage(code)));
  const int rows = plan->Rows.Count();
  // The report goes to standard error when the workbook itself went to standard output.
  const bool toStandardOutput = target == zep::kStandardOutputName;
  std::fprintf(toStandardOutput ? stderr : stdout,
               "Jahresplan %d, %d Mitarbeiter, nach %s geschrieben\n", plan->Year, rows,
               toStandardOutput ? "der Standardausgabe" : target.c_str());
  return kExitOk;
}

const Registrar kPlanWorkbook(
    PlanCommand("plan xlsx", "schreibt den Jahresplan als XLSX-Tabelle für Tabellenkalkulationen")
        .Arg("DATEI")
        .CalendarOption()
        .Note("Ein Blatt mit einer Zeile je Mitarbeiter und einer Spalte je Tag (Monat, Tag,")
        .Note("Wochentag und Kalenderwoche darüber), das Zeichen jedes Tages in der Farbe seiner")
        .Note("Art, dahinter Urlaub/Jahr, genommen, Rest und Rest Vorjahr; ein zweites Blatt")
        .Note("\"Legende\" erklärt Zeichen und Farben. Gedruckt wird quer, ein Monat je Seite.")
        .Example("zep plan xlsx VERKAUF.ABT --year 2027 verkauf-2027.xlsx")
        .Run(RunPlanWorkbook));

}  // namespace
}  // namespace tool
