// Sound files of every kind the readers know, made with the system's own writers: the seeds of
// the fuzz harnesses and the world the plan harnesses read into.
#pragma once

#include <memory>
#include <string>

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
// Needs CurrentCalendar.
std::string SeedPlan(zep::PlanVersion version, int year);
// A user file with the login switched on and two users, one with a password hash.
std::string SeedUserFile();
// A settings file with umlauts in Windows-1252 or UTF-8.
std::string SeedSettings(bool utf8);

}  // namespace zep_fuzz
