// zep department sort: the employees of a department by name or number, with every plan file of
// the department following, in the order German readers expect names.
#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "core/common/messages.h"
#include "core/departments/department.h"
#include "core/plans/plan_files.h"
#include "platform/files.h"
#include "tool/tool.h"
#include "widgets/name_collation.h"

namespace tool {
namespace {

// Sorts the employees of one department file and has its plan files follow the new order. RunSort
// settles the file name, opens the calendar and the department, and turns the options into a key,
// a direction and a case rule. SortOrder works out the order from these, and
// ReorderEmployeesAndPlans applies it to employees and plans together. kSort ties the command line
// to RunSort.
int RunSort(const Arguments& args) {
  const std::string name = DepartmentName(args.Text("DATEI"));
  // An empty name means DepartmentName has already told the user of the wrong extension, so only
  // the exit code is left to give.
  if (name.empty()) return kExitError;
  // The name is tested as DepartmentName completed it: VERKAUF is looked up, and reported, as
  // VERKAUF.ABT.
  if (!platform::FileExists(platform::ResolvePath(platform::ExpandPath(name))))
    return Fail("Datei " + name + " nicht gefunden");
  if (!OpenToolCalendar(args, MissingCalendar::Ignore)) return kExitError;
  zep::TDepartment* d = zep::OpenDepartment(name);
  if (!d) return kExitError;

  // The order must match the choices of --by in kSort, since the option arrives as its position
  // there: "number" is choice 2 and picks kKeys[2].
  static const zep::SortKey kKeys[] = {zep::SortKey::Name, zep::SortKey::FirstName,
                                       zep::SortKey::Number};
  const zep::SortKey key = args.Has("--by") ? kKeys[args.Number("--by")] : zep::SortKey::Name;
  const zep::SortDirection direction =
      args.Has("--descending") ? zep::SortDirection::Descending : zep::SortDirection::Ascending;
  const zep::CaseSensitivity caseSensitivity =
      args.Has("--case") ? zep::CaseSensitivity::Sensitive : zep::CaseSensitivity::Insensitive;
  try {
    // The list of plans serves only the count in the closing message; no list counts as 0 plans.
    const std::optional<zep::PlanFileList> plans = zep::FindPlanFiles(*d, zep::WithBackups::No);
    const size_t planCount = plans ? plans->PlanFiles().size() : 0;
    const std::vector<size_t> order =
        zep::SortOrder(*d, key, direction, caseSensitivity, platform::GermanNameCollation());
    // Employees and plans change together, under the journal of the plan files, or not at all.
    if (!zep::ReorderEmployeesAndPlans(*d, order)) {
      return Fail(d->FileName +
                  " und ihre Pläne bleiben unverändert; es wurde nichts geschrieben.");
    }
    std::printf("%zu Mitarbeiter von %s sortiert; %zu %s\n", d->Employees.size(),
                d->FileName.c_str(), planCount, planCount == 1 ? "Plan folgt" : "Pläne folgen");
  } catch (const std::bad_alloc&) {
    zep::OutOfMemoryMessage();
    return kExitError;
  }
  return kExitOk;
}

const Registrar kSort(
    Command("department sort",
            "sortiert die Mitarbeiter einer Abteilung; die Pläne der Abteilung folgen")
        .Arg("DATEI")
        .Option("--by", "name|firstname|number", "wonach sortiert wird (ohne: name)",
                ValueKind::Choice({"name", "firstname", "number"}))
        .Flag("--descending", "absteigend statt aufsteigend")
        .Flag("--case", "Groß- und Kleinschreibung beachten (nur für Namen)")
        .CalendarOption()
        .Note("Namen stehen in der Ordnung des deutschen Alphabets: Umlaute bei ihren")
        .Note("Grundbuchstaben, ß wie ss. Gleiche Namen tauschen ihre Reihenfolge, wie im Planer.")
        .Note("Abteilungsdatei und Pläne ändern sich zusammen oder gar nicht.")
        .Example("zep department sort VERKAUF.ABT --by number")
        .Run(RunSort));

}  // namespace
}  // namespace tool
