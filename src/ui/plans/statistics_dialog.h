// Dialog 131 "Statistik": the totals of a plan over all its employees, with their printout.
#pragma once

class QWidget;

namespace zep {

class TPlan;

// Shows the totals of the plan; "Druck" prints them and closes the dialog,
// "Schrift" chooses the print font for the program's run.
void ShowStatistics(QWidget* owner, TPlan& plan);

}  // namespace zep
