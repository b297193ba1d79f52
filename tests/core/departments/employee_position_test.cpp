// The row of an employee by his number, through the department's index: every answer holds
// after the list of employees changed in any way, since the list changes in many places.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/departments/department.h"

namespace zep {
namespace {

TDepartment Numbered(std::vector<int32_t> numbers) {
  TDepartment d;
  for (int32_t n : numbers) d.Employees.emplace_back(n);
  return d;
}

TEST(EmployeePosition, EveryAnswerHoldsAfterTheListChanged) {
  const struct Case {
    const char* what;
    std::function<void(TDepartment&)> change;
  } cases[] = {
      {"unchanged", [](TDepartment&) {}},
      {"sorted the other way",
       [](TDepartment& d) { std::reverse(d.Employees.begin(), d.Employees.end()); }},
      {"first removed", [](TDepartment& d) { d.Employees.erase(d.Employees.begin()); }},
      {"one appended", [](TDepartment& d) { d.Employees.emplace_back(99); }},
      {"a number changed", [](TDepartment& d) { d.Employees[1].Number = 42; }},
      {"all replaced",
       [](TDepartment& d) {
         d.Employees = Numbered({7, 5, 3}).Employees;
       }},
      {"emptied", [](TDepartment& d) { d.Employees.clear(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TDepartment d = Numbered({5, 7, 9, 11});
    // The index is made by the first questions, then the list changes under it.
    for (int32_t n : {5, 7, 9, 11, 13}) EmployeePosition(d, n);
    c.change(d);
    for (int32_t n : {3, 5, 7, 9, 11, 13, 42, 99}) {
      SCOPED_TRACE(n);
      int expected = -1;
      for (size_t i = 0; i < d.Employees.size(); ++i) {
        if (d.Employees[i].Number == n) {
          expected = static_cast<int>(i);
          break;
        }
      }
      EXPECT_EQ(EmployeePosition(d, n), expected);
      const TEmployee* found = FindEmployee(static_cast<const TDepartment&>(d), n);
      EXPECT_EQ(found ? found->Number : -1, expected < 0 ? -1 : n);
    }
  }
}

}  // namespace
}  // namespace zep
