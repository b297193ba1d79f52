// The print commands of the plan windows: 134 prints the plan, 136 the employee plans.
#pragma once

namespace zep {

// Installs the commands 134 and 136 in every plan window.
void RegisterPlanPrintCommands();

}  // namespace zep
