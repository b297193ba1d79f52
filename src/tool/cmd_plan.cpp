// The plan subcommands of zep: make a plan file, mark days, show the plan and its evaluation, carry
// leave over.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/calendar/calendar.h"
#include "core/common/format.h"
#include "core/departments/department.h"
#include "core/departments/display_settings.h"
#include "core/departments/user_kinds.h"
#include "core/plans/day_marks.h"
#include "core/plans/evaluation.h"
#include "core/plans/kind_words.h"
#include "core/plans/plan.h"
#include "core/plans/plan_view.h"
#include "platform/files.h"
#include "platform/text.h"
#include "tool/plan_tool.h"
#include "tool/tool.h"

namespace tool {
namespace {

using zep::TPlan;

// Makes, marks, shows, evaluates and checks the yearly plan of a department, and takes over leave
// from the year before. Apart from RunNew, the handlers open their plan through ToolPlan and
// return its exit code when that fails. RunMark and RunCarryOver change the plan in memory and
// must then call SavePlan; the others leave an opened plan unsaved. Names and day symbols stay in
// ANSI while lines are put together and become UTF-8 on output, in Print or in the line lambda of
// RunEvaluate. The registrars at the end tie the command words to the handlers.
void Print(const std::string& ansi) {
  const std::string line = platform::AnsiToUtf8(ansi) + "\n";
  std::fwrite(line.data(), 1, line.size(), stdout);
}

// The width counts bytes, so the text must still be ANSI, one byte to a character. In UTF-8
// "Müller" has 7 bytes for 6 characters and would shift its row one column to the left. A text
// longer than the width is returned whole, not cut.
std::string Padded(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// A negative MaxNameLength counts as 0, because the cast to size_t would otherwise make a huge
// width of it. The extra 1 keeps a blank between the longest name and the first day: 12 gives 13,
// and -1 gives 1.
size_t NameWidth() {
  return static_cast<size_t>(zep::MaxNameLength() < 0 ? 0 : zep::MaxNameLength()) + 1;
}

int RunNew(const Arguments& args) {
  // The year is taken as the dialog of a new plan takes it: 95 is 1995, 5 is 2005.
  const int year = zep::CompletedPlanYear(args.Number("JAHR"));
  // CompletedPlanYear answers 0 for a year it cannot use; the message quotes JAHR as it was typed,
  // not as completed.
  if (year == 0) {
    return UsageError("plan new: JAHR \"" + args.Text("JAHR") +
                      "\" liegt nicht im Kalenderbereich (1582 bis 2399)");
  }
  if (!OpenToolCalendar(args, MissingCalendar::Report)) return Fail("kein Kalender");
  if (!ReadSettings()) return kExitError;
  zep::TDepartment* department = zep::OpenDepartment(args.Text("ABTEILUNG"));
  if (!department) return kExitError;
  const std::string path = zep::PlanFileName(*department, year);
  // A plan file that exists is left as it is and counts as success, so a repeated call prints the
  // same path and ends with kExitOk.
  if (!platform::FileExists(path) && !zep::CreatePlanFile(*department, year, zep::NewPlan::Yes))
    return kExitError;
  std::printf("%s\n", path.c_str());
  return kExitOk;
}

// The kinds of day that plan mark sets, by the word that names them; the
// words "1" to "8" stand for the user-defined kinds.
const auto& kKinds = zep::kKindWords;
// Choices below this number are named kinds, and those from it on are the user's own; RunMark
// splits them here.
const int kNamedKinds = static_cast<int>(zep::kKindWords.size());

// Builds the choices for ART, named words first and then the numbers of the user's kinds. RunMark
// gets the position in this list, so the order of the two loops is part of the contract. With N
// named words, "1" is position N and "3" is position N + 2.
ValueKind KindWord() {
  std::vector<std::string> words;
  words.reserve(kKinds.size() + zep::kUserKindCount);
  for (const zep::TKindWord& k : kKinds) words.push_back(k.Word);
  for (int i = 1; i <= zep::kUserKindCount; ++i) words.push_back(std::to_string(i));
  ValueKind kind = ValueKind::Choice(std::move(words));
  // The text of expected values is built anew, so that the numbers appear as a range instead of
  // one by one.
  kind.expected.clear();
  for (const zep::TKindWord& k : kKinds) kind.expected += std::string(k.Word) + ", ";
  // Takes off the ", " after the last word before " oder 1 bis ..." follows; this relies on kKinds
  // holding at least one word.
  kind.expected.resize(kind.expected.size() - 2);
  kind.expected += " oder 1 bis " + std::to_string(zep::kUserKindCount);
  return kind;
}

int RunMark(const Arguments& args) {
  ToolPlan plan(args, "plan mark");
  if (!plan) return plan.ExitCode();

  const int choice = args.Number("ART");
  zep::DayWord value = 0;
  if (choice < kNamedKinds) {
    value = kKinds[static_cast<size_t>(choice)].Value;
  } else {
    // The position among the user's kinds counts from 0, though the user types from 1: "3" gives
    // kind 2. An inactive kind is refused before the plan is touched.
    const int kind = choice - kNamedKinds;
    if (!zep::UserKinds()[static_cast<size_t>(kind)].Active)
      return Fail("plan mark: die Abwesenheitsart " + args.Text("ART") + " ist nicht aktiv");
    value = zep::UserKindBit(kind);
  }

  int16_t d1, m1, y1, d2, m2, y2;
  zep::JulianDayToDate(args.Date("VON"), d1, m1, y1);
  zep::JulianDayToDate(args.Date("BIS"), d2, m2, y2);
  // Both dates must be in the plan's year, because DayOfYear below keeps only the day within a
  // year; a date of another year would mark the same day of this plan.
  if (y1 != plan->Year || y2 != plan->Year)
    return Fail(zep::Format("VON und BIS müssen im Jahr %d des Plans liegen", plan->Year));
  // Employee numbers become positions in the department's list, which serve as row indexes of the
  // plan. The marked rows thus follow the order of the department, not the size of the numbers.
  const int firstRow = zep::EmployeePosition(*plan->Department, args.Number("ERSTER"));
  const int lastRow = zep::EmployeePosition(*plan->Department, args.Number("LETZTER"));
  if (firstRow < 0) return Fail("kein Mitarbeiter mit der Nummer " + args.Text("ERSTER"));
  if (lastRow < 0) return Fail("kein Mitarbeiter mit der Nummer " + args.Text("LETZTER"));
  // The positions come from the department but index the rows of the plan, which may be fewer.
  // Neither is negative here, so testing the larger one covers both.
  if (std::max(firstRow, lastRow) >= plan->Rows.Count())
    return Fail("der Plan hat keine Zeile für diesen Mitarbeiter");

  const int fromDay = zep::DayOfYear(d1, m1, y1);
  const int toDay = zep::DayOfYear(d2, m2, y2);
  // This changes the plan in memory only; the file follows with SavePlan, whose failure becomes
  // the exit code.
  zep::SetDayMark(*plan, zep::TMarkedRange::Between(firstRow, fromDay, lastRow, toDay), value);
  return zep::SavePlan(*plan) ? kExitOk : kExitError;
}

// "Zeichen: U Urlaub, ..." for the symbols of the settings and the active
// kinds of the user's own, so that the rows of plan show can be read.
std::string SymbolLegend() {
  const std::pair<int, const char*> kinds[] = {
      {zep::kSymbolLeave, "Urlaub"},
      {zep::kSymbolSpecialLeave, "Sonderurlaub"},
      {zep::kSymbolHalfDay, "halber Tag"},
      {zep::kSymbolAbsence, "Fehltag"},
      {zep::kSymbolFree, "freier Tag"},
      {zep::kSymbolWorkingDay, "Arbeitstag"},
      {zep::kSymbolWeekend, "Wochenende"},
      {zep::kSymbolHoliday, "Feiertag"},
      {zep::kSymbolWeekendWork, "Arbeit am Wochenende"},
      {zep::kSymbolHolidayWork, "Arbeit am Feiertag"},
  };
  // The legend is put together in ANSI, because Print converts the whole line. The symbols are
  // single ANSI bytes already; the names above are UTF-8 literals and are converted one by one.
  std::string legend = "Zeichen:";
  for (const auto& [index, name] : kinds) {
    legend += ' ';
    legend += static_cast<char>(zep::Symbols()[static_cast<size_t>(index)]);
    legend += ' ' + platform::Utf8ToAnsi(name) + ',';
  }
  for (const zep::TUserKind& kind : zep::UserKinds())
    if (kind.Active)
      legend += ' ' + std::string(1, static_cast<char>(kind.Symbol)) + ' ' + kind.NameText() + ',';
  // Each entry ends with a comma, so the last character is always one, and it becomes the closing
  // full stop.
  legend.back() = '.';
  return legend;
}

int RunShow(const Arguments& args) {
  ToolPlan plan(args, "plan show");
  if (!plan) return plan.ExitCode();
  const zep::TPlanHeadings headings = zep::PlanHeadings(plan->Year, zep::CurrentCalendar().get());
  // The heading lines are cut to the days of the year, 365 or 366, so that they end where the rows
  // do.
  const size_t days = static_cast<size_t>(zep::DaysInYear(plan->Year));
  for (size_t i = 0; i < 3; ++i)
    Print(Padded(headings.Labels[i], NameWidth()) + headings.Lines[i].substr(0, days));
  for (int r = 0; r < plan->Rows.Count(); ++r) {
    // A row without an employee is still printed, with a blank name, so that the number of lines
    // stays that of the plan's rows.
    const zep::TEmployee* e = EmployeeAt(*plan, r);
    Print(Padded(e ? zep::DisplayName(*e) : std::string(), NameWidth()) +
          zep::RowSymbols(plan->Rows[r], zep::Symbols()));
  }
  // Scripts count the rows of the plan; the legend is for a person at a terminal, or when
  // asked for.
  if (args.Has("--legend") || isatty(STDOUT_FILENO)) {
    Print("");
    Print(SymbolLegend());
  }
  return kExitOk;
}

// A figure with one decimal and a decimal comma.
std::string Decimal(double value) {
  // Adding 0.0 turns a negative zero into a plain one, which would otherwise print as "-0,0". The
  // point is then replaced: 12.5 gives "12,5".
  std::string text = zep::Format("%.1f", value + 0.0);
  for (char& c : text) {
    if (c == '.') c = ',';
  }
  return text;
}

// A CSV field, quoted when it holds a separator, a quote or a line break.
std::string CsvField(const std::string& text) {
  // A plain text is returned unchanged. Otherwise the field is enclosed in quotes and each quote
  // inside is doubled: A;"B" becomes "A;""B""".
  if (text.find_first_of(";\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

int RunEvaluate(const Arguments& args) {
  ToolPlan plan(args, "plan evaluate");
  if (!plan) return plan.ExitCode();
  // Month 0 stands for the whole year here; kEvaluate accepts only 1 to 12, so it cannot be typed
  // as a month.
  const int month = args.Number("--month");
  const bool csv = args.Has("--csv");
  const zep::TDayRange range = zep::MonthDays(month, plan->Year);

  if (!csv) {
    const zep::TEvaluationHeadings h = zep::EvaluationHeadings();
    Print(std::string(NameWidth(), ' ') + h.Line1);
    Print(Padded(h.NameTitle, NameWidth()) + h.Line2);
    for (int r = 0; r < plan->Rows.Count(); ++r) {
      const zep::TEmployee* e = EmployeeAt(*plan, r);
      Print(Padded(e ? zep::DisplayName(*e) : std::string(), NameWidth()) +
            zep::EvaluationLine(plan->Rows[r], range.FirstDay, range.LastDay));
    }
    return kExitOk;
  }

  // A spreadsheet program reads the file as UTF-8 by its byte order mark
  // and expects CRLF line ends; a month's export names its month in a first
  // column, so that exports of several months can be told apart.
  std::string out = "\xEF\xBB\xBF";
  // Takes ANSI and converts it, so all that goes through it must be ANSI. The byte order mark is
  // put into out directly, since it is UTF-8 already.
  auto line = [&out](const std::string& ansi) { out += platform::AnsiToUtf8(ansi) + "\r\n"; };
  std::string monthField;
  if (month != 0) {
    // Without a calendar, or with an empty month name, the field falls back to numbers: month 8 of
    // 2027 gives "2027-08". The semicolon is added after CsvField, so it stays a separator and is
    // not quoted.
    const std::string name = zep::CurrentCalendar() ? zep::CurrentCalendar()->MonthName(month) : "";
    monthField = name.empty() ? zep::Format("%d-%02d", plan->Year, month)
                              : name + " " + std::to_string(plan->Year);
    monthField = CsvField(monthField) + ";";
  }
  // The literal is UTF-8 and goes to ANSI first, so that it can be joined with the names of the
  // user's kinds and pass through line.
  std::string header = platform::Utf8ToAnsi(
      std::string(month != 0 ? "Monat;" : "") +
      "Nummer;Name;Vorname;Urlaub/Jahr;Urlaub genommen;Resturlaub;Rest Vorjahr;Sonderurlaub;"
      "Fehltage;Freie Tage;Halbe Tage;Arbeitstage");
  for (const zep::TUserKind& k : zep::UserKinds()) {
    if (k.Active) header += ";" + CsvField(k.NameText());
  }
  line(header);
  for (int r = 0; r < plan->Rows.Count(); ++r) {
    zep::TPlanRow& row = plan->Rows[r];
    // The row is a reference into the plan, so this overwrites its figures with those of the
    // month. The year's export reads the figures as they stand.
    if (month != 0) row.Compute(range.FirstDay, range.LastDay);
    const zep::TEmployee* e = EmployeeAt(*plan, r);
    // A row without an employee gives ";;", three empty fields, so that the figures stay under
    // their headings.
    std::string fields = monthField + (e ? zep::Format("%d;%s;%s", e->Number, CsvField(e->Name),
                                                       CsvField(e->FirstName))
                                         : std::string(";;"));
    fields += zep::Format(";%d;%s;%s;%s;%d;%d;%d;%d;%s", row.Entitlement, Decimal(row.LeaveTaken),
                          Decimal(row.LeaveRemaining), Decimal(row.CarriedOver), row.SpecialLeave,
                          row.Absences, row.FreeDays, row.HalfDays, Decimal(row.WorkDays));
    // Active kinds must be picked by the same test and in the same order as in the header, or
    // counts would stand under the wrong kind.
    for (size_t k = 0; k < zep::UserKinds().size(); ++k) {
      if (zep::UserKinds()[k].Active) fields += zep::Format(";%d", row.UserKindCounts[k]);
    }
    // Must come after the fields are built: it computes the row anew, so that the plan does not
    // keep the figures of one month.
    if (month != 0) row.Compute(0, 0);
    line(fields);
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return kExitOk;
}

int RunCarryOver(const Arguments& args) {
  ToolPlan plan(args, "plan carry-over");
  if (!plan) return plan.ExitCode();
  // A second take-over by mistake would add the same figures once more.
  const zep::TakeOverResult result = zep::TakeOverRemainingLeave(
      *plan, args.Has("--again") ? zep::RepeatedTakeOver::Allow : zep::RepeatedTakeOver::Refuse);
  if (result == zep::TakeOverResult::AlreadyTakenOver) {
    return Fail(
        zep::Format("plan carry-over: der Resturlaub aus %d wurde bereits übernommen; "
                    "--again übernimmt ihn nochmals",
                    plan->Year - 1));
  }
  // Any other result ends here, before SavePlan, so the plan file is not written.
  if (result != zep::TakeOverResult::Done) return kExitError;
  // Success is told only once the plan holds it.
  if (!zep::SavePlan(*plan)) return kExitError;
  zep::ShowRemainingLeaveTakenOver(*plan);
  return kExitOk;
}

int RunCheck(const Arguments& args) {
  ToolPlan plan(args, "plan check");
  if (!plan) return plan.ExitCode();
  const std::string path = platform::ResolvePath(plan->FileName);
  const std::string department =
      plan->Department ? platform::ResolvePath(plan->Department->FileName) : std::string();
  if (plan->RowsOutOfStep) {
    // The message is ANSI like the other plan texts, while the strings given to Fail here are
    // UTF-8.
    return Fail(
        platform::AnsiToUtf8(zep::RowsOutOfStepMessage(*plan, zep::Text::PlanRowsOutOfStep)));
  }
  // One count serves for both numbers, since a plan whose rows differ from the employees has been
  // turned away above.
  std::printf("%s: %d Zeilen, passend zu den %d Mitarbeitern von %s\n", path.c_str(),
              plan->Rows.Count(), plan->Rows.Count(), department.c_str());
  return kExitOk;
}

// The lower limit of 0 lets short years such as 95 or 5 through; RunNew completes them and refuses
// what falls outside the calendar.
const Registrar kNew(
    Command("plan new", "legt die Plandatei einer Abteilung für ein Jahr an und zeigt ihren Pfad")
        .Arg("ABTEILUNG")
        .Arg("JAHR", ValueKind::Number(0, 2399, "Jahr"))
        .CalendarOption()
        .Note("Ein zweistelliges JAHR wird wie im Dialog ergänzt: 95 ist 1995, 5 ist 2005.")
        .Example("zep plan new VERKAUF.ABT 2027   legt VERKAUF.027 an")
        .Run(RunNew));
// ERSTER and LETZTER accept the whole range of a signed 16-bit number; whether an employee has
// that number is found out in RunMark.
const Registrar kMark(
    PlanCommand("plan mark", "setzt eine Tagesart für Mitarbeiter und Tage und speichert den Plan")
        .Arg("ART", KindWord())
        .Arg("ERSTER", ValueKind::Number(-32768, 32767, "Mitarbeiternummer"))
        .Arg("LETZTER", ValueKind::Number(-32768, 32767, "Mitarbeiternummer"))
        .Arg("VON", ValueKind::Date())
        .Arg("BIS", ValueKind::Date())
        .Range("VON", "BIS")
        .CalendarOption()
        .Note("ART: urlaub, sonderurlaub, arbeitstag, halbtag, frei, fehltag, sperre,")
        .Note("sperre-aufheben (gleich in welcher Schreibung) oder 1 bis 8 für die eigenen Arten.")
        .Note("ERSTER und LETZTER sind Mitarbeiternummern; gesetzt wird in den Zeilen von ERSTER")
        .Note("bis LETZTER in der Reihenfolge der Abteilung, an den Tagen VON bis BIS.")
        .Example("zep plan mark VERKAUF.027 urlaub 3 3 2.8.2027 13.8.2027")
        .Example("  setzt für Mitarbeiter 3 zwei Wochen Urlaub (Wochenenden und Feiertage")
        .Example("  bleiben frei)")
        .Run(RunMark));
const Registrar kShow(
    PlanCommand("plan show", "zeigt den Plan wie das Planungsfenster")
        .CalendarOption()
        .Note("Drei Kopfzeilen (Kalenderwoche, Monat, Datum), dann je Mitarbeiter eine Zeile")
        .Flag("--legend", "die Zeichenerklärung auch, wenn die Ausgabe nicht am Terminal steht")
        .Note("mit einem Zeichen je Tag. Am Terminal (oder mit --legend) folgt nach einer leeren")
        .Note("Zeile die Erklärung der Zeichen, wie die Einstellungen sie festlegen.")
        .Example("zep plan show VERKAUF.027 --legend | less -S")
        .Run(RunShow));
const Registrar kEvaluate(
    PlanCommand("plan evaluate",
                "zeigt die Jahres- oder Monatsauswertung, mit --csv für eine Tabellenkalkulation")
        .Option("--month", "M", "die Auswertung des Monats M (1 bis 12) statt des Jahres",
                ValueKind::Number(1, 12, "Monat"))
        .Flag("--csv", "als CSV-Datei (Semikolons) für eine Tabellenkalkulation")
        .CalendarOption()
        .Example("zep plan evaluate VERKAUF.027 --month 8 --csv > august.csv")
        .Run(RunEvaluate));
const Registrar kCheck(
    PlanCommand("plan check", "prüft, ob ein Plan lesbar ist und zu seiner Abteilung passt")
        .CalendarOption()
        .Note("Ein Plan, der mehr oder weniger Zeilen hat, als die Abteilung Mitarbeiter hat,")
        .Note("wird nirgends gespeichert; plan check nennt beide Zahlen und endet mit 1.")
        .Example("zep plan check VERKAUF.027")
        .Run(RunCheck));
// Without --again a second take-over is refused in RunCarryOver; with it the same figures are
// added once more.
const Registrar kCarryOver(
    PlanCommand("plan carry-over", "übernimmt den Resturlaub aus dem Plan des Vorjahres")
        .Flag("--again",
              "auch wenn der Resturlaub schon übernommen wurde (er zählt "
              "dann doppelt)")
        .CalendarOption()
        .Example("zep plan carry-over VERKAUF.027   übernimmt aus VERKAUF.026")
        .Run(RunCarryOver));

}  // namespace
}  // namespace tool
