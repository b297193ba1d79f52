// The numbers of the planner's commands and the table of the commands the main frame carries out.
#pragma once

#include <functional>
#include <string>

namespace zep {
class TDepartment;
}

namespace platform {

// Every command of the menu and the accelerators, by the number its menu
// item carries. The number is also the command's help context.
enum class Command : int {
  EditDepartment = 101,
  NewDepartment = 102,
  EditGroups = 103,
  SortDepartment = 104,
  NewPlan = 105,
  OpenPlan = 106,
  SavePlan = 107,
  Leave = 108,
  SpecialLeave = 109,
  WorkingDay = 110,
  HalfDay = 111,
  FreeDay = 112,
  Absence = 113,
  LeaveLock = 114,
  LiftLeaveLock = 115,
  YearEvaluation = 117,
  TakeOverRemainingLeave = 118,
  ClearRemainingLeave = 119,
  ChangeRemainingLeave = 120,
  ShowCalendar = 121,
  CalendarInfo = 122,
  CalendarCalculations = 124,
  EditWeekdays = 126,
  EditMonths = 127,
  EditWeekend = 128,
  EditHolidays = 129,
  SaveCalendar = 130,
  EditSymbols = 131,
  CheckGroups = 132,
  ScreenFont = 133,
  PrintPlan = 134,
  PrintEvaluation = 135,
  PrintEmployeePlans = 136,
  NameDisplay = 137,
  Statistics = 138,
  MonthEvaluation = 139,
  EditUserKinds = 140,
  FirstUserKind = 141,  // the user-defined kind i is FirstUserKind + i, up to 148
  LastUserKind = 148,
  MarkRange = 150,
  GoTo = 151,
  Undo = 152,
  Redo = 153,
  CopyTable = 155,
  ColourDisplay = 160,
  ExportICalendar = 170,
  ExportSpreadsheet = 171,
  ImportAbsences = 172,
  HelpIndex = 200,
  About = 201,
  HelpOnHelp = 203,
  HelpFirstSteps = 204,  // 204 to 208: the help keywords
  HelpCalendar = 205,
  HelpDepartments = 206,
  HelpGroups = 207,
  HelpPlanning = 208,
  ArrangeIcons = 24335,
  Tile = 24336,
  Cascade = 24337,
  CloseAll = 24338,
  Exit = 24340,
};

constexpr int Id(Command command) {
  return static_cast<int>(command);
}

// A command that the main frame carries out when no window on the way from
// the focus up to the frame has handled it: opening a window kind, running a
// dialog. What it shows is owned by the main frame (MainFrame()).
using FrameCommandHandler = std::function<void()>;

// Registers the handler of a command; a later registration replaces it.
// A window kind or dialog module registers its commands from its own file,
// in the registrar the application calls at start-up.
void RegisterFrameCommand(Command command, FrameCommandHandler handler);
void UnregisterFrameCommand(Command command);
// Runs the registered handler of a command number; false when it has none.
bool RunFrameCommand(int command);
bool HasFrameCommand(int command);

// Opens a plan window for a plan file of a department and a year; the plan
// windows install it, and without it a plan named on the command line is
// given back at once.
using PlanWindowOpener =
    std::function<void(const std::string& planFile, zep::TDepartment* department, int year)>;
PlanWindowOpener& PlanWindowOpenerHook();

}  // namespace platform
