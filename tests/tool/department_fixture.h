// The fixture of the tool's tests that work on a department: VERKAUF.ABT and its calendar KAL.KDF
// in a scratch folder, a program folder of their own, and the tool run with that program folder.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/departments/department.h"
#include "platform/byte_stream.h"
#include "platform/text.h"
#include "support/run_tool.h"
#include "support/test_host.h"

namespace tool_testing {

// An employee of the department, the names in UTF-8.
struct Employee {
  int number;
  std::string name;
  std::string firstName;
  int leaveDays = 0;
};

class DepartmentToolTest : public ::testing::Test {
 protected:
  // Writes the calendar and the department of the employees, their names in Windows-1252.
  void WriteDepartment(const std::string& calendarBytes, const std::vector<Employee>& employees) {
    calendar_ = dir_.Write("KAL.KDF", calendarBytes);
    zep::TDepartment department(dir_.File("VERKAUF.ABT"));
    for (const Employee& employee : employees) {
      zep::TEmployee e(employee.number);
      e.Name = platform::Utf8ToAnsi(employee.name);
      e.FirstName = platform::Utf8ToAnsi(employee.firstName);
      e.LeaveDays = static_cast<int16_t>(employee.leaveDays);
      department.Employees.push_back(e);
    }
    platform::ByteWriter out;
    department.Write(out);
    dir_.Write("VERKAUF.ABT", out.Data());
  }

  testing_support::ToolResult Zep(const std::string& args) {
    return testing_support::RunTool("--program-dir " + program_.Path() + " " + args);
  }

  testing_support::ScratchDir dir_;
  testing_support::ScratchDir program_;
  std::string calendar_;
  std::string plan_;
};

}  // namespace tool_testing
