// "Als iCalendar exportieren..." of the plan window: the absences of the marked range's employees
// as an iCalendar file for other calendar programs.
#pragma once

namespace zep {

class TPlanWindow;

// Asks for the file name (*.ics) and writes the absence periods of the
// employees of the marked range, or of all employees when the range is one
// cell. A write error is offered for retry; nothing is written when the
// user cancels.
void ExportPlanAsICalendar(TPlanWindow& window);

}  // namespace zep
