// Sound files of every kind the readers know, made with the system's own writers: the seeds of
// the fuzz harnesses and the world the plan harnesses read into.
#include "seed_files.h"

#include "core/departments/employee_csv.h"
#include "core/departments/user_file.h"
#include "core/plans/kind_words.h"
#include "plan_bytes.h"
#include "platform/byte_stream.h"
#include "platform/text.h"

namespace zep_fuzz {

using namespace zep;

// Builds a new calendar on each call, so a caller may change or keep its own. The helper makes
// every holiday active; a weekday or year left out is 0, and only the last holiday has a range of
// years.
std::unique_ptr<TCalendar> SeedCalendar() {
  auto calendar = std::make_unique<TCalendar>();
  auto holiday = [](const char* name, char kind, int16_t value, uint8_t weekday = 0,
                    int16_t first = 0, int16_t last = 0) {
    THoliday h;
    h.Name = platform::Utf8ToAnsi(name);
    h.Rule.Active = 1;
    h.Rule.RuleKind = kind;
    h.Rule.DayValue = value;
    h.Rule.RuleWeekday = weekday;
    h.Rule.FirstYear = first;
    h.Rule.LastYear = last;
    return h;
  };
  // Day values count from the start of the year, from Easter or from Advent. In a year without a
  // leap day 274 is 1 October and 276 is 3 October; -2 leads from Easter Sunday to Good Friday,
  // and -11 from the first Sunday of Advent to a Wednesday. Weekday 6 is Sunday, counting from
  // Monday as 0.
  calendar->SetHolidays({holiday("Neujahr", rule_kind::kFixedDate, 1),
                         holiday("Karfreitag", rule_kind::kFromEaster, -2),
                         holiday("Buß- und Bettag", rule_kind::kFromAdvent, -11),
                         holiday("Erntedank", rule_kind::kWeekdayFrom, 274, 6),
                         holiday("Schalttag", rule_kind::kLeapDay, 0),
                         holiday("Einheit", rule_kind::kFixedDate, 276, 0, 1990, 2399)});
  calendar->SetMonthNames({"Januar", "Februar", platform::Utf8ToAnsi("März"), "April", "Mai",
                           "Juni", "Juli", "August", "September", "Oktober", "November",
                           "Dezember"});
  calendar->SetWeekdayNames(
      {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"});
  // Comes after the setters, so that the finished calendar counts as unchanged whatever they did
  // to the mark.
  calendar->SetModified(false);
  return calendar;
}

std::string SeedCalendarBytes() {
  return SeedCalendar()->FileImage();
}

// Starts from a zeroed table and sets three kinds: two active ones and one that has a name but
// stays inactive.
TUserKindTable SeedUserKinds() {
  TUserKindTable kinds{};
  kinds[0].Active = 1;
  kinds[0].SetName("Schulung");
  kinds[0].Symbol = 'S';
  kinds[1].Active = 1;
  kinds[1].Present = 1;
  kinds[1].CountsAs = 1;
  kinds[1].OnWeekends = 1;
  kinds[1].SetName("Dienstreise");
  kinds[1].Symbol = 'D';
  kinds[5].SetName(platform::Utf8ToAnsi("Kur ärztlich"));
  // Has to follow the names set above, since it is meant for the kinds still without one.
  FillEmptyUserKindNames(kinds);
  return kinds;
}

// Writes the department in the current form first. For an older version it then changes the same
// object, writes it again and exchanges the header.
std::string SeedDepartment(TDepartment::Version version) {
  TDepartment department;
  auto employee = [](int32_t number, const char* name, const char* first, int16_t days) {
    TEmployee e(number);
    e.Name = platform::Utf8ToAnsi(name);
    e.FirstName = platform::Utf8ToAnsi(first);
    e.LeaveDays = days;
    return e;
  };
  department.Employees = {employee(1, "Müller", "Anna", 30), employee(2, "Schmidt", "Bernd", 28),
                          employee(5, "Weiß", "Clara", 25)};
  TGroup group(platform::Utf8ToAnsi("Kasse"));
  group.MinStaff = 1;
  // Members are employee numbers here: the first and the third employee.
  group.Members = {1, 5};
  department.Groups = {group};
  platform::ByteWriter out;
  department.Write(out);
  std::string bytes = out.Take();
  if (version == TDepartment::Version::Current) return bytes;
  // The older versions share the layout and keep their names in the DOS character set; the
  // first version's members are positions in the employee list.
  const std::string& header =
      version == TDepartment::Version::V1 ? kDepartmentHeaderV1 : kDepartmentHeaderV2;
  // Runs only after the current bytes have been returned, because it overwrites the ANSI names in
  // place.
  for (TEmployee& e : department.Employees) {
    e.Name = platform::AnsiToOem(e.Name);
    e.FirstName = platform::AnsiToOem(e.FirstName);
  }
  for (TGroup& g : department.Groups) {
    g.Name = platform::AnsiToOem(g.Name);
    // Positions 0 and 2 are the employees numbered 1 and 5, so the group keeps the same people as
    // in the current form.
    if (version == TDepartment::Version::V1) g.Members = {0, 2};
  }
  // The third employee changes from 5 to 2, the number of the second. The group is not affected,
  // as its members are positions.
  if (version == TDepartment::Version::V1) department.Employees[2].Number = 2;  // a duplicate
  platform::ByteWriter old;
  department.Write(old);
  // Write puts the current header in front, so exactly its length is cut off before the old one
  // takes its place.
  return header + old.Take().substr(kDepartmentHeader.size());
}

// Takes the employees from the department seed, so the rows fit the department that PlanDepartment
// puts beside the plan.
std::string SeedPlan(PlanVersion version, int year) {
  TDepartment department;
  const std::string departmentBytes = SeedDepartment(TDepartment::Version::Current);
  platform::ByteReader in(departmentBytes);
  department.LoadBytes(in);
  std::vector<TPlanRow> rows;
  for (const TEmployee& e : department.Employees) {
    TPlanRow row;
    row.Init(year, e);
    // The marks are added with |= so that whatever Init has put on the day stays.
    row.Days[10] |= dkLeave;
    row.Days[11] |= dkHalfDay;
    row.Days[40] |= dkUserKind1;
    // Must come after the marks, or the computed values would not take them into account.
    row.Compute(0, 0);
    rows.push_back(row);
  }
  // Only the file name agrees with the workspace's department; the folder is a DOS path that does
  // not exist there.
  return plan_fixture::PlanBytes(version, "C:\\ZEPW\\VERKAUF.ABT", year, rows);
}

std::string SeedUserFile() {
  TUserFile file;
  file.LoginSwitch = 1;
  // The cheapest cost libsodium allows keeps the seed quick to check.
  SetPasswordHashCost({1, 8192});
  // One password goes through HashPassword and the other is stored as given, so the file holds
  // both forms.
  file.Users = {{"CHEFIN", HashPassword("geheim")}, {platform::Utf8ToAnsi("MÜLLER"), "alt"}};
  // The cost is shared by the whole process, so it is put back for later hashes.
  SetPasswordHashCost(DefaultPasswordHashCost());
  return UserFileBytes(file, kDefaultUserFileKey);
}

std::string SeedSettings(bool utf8) {
  // The letters beyond ASCII and the dash make the two encodings differ: the dash is one byte in
  // Windows-1252 and three in UTF-8.
  const std::string text =
      "[Allgemein]\r\nOberfläche=1\r\n\r\n[Schrift]\r\nName=Maß–Band\r\nGroesse=12\r\n"
      "[Symbol]\r\nUrlaub=U\r\n[Benutzerdatei]\r\nSchluessel=Grün\r\n";
  return utf8 ? text : platform::Utf8ToAnsi(text);
}

namespace {

// The employees of the seed department, their names in UTF-8.
std::vector<TEmployee> SeedEmployees() {
  TDepartment department;
  const std::string bytes = SeedDepartment(TDepartment::Version::Current);
  platform::ByteReader in(bytes);
  department.LoadBytes(in);
  for (TEmployee& e : department.Employees) {
    e.Name = platform::AnsiToUtf8(e.Name);
    e.FirstName = platform::AnsiToUtf8(e.FirstName);
  }
  return department.Employees;
}

// The days off as the field "Freie Tage" names them, apart by separator.
std::string DaysOffText(uint8_t daysOff, const char* separator) {
  std::string text;
  for (int w = 0; w < 7; ++w) {
    if (!((daysOff >> w) & 1)) continue;
    if (!text.empty()) text += separator;
    text += kWeekdayAbbreviations[w];
  }
  return text.empty() ? std::string(kNoDaysOff) : text;
}

}  // namespace

std::vector<SeedFile> SeedEmployeeFiles() {
  const std::vector<TEmployee> employees = SeedEmployees();
  // New numbers, so that the employees can join the department they come from.
  std::string plain = "\xEF\xBB\xBFNummer;Name;Vorname;Urlaubstage;Freie Tage\r\n";
  for (const TEmployee& e : employees) {
    plain += std::to_string(e.Number + 10) + ";" + e.Name + ";" + e.FirstName + ";" +
             std::to_string(e.LeaveDays) + ";" + DaysOffText(e.DaysOff, ",") + "\r\n";
  }
  // The columns in another order and case, numbers left to the department, days off apart by
  // blanks and quoted, a name holding the separator, and the rows a spreadsheet leaves behind.
  std::string shuffled = "Freie Tage;VORNAME;name;Urlaubstage;Nummer\n";
  const char* const daysOff[] = {"Sa So", "\"Mo, Fr\"", "-"};
  for (size_t i = 0; i < employees.size(); ++i) {
    const TEmployee& e = employees[i];
    shuffled += std::string(daysOff[i % 3]) + ";\"" + e.FirstName + "; Maria\";" + e.Name + ";" +
                (i == 1 ? std::string() : std::to_string(e.LeaveDays)) + ";\n";
  }
  shuffled += ";;;;\n;;;;\n";
  // A column the import does not know yet, and a header alone.
  std::string wider = "Nummer;Name;Vorname;Urlaubstage;Freie Tage;Abteilung\n";
  for (const TEmployee& e : employees) {
    wider += std::to_string(e.Number + 20) + ";" + e.Name + ";;" + std::to_string(e.LeaveDays) +
             ";;Verkauf\n";
  }
  return {{"utf8-bom-crlf.csv", plain},
          {"windows-1252-columns-shuffled.csv", platform::Utf8ToAnsi(shuffled)},
          {"more-columns.csv", wider},
          {"header-only.csv", "Nummer;Name;Vorname;Urlaubstage;Freie Tage\n"}};
}

std::vector<SeedFile> SeedAbsenceFiles() {
  const std::vector<TEmployee> employees = SeedEmployees();
  const std::string first = std::to_string(employees[0].Number);
  const std::string second = std::to_string(employees[1].Number);
  const std::string last = std::to_string(employees.back().Number);
  // Every fixed word on a day of its own, in the three date forms.
  std::string kinds = "Nummer;Art;Von;Bis\r\n";
  int day = 1;
  for (const TKindWord& word : kKindWords) {
    kinds += first + ";" + word.Word + ";" + std::to_string(day) + ".3.1996;" +
             std::to_string(day) + ".3.96\r\n";
    ++day;
  }
  kinds += second + ";Urlaub;1996-05-03;1996-05-17\r\n" + second + ";halbtag;29.2.1996;\r\n" +
           last + ";Schulung;1.1.1996;31.12.1996\r\n" + last + ";2;1996-12-31\r\n";
  // Tabs, a byte order mark, the user kinds by number and name, for 1997.
  std::string tabs = "\xEF\xBB\xBF" + first + "\t1\t2.1.1997\t3.1.1997\n" + second +
                     "\t\"Dienstreise\"\t1997-06-02\t\n\t\t\t\n" + first +
                     "\tsperre\t1.8.97\t31.8.97\n";
  // Windows-1252, with a kind that is not in use.
  const std::string ansi =
      platform::Utf8ToAnsi("Nummer;Art;Von;Bis\n" + first + ";FEHLTAG;1.2.1996;2.2.1996\n" +
                           second + ";Kur ärztlich;5.2.1996;9.2.1996\n");
  return {{"kinds-1996.csv", kinds}, {"tabs-1997.csv", tabs}, {"windows-1252.csv", ansi}};
}

}  // namespace zep_fuzz
