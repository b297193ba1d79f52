// The plan window and spreadsheets: "Als Tabelle exportieren..." writes the year plan as an XLSX
// workbook, "Abwesenheiten importieren..." marks the absences listed in a CSV file.
#pragma once

namespace zep {

class TPlanWindow;

// Asks for the file name (*.xlsx, the department's name and the year
// proposed) and writes the plan's workbook there. A write error is offered
// for retry; nothing is written when the user cancels.
void ExportPlanAsSpreadsheet(TPlanWindow& window);

// Asks for a CSV file (*.csv) of lines Nummer;Art;Von;Bis and marks its
// absences in the plan as one change that Rückgängig takes back whole. A file
// with a line that names an unknown employee, kind or date is refused with
// that line and changes nothing; otherwise a summary names the lines taken,
// the days changed and the warnings of the day-kind commands.
void ImportAbsences(TPlanWindow& window);

// Installs both commands in every plan window.
void RegisterPlanSpreadsheetCommands();

}  // namespace zep
