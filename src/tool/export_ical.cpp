// zep plan ical and zep calendar ical: absences and holidays as iCalendar files.
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "core/calendar/calendar.h"
#include "core/common/messages.h"
#include "core/departments/department.h"
#include "core/exports/export_target.h"
#include "core/exports/ical_export.h"
#include "core/plans/plan.h"
#include "platform/files.h"
#include "platform/text.h"
#include "tool/plan_tool.h"
#include "tool/tool.h"

namespace tool {
namespace {

// Why the target cannot take the export (a file of the system, a locked file, a folder), or
// an empty text; found before anything is made.
std::string TargetFault(const std::string& target) {
  // Reason comes in the Windows character set and is converted, because Fail expects UTF-8.
  return platform::AnsiToUtf8(zep::ExamineExportTarget(target).Reason);
}

// Writes the text and says how many events it holds; on standard error when
// the text itself goes to standard output.
int WriteICalendar(const std::string& target, const std::string& text) {
  const int code = zep::WriteExport(target, text);
  if (code != platform::dos::kOk) {
    // The target is examined once more after a failed write, since it may have been locked after
    // the first check. If no reason is found, the text for the error code is used.
    if (const std::string fault = TargetFault(target); !fault.empty()) return Fail(fault);
    return Fail(target + " nicht geschrieben: " + platform::AnsiToUtf8(zep::IOErrorMessage(code)));
  }
  size_t events = 0;
  // Counts the opening lines of the events in the finished text. The search goes on one character
  // after each hit, otherwise it would find the same one for ever.
  for (size_t at = text.find("BEGIN:VEVENT"); at != std::string::npos;
       at = text.find("BEGIN:VEVENT", at + 1)) {
    ++events;
  }
  // The count must not mix with the calendar data when that goes to standard output. One event
  // gives "1 Termin", none gives "0 Termine".
  const bool toStandardOutput = target == zep::kStandardOutputName;
  std::fprintf(toStandardOutput ? stderr : stdout, "%zu %s nach %s geschrieben\n", events,
               events == 1 ? "Termin" : "Termine",
               toStandardOutput ? "der Standardausgabe" : target.c_str());
  return kExitOk;
}

// Opens the plan, checks the target, turns employee numbers into rows and hands the text to
// WriteICalendar. When the plan cannot be opened, ToolPlan supplies the exit code.
int RunPlanICalendar(const Arguments& args) {
  ToolPlan plan(args, "plan ical");
  if (!plan) return plan.ExitCode();
  if (const std::string fault = TargetFault(args.Text("ZIEL")); !fault.empty()) return Fail(fault);
  // Stays empty when --employee is not given; otherwise it holds one row per occurrence, in the
  // order of the command line.
  std::vector<int> rows;
  for (const std::string& number : args.Values("--employee")) {
    int value = 0;
    // The result needs no check, because the parser has already accepted each value as a number in
    // range. Arguments::Number would not do here: it keeps just the last value of a repeated
    // option.
    ParseInt(number, value);
    const int row = zep::EmployeePosition(*plan->Department, value);
    // Refuses a number the department does not have and also an employee whose position lies
    // beyond the rows of this plan.
    if (row < 0 || row >= plan->Rows.Count())
      return Fail("plan ical: kein Mitarbeiter mit der Nummer " + number);
    rows.push_back(row);
  }
  return WriteICalendar(args.Text("ZIEL"),
                        zep::PlanAsICalendar(*plan, rows, args.Has("--free"), std::time(nullptr)));
}

// The target is examined before the calendar is loaded, so an unusable target is reported first.
// JAHR arrives already checked against the range declared below.
int RunCalendarICalendar(const Arguments& args) {
  if (const std::string fault = TargetFault(args.Text("ZIEL")); !fault.empty()) return Fail(fault);
  std::unique_ptr<zep::TCalendar> calendar = LoadToolCalendar(args, MissingCalendar::Report);
  if (!calendar) return Fail("kein Kalender");
  return WriteICalendar(args.Text("ZIEL"),
                        zep::HolidaysAsICalendar(*calendar, args.Number("JAHR"), args.Has("--all"),
                                                 std::time(nullptr)));
}

// RepeatableOption is what lets --employee occur several times; with a plain Option the parser
// would refuse the second one.
const Registrar kPlanICalendar(
    PlanCommand("plan ical", "schreibt die Abwesenheiten als iCalendar-Datei für Kalenderprogramme")
        .Arg("ZIEL")
        .RepeatableOption("--employee", "NUMMER", "nur dieser Mitarbeiter (mehrmals möglich)",
                          ValueKind::Number(-32768, 32767, "Mitarbeiternummer"))
        .Flag("--free", "auch die freien Tage")
        .CalendarOption()
        .Note("Je Abwesenheit ein ganztägiger Termin, die Zeiträume wie im Mitarbeiterplan,")
        .Note(
            "doch endet ein Termin mit dem letzten Tag, der kein Wochenende und kein Feiertag ist;")
        .Note("ein neuer Export derselben Zeiträume ersetzt die Termine, statt sie zu verdoppeln.")
        .Example("zep plan ical VERKAUF.027 urlaub-2027.ics --employee 1 --employee 3")
        .Run(RunPlanICalendar));
const Registrar kCalendarICalendar(
    Command("calendar ical", "schreibt die Feiertage eines Jahres als iCalendar-Datei")
        .Arg("JAHR", ValueKind::Number(1582, 2399, "Jahr"))
        .Arg("ZIEL")
        .Flag("--all", "auch die inaktiven Feiertage, als \"(inaktiv)\" gekennzeichnet")
        .CalendarOption()
        .Example("zep calendar ical 2027 feiertage-2027.ics")
        .Run(RunCalendarICalendar));

}  // namespace
}  // namespace tool
