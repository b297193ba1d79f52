// Shared set-up of the printing tests: a small calendar, a department and plan in memory, and a
// print device on a recording surface.
#include "print_fixture.h"

#include "core/dates/dates.h"
#include "core/departments/display_settings.h"
#include "support/calendar_builders.h"

namespace print_fixture {

using namespace zep;

// The name parts are saved in the initializer list, before the body overwrites them in its last
// step; the calendar and the user kinds are saved just before each is replaced.
PrintWorld::PrintWorld() : previousParts_(NameParts()) {
  auto calendar = std::make_unique<TCalendar>();
  using testing_support::FixedHoliday;
  // Days count from 1 in a year of 365 days: 365 - 6 = 359 is 25 December.
  calendar->SetHolidays({FixedHoliday("Neujahr", 1), FixedHoliday("Weihnachten", 359),
                         FixedHoliday("Stephanstag", 360)});
  calendar->SetMonthNames(testing_support::GermanMonthNames());
  calendar->SetWeekdayNames(
      {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"});
  calendar->SetModified(false);
  // The old calendar has to be moved out first, since the next assignment would otherwise destroy
  // it.
  previousCalendar_ = std::move(CurrentCalendar());
  CurrentCalendar() = std::move(calendar);
  previousKinds_ = UserKinds();
  UserKinds() = TUserKindTable{};
  NameParts() = kNamePartLast;
}

PrintWorld::~PrintWorld() {
  // Putting the saved calendar back destroys the one installed by the constructor, so no pointer
  // to that one may be used afterwards.
  NameParts() = previousParts_;
  UserKinds() = previousKinds_;
  CurrentCalendar() = std::move(previousCalendar_);
}

void PlanWithDepartment::Mark(int row, int day, int month, uint16_t bits) {
  TPlanRow& r = plan->Rows[row];
  // The bits are ORed in, so marks from earlier calls on the same day stay.
  r.Days[static_cast<size_t>(DayOfYear(day, month, plan->Year))] |= bits;
  r.Compute();
}

PlanWithDepartment MakePlan(int year, const std::vector<std::string>& names) {
  PlanWithDepartment p;
  p.department = std::make_unique<TDepartment>("/daten/VERKAUF.ABT");
  int number = 1;
  for (const std::string& name : names) {
    TEmployee e(number++);
    e.Name = name;
    e.FirstName = "Vorname";
    e.LeaveDays = 30;
    p.department->Employees.push_back(e);
  }
  p.plan = std::make_unique<TPlan>();
  // The plan gets a raw pointer to the department. Returning p leaves it valid because the
  // department lives on the heap, and the plan, declared after it, is destroyed first.
  p.plan->Init(PlanFileName("/daten/VERKAUF.ABT", year), "", static_cast<int>(names.size()), year,
               p.department.get());
  return p;
}

void PrintTo(const Placed& p, std::ostream* os) {
  *os << "{" << p.x << ", " << p.y << ", \"" << p.text << "\"}";
}

int Doy(int day, int month, int year) {
  return DayOfYear(day, month, year);
}

std::vector<Placed> PlacedTexts(const std::vector<print::TPrintCall>& calls) {
  std::vector<Placed> placed;
  for (const print::TPrintCall& c : calls)
    if (c.kind == print::TPrintCall::Kind::Text) placed.push_back({c.x, c.y, c.text});
  return placed;
}

std::vector<print::TPrintCall> Find(const print::TRecording& recording, const std::string& text) {
  std::vector<print::TPrintCall> found;
  for (const print::TPrintCall& c : recording.Calls)
    if (c.kind == print::TPrintCall::Kind::Text && c.text == text) found.push_back(c);
  return found;
}

}  // namespace print_fixture
