// The print commands of the plan windows: 134 prints the plan, 136 the employee plans.
#include "ui/plans/plan_print_commands.h"

#include "print/print_commands.h"
#include "ui/plans/plan_window.h"

namespace zep {

namespace {

constexpr int kPrintPlan = 134;
constexpr int kPrintEmployeePlans = 136;

}  // namespace

void RegisterPlanPrintCommands() {
  TPlanWindow::SetCommandHook(kPrintPlan, [](TPlanWindow& window) {
    if (window.Plan()) print::PrintPlan(&window, *window.Plan());
  });
  TPlanWindow::SetCommandHook(kPrintEmployeePlans, [](TPlanWindow& window) {
    if (window.Plan()) print::PrintEmployeePlans(&window, *window.Plan());
  });
}

}  // namespace zep
