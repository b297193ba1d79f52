// zep department: show a department file, and import employees from a CSV file.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/common/format.h"
#include "core/common/messages.h"
#include "core/common/texts.h"
#include "core/departments/department.h"
#include "core/departments/employee_csv.h"
#include "core/plans/plan_files.h"
#include "platform/files.h"
#include "platform/text.h"
#include "tool/tool.h"

namespace tool {

std::string DepartmentName(const std::string& name) {
  const std::string last = platform::FileNamePart(name);
  if (last.find('.') == std::string::npos) return name + ".ABT";
  if (zep::IsDepartmentFile(name)) return name;
  zep::ShowText(zep::Format(zep::GetText(zep::Text::WrongDepartmentExtension), ".ABT"),
                zep::GetText(zep::Text::Attention), platform::Icon::Stop);
  return std::string();
}

namespace {

void PrintLine(const std::vector<std::string>& fieldsUtf8) {
  std::string line;
  for (size_t i = 0; i < fieldsUtf8.size(); ++i) {
    if (i) line += '\t';
    line += fieldsUtf8[i];
  }
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stdout);
}

std::string Joined(const std::vector<std::string>& parts, char separator) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out += separator;
    out += parts[i];
  }
  return out;
}

int RunShow(const Arguments& args) {
  zep::TDepartment* d = zep::OpenDepartment(args.Text("DATEI"));
  if (!d) return kExitError;
  if (d->LoadedVersion != zep::TDepartment::Version::Current) {
    std::fprintf(stderr, "zep: %s ist eine Abteilungsdatei der älteren Version %d\n",
                 d->FileName.c_str(), static_cast<int>(d->LoadedVersion));
  }
  // The days off are written as the import reads them, so that a shown
  // department can be edited and imported again.
  for (const zep::TEmployee& e : d->Employees) {
    std::vector<std::string> days;
    for (int w = 0; w < 7; ++w) {
      if (e.IsOff(w)) days.push_back(zep::kWeekdayAbbreviations[w]);
    }
    PrintLine({"E", std::to_string(e.Number), platform::AnsiToUtf8(e.Name),
               platform::AnsiToUtf8(e.FirstName), std::to_string(e.LeaveDays),
               days.empty() ? std::string(zep::kNoDaysOff) : Joined(days, ',')});
  }
  for (const zep::TGroup& g : d->Groups) {
    std::vector<std::string> members;
    for (uint16_t m : g.Members) members.push_back(std::to_string(m));
    PrintLine(
        {"G", platform::AnsiToUtf8(g.Name), std::to_string(g.MinStaff), Joined(members, ',')});
  }
  return kExitOk;
}

// The largest CSV file the import reads; a department holds at most 16 380
// employees, whose lines come nowhere near it.
constexpr uint64_t kMaxCsvSize = 64ull << 20;

int RunImport(const Arguments& args) {
  const std::string name = DepartmentName(args.Text("DATEI"));
  if (name.empty()) return kExitError;
  // The calendar gives the rows that existing plan files gain their holidays.
  if (!OpenToolCalendar(args, MissingCalendar::Ignore)) return kExitError;

  const std::string& csvName = args.Text("CSV");
  std::string csv;
  const int readCode = platform::ReadWholeFile(csvName, csv, kMaxCsvSize);
  if (readCode == platform::kFileTooLarge) {
    return Fail("Datei " + csvName + " ist größer als 64 MiB. Es wurde nichts geschrieben.");
  }
  if (readCode != platform::dos::kOk) {
    return Fail("Datei " + csvName + " kann nicht gelesen werden");
  }
  const zep::TEmployeeTable table = zep::ReadEmployeeTable(csv);
  if (table.Fault == zep::EmployeeCsvFault::Empty) return Fail("Datei " + csvName + " ist leer");
  if (table.Fault == zep::EmployeeCsvFault::MissingColumn) return Fail(table.Error);
  if (table.Fault != zep::EmployeeCsvFault::None)
    return Fail(zep::JoinSentences(table.Error, "Es wurde nichts geschrieben."));

  zep::TDepartment* d = nullptr;
  if (platform::FileExists(platform::ResolvePath(platform::ExpandPath(name)))) {
    d = zep::OpenDepartment(name);
  } else {
    d = zep::NewDepartment(name);
  }
  if (!d) return kExitError;

  // Every line is checked before anything is written.
  const zep::TNewEmployees added = zep::NewEmployeesOf(table, *d);
  if (added.Fault != zep::EmployeeCsvFault::None)
    return Fail(zep::JoinSentences(added.Error, "Es wurde nichts geschrieben."));
  const size_t first = d->Employees.size();

  // A file with no employee in it, as a header line alone, changes nothing: no file is
  // written, so that plans and department keep their bytes and times.
  if (added.Employees.empty()) {
    std::printf("0 Mitarbeiter an %s angefügt; es wurde nichts geschrieben\n",
                platform::ResolvePath(d->FileName).c_str());
    return kExitOk;
  }
  d->Employees.insert(d->Employees.end(), added.Employees.begin(), added.Employees.end());
  d->Modified = true;
  // The plan files of the department gain a row for each new employee, as
  // the department dialog's "Neu" gives them; plans and department file
  // change together or not at all.
  if (!zep::AppendEmployeesAndWriteDepartment(*d, first)) {
    // The reason has been told; the files all stay as they were.
    return Fail(d->FileName + " und ihre Pläne bleiben unverändert; es wurde nichts geschrieben.");
  }
  std::printf("%zu Mitarbeiter an %s angefügt\n", added.Employees.size(), d->FileName.c_str());
  return kExitOk;
}

const Registrar kShow(Command("department show",
                              "zeigt die Mitarbeiter (E) und Gruppen (G) einer Abteilungsdatei")
                          .Arg("DATEI")
                          .Note("Je Zeile: E, Nummer, Name, Vorname, Urlaubstage, freie Tage; oder")
                          .Note("G, Name der Gruppe, Mindestbesetzung, Nummern der Mitglieder.")
                          .Example("zep department show VERKAUF.ABT")
                          .Run(RunShow));
const Registrar kImport(
    Command("department import",
            "fügt Mitarbeiter aus einer CSV-Datei an; legt die Abteilungsdatei an, wenn es sie "
            "nicht gibt")
        .Arg("DATEI")
        .Arg("CSV")
        .CalendarOption()
        .Note("CSV: Felder durch Semikolon getrennt, in UTF-8 oder Windows-1252; die erste")
        .Note("Zeile nennt die Spalten Nummer;Name;Vorname;Urlaubstage;Freie Tage in beliebiger")
        .Note("Reihenfolge. Ein Feld mit Semikolon steht in doppelten Anführungszeichen.")
        .Note("Nummer leer: die nächste freie Nummer. Urlaubstage: eine ganze Zahl von 0 bis")
        .Note("999, keine halben Tage. Freie Tage: Mo, Di, Mi, Do, Fr, Sa, So,")
        .Note("durch Komma oder Leerzeichen getrennt; leer: Sa,So; \"-\": kein freier Tag.")
        .Note("Es wird alles oder nichts geschrieben; bestehende Pläne der Abteilung erhalten")
        .Note("für jeden neuen Mitarbeiter eine Zeile.")
        .Example("zep department import VERKAUF.ABT BEISPIEL.CSV")
        .Example("  mit der Kopfzeile Nummer;Name;Vorname;Urlaubstage;Freie Tage und Zeilen")
        .Example("  wie 1;Berger;Anna;30;Sa,So")
        .Run(RunImport));

}  // namespace
}  // namespace tool
