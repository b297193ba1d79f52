// What the tool's plan commands share: the program directory's settings, a plan held open, and
// the naming of a plan by its file or by its department file and year.
#pragma once

#include <optional>
#include <string>

#include "core/plans/plan.h"
#include "tool/tool.h"

namespace tool {

// The settings of the program directory: symbols, name display and the
// user-defined kinds. False when the kinds' file exists but cannot be read.
bool ReadSettings();

// Opens the plan for a command of the tool. The plan and its department are two files that a
// change of another process writes one after the other; when either changed while they were
// read, or such a change began meanwhile, both are read again, so that a command never works
// on a plan of one state and a department of another. Empty after a message.
zep::TPlan* OpenPlanSteadily(const std::string& path);

// Opens the plan so and gives it back when the object goes away.
class HeldPlan {
 public:
  explicit HeldPlan(const std::string& path) : plan_(OpenPlanSteadily(path)) {}
  ~HeldPlan() { zep::ClosePlan(plan_); }
  HeldPlan(const HeldPlan&) = delete;
  HeldPlan& operator=(const HeldPlan&) = delete;
  zep::TPlan* operator->() const { return plan_; }
  zep::TPlan& operator*() const { return *plan_; }
  explicit operator bool() const { return plan_ != nullptr; }

 private:
  zep::TPlan* plan_;
};

// What every command on one plan starts with: the plan file that PLAN (with --year, the
// department file) names, the calendar, the settings of the program directory and the plan
// itself, in this order. When one of them fails its messages have gone out, the object is
// false and ExitCode() is what the command returns.
class ToolPlan {
 public:
  ToolPlan(const Arguments& args, const std::string& words);
  int ExitCode() const { return exitCode_; }
  explicit operator bool() const { return exitCode_ == kExitOk; }
  zep::TPlan* operator->() const { return &**plan_; }
  zep::TPlan& operator*() const { return **plan_; }

 private:
  int exitCode_ = kExitOk;
  std::optional<HeldPlan> plan_;
};

// The employee of a plan row; nullptr for a row without one.
const zep::TEmployee* EmployeeAt(const zep::TPlan& plan, int row);

// The plan file that PLAN names: a plan file, or with --year the plan of the
// department file PLAN for that year (VERTRIEB.ABT and 2027 give
// VERTRIEB.027). Empty after a usage error that names words as the command.
std::optional<std::string> PlanPath(const Arguments& args, const std::string& words);

// A command on one plan: PLAN names the plan file, or with --year the department file.
Command PlanCommand(const std::string& words, const std::string& summary);

}  // namespace tool
