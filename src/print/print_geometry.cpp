// What the printouts share: margins in device units, the display names they print, and the
// message for a page too small for the chosen font.
#include "print/print_geometry.h"

#include <algorithm>
#include <cmath>

#include "core/common/messages.h"
#include "core/departments/department.h"
#include "core/departments/display_settings.h"

namespace zep::print {

namespace {

// Converts millimetre margins to whole device units and builds, measures and places the names the
// printouts show. PrintedName and WidestName format through the same DisplayName call, so a column
// measured by one fits the other's text while name length and font stay the same. A scale of zero
// or less gives a margin of 0 rather than a division by zero.
int ToUnits(int millimetres, double millimetresPerUnit) {
  if (millimetresPerUnit <= 0) return 0;
  return static_cast<int>(std::lround(millimetres / millimetresPerUnit));
}

}  // namespace

TPageFrame PageFrame(const TPrintDevice& device, const TMargins& margins) {
  const double h = device.HorzMillimetresPerPixel();
  const double v = device.VertMillimetresPerPixel();
  TPageFrame frame;
  frame.Left = ToUnits(margins.Left, h);
  frame.Top = ToUnits(margins.Top, v);
  // With 0.1 mm per unit a margin of 5 mm is 50 units, so Right is MaxX - 50.
  frame.Right = device.MaxX - ToUnits(margins.Right, h);
  frame.Bottom = device.MaxY - ToUnits(margins.Bottom, v);
  return frame;
}

std::string PrintedName(const TDepartment* department, int index, int nameLength) {
  if (!department || index < 0 || index >= static_cast<int>(department->Employees.size()))
    return {};
  return DisplayName(department->Employees[static_cast<size_t>(index)], nameLength, NameParts());
}

int WidestName(const TPrintDevice& device, const TDepartment* department, int nameLength) {
  int widest = 0;
  if (!department) return 0;
  for (const TEmployee& e : department->Employees)
    widest = std::max(widest, device.TextWidth(DisplayName(e, nameLength, NameParts())));
  return widest;
}

void PageTooSmallMessage() {
  ShowMessage(Text::PageTooSmall, Text::Attention, platform::Icon::Exclamation);
}

bool PutCells(TPrintDevice& device, int x, int y, int cell, const std::string& text) {
  // Empty or all-blank text succeeds here without reaching the device.
  if (text.find_first_not_of(' ') == std::string::npos) return true;
  return device.TextCellsAt(x, y, text, cell);
}

}  // namespace zep::print
