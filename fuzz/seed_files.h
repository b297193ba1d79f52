// Sound files of every kind the readers know, made with the system's own writers: the seeds of
// the fuzz harnesses and the world the plan harnesses read into.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/calendar/calendar.h"
#include "core/departments/department.h"
#include "core/departments/user_kinds.h"
#include "core/plans/plan.h"

namespace zep_fuzz {

// A calendar of kind 'G' with weekend, names and one holiday of every rule kind.
std::unique_ptr<zep::TCalendar> SeedCalendar();
std::string SeedCalendarBytes();
// Eight kinds, some active.
zep::TUserKindTable SeedUserKinds();
// The department VERKAUF of three employees and one group, in a file version.
std::string SeedDepartment(zep::TDepartment::Version version);
// The plan of VERKAUF.ABT for a year with a row per employee and a few marks, in a version.
// Needs CurrentCalendar().
std::string SeedPlan(zep::PlanVersion version, int year);
// A user file with the login switched on and two users, one with a password hash.
std::string SeedUserFile();
// A settings file with umlauts in Windows-1252 or UTF-8.
std::string SeedSettings(bool utf8);

// A file name and its bytes.
using SeedFile = std::pair<std::string, std::string>;
// Employee files of the employees of VERKAUF as spreadsheets save them: UTF-8 with a byte order
// mark and CRLF, and Windows-1252 with the columns in another order, quoted fields, empty numbers
// and the empty rows a spreadsheet leaves behind.
std::vector<SeedFile> SeedEmployeeFiles();
// Absence files for the employees of VERKAUF in 1996 and 1997: every kind word, the three date
// forms, tabs and semicolons, UTF-8 and Windows-1252.
std::vector<SeedFile> SeedAbsenceFiles();

}  // namespace zep_fuzz
