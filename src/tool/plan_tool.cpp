// What the tool's plan commands share.
#include "tool/plan_tool.h"

#include <chrono>
#include <thread>

#include "core/common/journal.h"
#include "core/departments/department.h"
#include "core/departments/display_settings.h"
#include "core/departments/kind_colours.h"
#include "core/departments/user_kinds.h"
#include "platform/files.h"

namespace tool {

// Turns the PLAN argument of a command into an open plan. PlanPath works out the file name, and
// ToolPlan then loads the calendar and settings before it opens the plan through HeldPlan, which
// closes it again. Opening repeats until the file stamps taken around the read agree and no
// journal exists. A plan that cannot be opened ends the loop at once with null.
zep::TPlan* OpenPlanSteadily(const std::string& path) {
  constexpr int kAttempts = 20;
  for (int attempt = 1;; ++attempt) {
    const std::string file = platform::ResolvePath(platform::ExpandPath(path));
    // Taken before the read, so that a write during OpenPlan shows up as a different stamp
    // afterwards.
    const platform::FileStamp before = platform::StampOfFile(file);
    zep::TPlan* plan = zep::OpenPlan(path);
    // The twentieth plan is returned without the check, which limits the waiting to 19 pauses of
    // 50 ms.
    if (!plan || attempt == kAttempts) return plan;
    const bool steady = !platform::FileExists(zep::JournalName(file)) &&
                        platform::StampOfFile(file) == before &&
                        (!plan->Department ||
                         platform::StampOfFile(platform::ResolvePath(plan->Department->FileName)) ==
                             plan->Department->DiskStamp);
    if (steady) return plan;
    zep::ClosePlan(plan);
    zep::ForgetLoadedDepartments();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

bool ReadSettings() {
  zep::ReadSymbols();
  zep::ReadKindColours();
  zep::ReadScreenFont();
  if (platform::FileExists(zep::UserKindFileName())) return zep::LoadUserKinds();
  return true;
}

const zep::TEmployee* EmployeeAt(const zep::TPlan& plan, int row) {
  // Rows count from 0: with three employees, 0 to 2 are valid and 3 gives nullptr.
  if (!plan.Department || row < 0 || row >= static_cast<int>(plan.Department->Employees.size()))
    return nullptr;
  return &plan.Department->Employees[static_cast<size_t>(row)];
}

std::optional<std::string> PlanPath(const Arguments& args, const std::string& words) {
  const std::string& name = args.Text("PLAN");
  if (!args.Has("--year")) {
    if (zep::IsDepartmentFile(name)) {
      UsageError(words + ": PLAN \"" + name +
                 "\" ist eine Abteilungsdatei; --year JAHR nennt ihren Plan");
      return std::nullopt;
    }
    return name;
  }
  const int year = zep::CompletedPlanYear(args.Number("--year"));
  if (year == 0) {
    UsageError(words + ": --year \"" + args.Text("--year") +
               "\" liegt nicht im Kalenderbereich (1582 bis 2399)");
    return std::nullopt;
  }
  const std::string extension = platform::FileNamePart(name);
  // Only the last path part is searched for a dot, so dots in directory names do not matter.
  // VERTRIEB and VERTRIEB.ABT pass, VERTRIEB.027 is refused.
  if (extension.find('.') != std::string::npos && !zep::IsDepartmentFile(name)) {
    UsageError(words + ": mit --year ist PLAN eine Abteilungsdatei (.ABT), nicht \"" + name + "\"");
    return std::nullopt;
  }
  return zep::PlanFileName(zep::DepartmentPath(name), year);
}

ToolPlan::ToolPlan(const Arguments& args, const std::string& words) {
  const std::optional<std::string> path = PlanPath(args, words);
  if (!path) {
    exitCode_ = kExitUsage;
    return;
  }
  if (!OpenToolCalendar(args, MissingCalendar::Ignore) || !ReadSettings()) {
    exitCode_ = kExitError;
    return;
  }
  // Built in place because HeldPlan cannot be copied. After an earlier return plan_ stays empty,
  // so callers must test the object before using -> or *.
  plan_.emplace(*path);
  if (!*plan_) exitCode_ = kExitError;
}

Command PlanCommand(const std::string& words, const std::string& summary) {
  Command command(words, summary);
  command.Arg("PLAN").Option("--year", "JAHR",
                             "PLAN nennt die Abteilungsdatei; gemeint ist ihr Plan des Jahres JAHR",
                             ValueKind::Number(0, 2399, "Jahr"));
  return command;
}

}  // namespace tool
