// The plan subcommands of zep: make a plan file, mark days, show the plan and its evaluation, carry
// leave over.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/calendar/calendar.h"
#include "core/common/format.h"
#include "core/departments/department.h"
#include "core/departments/display_settings.h"
#include "core/departments/user_kinds.h"
#include "core/plans/day_marks.h"
#include "core/plans/evaluation.h"
#include "core/plans/plan.h"
#include "core/plans/plan_view.h"
#include "platform/files.h"
#include "platform/text.h"
#include "tool/tool.h"

namespace tool {
namespace {

using zep::TPlan;

void Print(const std::string& ansi) {
  const std::string line = platform::AnsiToUtf8(ansi) + "\n";
  std::fwrite(line.data(), 1, line.size(), stdout);
}

std::string Padded(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

size_t NameWidth() {
  return static_cast<size_t>(zep::MaxNameLength < 0 ? 0 : zep::MaxNameLength) + 1;
}

// The settings of the program directory: symbols, name display and the
// user-defined kinds. False when the kinds' file exists but cannot be read.
bool ReadSettings() {
  zep::ReadSymbols();
  zep::ReadScreenFont();
  if (platform::FileExists(zep::UserKindFileName())) return zep::LoadUserKinds();
  return true;
}

// Opens the plan and gives it back when the object goes away.
class HeldPlan {
 public:
  explicit HeldPlan(const std::string& path) : plan_(zep::OpenPlan(path)) {}
  ~HeldPlan() { zep::ClosePlan(plan_); }
  HeldPlan(const HeldPlan&) = delete;
  HeldPlan& operator=(const HeldPlan&) = delete;
  TPlan* operator->() const { return plan_; }
  TPlan& operator*() const { return *plan_; }
  explicit operator bool() const { return plan_ != nullptr; }

 private:
  TPlan* plan_;
};

const zep::TEmployee* EmployeeAt(const TPlan& plan, int row) {
  if (!plan.Department || row < 0 || row >= static_cast<int>(plan.Department->Employees.size()))
    return nullptr;
  return &plan.Department->Employees[static_cast<size_t>(row)];
}

int RunNew(const Invocation& inv) {
  std::vector<std::string> args = inv.args;
  if (!OpenToolCalendar(args, true)) return Fail("kein Kalender");
  int typed = 0;
  if (args.size() != 2 || !ParseInt(args[1], typed))
    return UsageError("Aufruf: zep plan new ABTEILUNG JAHR");
  // The year is taken as the dialog of a new plan takes it: 95 is 1995, 5 is 2005.
  const int year = zep::CompletedPlanYear(typed);
  if (year == 0)
    return UsageError("Jahr " + args[1] + " liegt nicht im Kalenderbereich (1582 bis 2399)");
  if (!ReadSettings()) return kExitError;
  zep::TDepartment* department = zep::OpenDepartment(args[0]);
  if (!department) return kExitError;
  const std::string path = zep::PlanFileName(*department, year);
  if (!platform::FileExists(path) && !zep::CreatePlanFile(*department, year, zep::NewPlan::Yes))
    return kExitError;
  std::printf("%s\n", path.c_str());
  return kExitOk;
}

struct KindName {
  const char* word;
  zep::DayWord value;
};
constexpr KindName kKinds[] = {
    {"urlaub", zep::dkLeave},       {"sonderurlaub", zep::dkSpecialLeave},
    {"arbeitstag", zep::dkWorkday}, {"halbtag", zep::dkHalfDay},
    {"frei", zep::kFreeDayCommand}, {"fehltag", zep::dkAbsence},
    {"sperre", zep::dkLeaveLock},   {"sperre-aufheben", zep::kUnlockCommand},
};

int RunMark(const Invocation& inv) {
  std::vector<std::string> args = inv.args;
  if (!OpenToolCalendar(args, false)) return kExitError;
  if (args.size() != 6) return UsageError("Aufruf: zep plan mark PLAN ART ERSTER LETZTER VON BIS");
  if (!ReadSettings()) return kExitError;

  zep::DayWord value = 0;
  int kind = 0;
  for (const KindName& k : kKinds) {
    if (args[1] == k.word) value = k.value;
  }
  if (value == 0) {
    if (!ParseInt(args[1], kind) || kind < 1 || kind > zep::kUserKindCount)
      return UsageError(
          "ART: urlaub, sonderurlaub, arbeitstag, halbtag, frei, fehltag, sperre, "
          "sperre-aufheben oder 1 bis 8");
    if (!zep::UserKinds[static_cast<size_t>(kind - 1)].Active)
      return Fail("die Abwesenheitsart " + args[1] + " ist nicht aktiv");
    value = zep::UserKindBit(kind - 1);
  }
  int first = 0, last = 0;
  if (!ParseInt(args[2], first) || !ParseInt(args[3], last))
    return UsageError("ERSTER und LETZTER sind Mitarbeiternummern");
  int y1, m1, d1, y2, m2, d2;
  if (!ParseIsoDate(args[4], y1, m1, d1) || !ParseIsoDate(args[5], y2, m2, d2) ||
      !zep::IsDateValid(d1, m1, y1) || !zep::IsDateValid(d2, m2, y2))
    return UsageError("VON und BIS als JJJJ-MM-TT erwartet");

  HeldPlan plan(args[0]);
  if (!plan) return kExitError;
  if (y1 != plan->Year || y2 != plan->Year)
    return Fail(zep::Format("VON und BIS müssen im Jahr %d des Plans liegen", plan->Year));
  const int firstRow = zep::EmployeePosition(*plan->Department, first);
  const int lastRow = zep::EmployeePosition(*plan->Department, last);
  if (firstRow < 0) return Fail("kein Mitarbeiter mit der Nummer " + args[2]);
  if (lastRow < 0) return Fail("kein Mitarbeiter mit der Nummer " + args[3]);
  if (std::max(firstRow, lastRow) >= plan->Rows.Count())
    return Fail("der Plan hat keine Zeile für diesen Mitarbeiter");

  const int fromDay = zep::DayOfYear(d1, m1, y1);
  const int toDay = zep::DayOfYear(d2, m2, y2);
  zep::SetDayMark(*plan, zep::TMarkedRange::Between(firstRow, fromDay, lastRow, toDay), value);
  return zep::SavePlan(*plan) ? kExitOk : kExitError;
}

int RunShow(const Invocation& inv) {
  std::vector<std::string> args = inv.args;
  if (!OpenToolCalendar(args, false)) return kExitError;
  if (args.size() != 1) return UsageError("Aufruf: zep plan show PLAN");
  if (!ReadSettings()) return kExitError;
  HeldPlan plan(args[0]);
  if (!plan) return kExitError;
  const zep::TPlanHeadings headings = zep::PlanHeadings(plan->Year, zep::CurrentCalendar.get());
  const size_t days = static_cast<size_t>(zep::DaysInYear(plan->Year));
  for (size_t i = 0; i < 3; ++i)
    Print(Padded(headings.Labels[i], NameWidth()) + headings.Lines[i].substr(0, days));
  for (int r = 0; r < plan->Rows.Count(); ++r) {
    const zep::TEmployee* e = EmployeeAt(*plan, r);
    Print(Padded(e ? zep::DisplayName(*e) : std::string(), NameWidth()) +
          zep::RowSymbols(plan->Rows[r], zep::Symbols));
  }
  return kExitOk;
}

// A figure with one decimal and a decimal comma.
std::string Decimal(double value) {
  std::string text = zep::Format("%.1f", value + 0.0);
  for (char& c : text) {
    if (c == '.') c = ',';
  }
  return text;
}

// A CSV field, quoted when it holds a separator, a quote or a line break.
std::string CsvField(const std::string& text) {
  if (text.find_first_of(";\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

int RunEvaluate(const Invocation& inv) {
  std::vector<std::string> args = inv.args;
  std::string monthText;
  const bool hasMonth = TakeOption(args, "--month", monthText);
  const bool csv = TakeFlag(args, "--csv");
  if (!OpenToolCalendar(args, false)) return kExitError;
  if (args.size() != 1) return UsageError("Aufruf: zep plan evaluate PLAN [--month M] [--csv]");
  int month = 0;
  if (hasMonth && (!ParseInt(monthText, month) || month < 1 || month > 12))
    return UsageError("--month: ein Monat von 1 bis 12");
  if (!ReadSettings()) return kExitError;
  HeldPlan plan(args[0]);
  if (!plan) return kExitError;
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

  std::string header =
      "Nummer;Name;Vorname;Urlaub/Jahr;Urlaub genommen;Resturlaub;Rest Vorjahr;Sonderurlaub;"
      "Fehltage;Freie Tage;Halbe Tage;Arbeitstage";
  header = platform::Utf8ToAnsi(header);
  for (const zep::TUserKind& k : zep::UserKinds) {
    if (k.Active) header += ";" + CsvField(k.NameText());
  }
  Print(header);
  for (int r = 0; r < plan->Rows.Count(); ++r) {
    zep::TPlanRow& row = plan->Rows[r];
    if (month != 0) row.Compute(range.FirstDay, range.LastDay);
    const zep::TEmployee* e = EmployeeAt(*plan, r);
    std::string line =
        e ? zep::Format("%d;%s;%s", e->Number, CsvField(e->Name), CsvField(e->FirstName))
          : std::string(";;");
    line += zep::Format(";%d;%s;%s;%s;%d;%d;%d;%d;%s", row.Entitlement, Decimal(row.LeaveTaken),
                        Decimal(row.LeaveRemaining), Decimal(row.CarriedOver), row.SpecialLeave,
                        row.Absences, row.FreeDays, row.HalfDays, Decimal(row.WorkDays));
    for (size_t k = 0; k < zep::UserKinds.size(); ++k) {
      if (zep::UserKinds[k].Active) line += zep::Format(";%d", row.UserKindCounts[k]);
    }
    if (month != 0) row.Compute(0, 0);
    Print(line);
  }
  return kExitOk;
}

int RunCarryOver(const Invocation& inv) {
  std::vector<std::string> args = inv.args;
  if (!OpenToolCalendar(args, false)) return kExitError;
  if (args.size() != 1) return UsageError("Aufruf: zep plan carry-over PLAN");
  if (!ReadSettings()) return kExitError;
  HeldPlan plan(args[0]);
  if (!plan) return kExitError;
  if (!zep::TakeOverRemainingLeave(*plan)) return kExitError;
  return zep::SavePlan(*plan) ? kExitOk : kExitError;
}

Registrar planNew({"plan new", "ABTEILUNG JAHR [--calendar DATEI]",
                   "legt die Plandatei einer Abteilung für ein Jahr an und zeigt ihren Pfad",
                   RunNew});
Registrar planMark(
    {"plan mark", "PLAN ART ERSTER LETZTER VON BIS",
     "setzt eine Tagesart (urlaub, sonderurlaub, arbeitstag, halbtag, frei, fehltag, "
     "sperre, sperre-aufheben, 1..8) für Mitarbeiter und Tage und speichert",
     RunMark});
Registrar planShow({"plan show", "PLAN [--calendar DATEI]",
                    "zeigt den Plan wie das Planungsfenster", RunShow});
Registrar planEvaluate(
    {"plan evaluate", "PLAN [--month M] [--csv]",
     "zeigt die Jahres- oder Monatsauswertung, mit --csv für eine Tabellenkalkulation",
     RunEvaluate});
Registrar planCarryOver({"plan carry-over", "PLAN",
                         "übernimmt den Resturlaub aus dem Plan des Vorjahres", RunCarryOver});

}  // namespace
}  // namespace tool
