// The print commands of the plan windows: 134 prints the plan, 136 the employee plans.
#include "ui/plans/plan_print_commands.h"

#include "print/print_commands.h"
#include "ui/plans/plan_window.h"
#include "widgets/commands.h"

namespace zep {

namespace {}  // namespace

void RegisterPlanPrintCommands() {
  TPlanWindow::SetCommandHook(platform::Id(platform::Command::PrintPlan), [](TPlanWindow& window) {
    if (window.Plan()) print::PrintPlan(&window, *window.Plan());
  });
  TPlanWindow::SetCommandHook(platform::Id(platform::Command::PrintEmployeePlans),
                              [](TPlanWindow& window) {
                                if (window.Plan())
                                  print::PrintEmployeePlans(&window, *window.Plan());
                              });
}

}  // namespace zep
