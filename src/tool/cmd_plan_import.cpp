// zep plan import: absences from a spreadsheet, marked in the plan as plan mark marks them.
#include <cstdio>
#include <string>

#include "core/common/format.h"
#include "core/common/messages.h"
#include "core/common/texts.h"
#include "core/plans/absence_import.h"
#include "core/plans/plan.h"
#include "platform/files.h"
#include "platform/text.h"
#include "tool/plan_tool.h"
#include "tool/tool.h"

namespace tool {
namespace {

// The largest CSV file the import reads; a year of absences of a department
// comes nowhere near it.
constexpr uint64_t kMaxCsvSize = 64ull << 20;

// The marks are set in the plan in memory, and only SavePlan at the end writes them. Each return
// before it therefore leaves the plan file as it was.
int RunImport(const Arguments& args) {
  ToolPlan plan(args, "plan import");
  if (!plan) return plan.ExitCode();
  const std::string& csvName = args.Text("CSV");
  std::string csv;
  const int readCode = platform::ReadWholeFile(csvName, csv, kMaxCsvSize);
  // This code also differs from kOk, so it has to be tested before the general read error or its
  // own message would never appear. The 64 MiB in the text is kMaxCsvSize written out, and the two
  // must change together.
  if (readCode == platform::kFileTooLarge)
    return Fail("Datei " + csvName + " ist größer als 64 MiB. Es wurde nichts geschrieben.");
  if (readCode != platform::dos::kOk)
    return Fail("Datei " + csvName + " kann nicht gelesen werden");

  // Every line is checked before the plan is touched.
  const zep::TAbsenceList list = zep::ReadAbsenceList(csv, *plan);
  // One bad line is enough to end here, so ApplyAbsenceList never gets part of a file.
  if (!list.Error.empty())
    return Fail(zep::JoinSentences(list.Error, "Es wurde nichts geschrieben."));
  const zep::TAbsenceImport done = zep::ApplyAbsenceList(*plan, list.Lines);
  // Warnings do not stop the import. They are shown before saving, so they appear even if SavePlan
  // then fails.
  for (const std::string& warning : done.Warnings)
    zep::ShowText(warning, zep::GetText(zep::Text::Attention), platform::Icon::Exclamation);
  if (!zep::SavePlan(*plan)) return Fail(plan->FileName + " bleibt unverändert.");
  // Lines and days are counted apart: a single line from 2027-05-03 to 2027-05-14 is one "Zeile"
  // but can change several days. Zero takes the plural.
  std::printf("%zu %s aus %s übernommen, %d %s geändert\n", list.Lines.size(),
              list.Lines.size() == 1 ? "Zeile" : "Zeilen", csvName.c_str(), done.ChangedDays,
              done.ChangedDays == 1 ? "Tag" : "Tage");
  return kExitOk;
}

const Registrar kImport(
    PlanCommand("plan import",
                "setzt die Abwesenheiten einer CSV-Datei (Nummer;Art;Von;Bis) und speichert den "
                "Plan")
        .Arg("CSV")
        .CalendarOption()
        .Note("Je Zeile: Mitarbeiternummer, Art, erster und letzter Tag, getrennt durch")
        .Note("Semikolon oder Tabulator, in UTF-8 oder Windows-1252; eine erste Zeile")
        .Note("Nummer;Art;Von;Bis wird übergangen, ein leeres Bis ist der Tag Von. Art: die")
        .Note("Wörter von plan mark, 1 bis 8 oder der Name einer eigenen Art. Gesetzt wird wie")
        .Note("mit plan mark; eine Zeile mit unbekanntem Mitarbeiter, unbekannter Art oder")
        .Note("falschem Datum weist die ganze Datei mit ihrer Zeilennummer ab, nichts wird")
        .Note("geschrieben.")
        .Example("zep plan import VERKAUF.ABT --year 2027 urlaub.csv, mit urlaub.csv:")
        .Example("  7;urlaub;2027-05-03;2027-05-14")
        .Example("  9;Schulung;4.3.2027;")
        .Run(RunImport));

}  // namespace
}  // namespace tool
