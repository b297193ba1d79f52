// The commands of the calendar menu and the calendar windows' records in the desktop file.
#pragma once

#include <QWidget>
#include <optional>
#include <string>

namespace zep {

class TCalendarWindow;

// Opens a new calendar window of a kind in the workspace and gives it the
// focus; nullptr without a current calendar.
TCalendarWindow* OpenCalendarGridWindow();
TCalendarWindow* OpenCalendarInfoWindow();
TCalendarWindow* OpenCalendarCalcWindow();

// Shows in the main window's status line whether the current calendar has
// changes that are not saved; called after every edit and save.
void UpdateCalendarModifiedMark();

// The input dialog for a name of the calendar (a weekday, a month, a
// holiday). The calendar file keeps its names in the DOS character set, which
// lacks some characters of the Windows set (the euro sign, the dashes): a
// name with one is refused with a message naming it, and the dialog comes
// again with the name as typed. Empty when cancelled.
std::optional<std::string> AskCalendarName(const std::string& caption, const std::string& prompt,
                                           const std::string& name, int maxLength);

// Registers the loaders of the calendar windows and their children with the
// desktop file, and the commands of the menu "&Kalender" with the frame:
// 121, 122 and 124 open the windows, 126 to 129 edit names, weekend and
// holidays, 130 saves the calendar.
void RegisterCalendarWindows();

}  // namespace zep
