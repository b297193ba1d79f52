// The plan window and spreadsheets: "Als Tabelle exportieren..." writes the year plan as an XLSX
// workbook.
#pragma once

namespace zep {

class TPlanWindow;

// Asks for the file name (*.xlsx, the department's name and the year
// proposed) and writes the plan's workbook there. A write error is offered
// for retry; nothing is written when the user cancels.
void ExportPlanAsSpreadsheet(TPlanWindow& window);

// Installs the command in every plan window.
void RegisterPlanSpreadsheetCommands();

}  // namespace zep
