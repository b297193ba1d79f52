// Shared set-up of the printing tests: a small calendar, a department and plan in memory, and a
// print device on a recording surface.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/calendar/calendar.h"
#include "core/departments/department.h"
#include "core/departments/user_kinds.h"
#include "core/plans/plan.h"
#include "print/print_device.h"
#include "print/recording_surface.h"
#include "support/test_host.h"

namespace print_fixture {

// Installs a calendar with Saturday and Sunday as weekend and the active
// holidays 1 January, 25 and 26 December; clears the user kinds; shows
// names by their last name alone; puts everything back at the end.
class PrintWorld {
 public:
  PrintWorld();
  ~PrintWorld();
  PrintWorld(const PrintWorld&) = delete;
  PrintWorld& operator=(const PrintWorld&) = delete;

 private:
  std::unique_ptr<zep::TCalendar> previousCalendar_;
  zep::TUserKindTable previousKinds_;
  uint8_t previousParts_;
};

// A department of employees with these names and the plan of a year for it.
struct PlanWithDepartment {
  std::unique_ptr<zep::TDepartment> department;
  std::unique_ptr<zep::TPlan> plan;
  // Sets bits on a day of an employee's row.
  void Mark(int row, int day, int month, uint16_t bits);
};
PlanWithDepartment MakePlan(int year, const std::vector<std::string>& names);

// The day of the year of a date.
int Doy(int day, int month, int year);

// The texts of a recording as they were placed, for readable expectations.
struct Placed {
  int x, y;
  std::string text;
  bool operator==(const Placed&) const = default;
};
void PrintTo(const Placed& p, std::ostream* os);
std::vector<Placed> PlacedTexts(const std::vector<zep::print::TPrintCall>& calls);
// The calls whose text is exactly this one.
std::vector<zep::print::TPrintCall> Find(const zep::print::TRecording& recording,
                                         const std::string& text);

}  // namespace print_fixture
