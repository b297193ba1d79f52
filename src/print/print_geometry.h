// What the printouts share: margins in device units, the display names they print, and the
// message for a page too small for the chosen font.
#pragma once

#include <string>

#include "print/print_device.h"
#include "print/print_settings.h"

namespace zep {
class TDepartment;
}

namespace zep::print {

// The margins in device units: Left and Top from the page's edge, Right and
// Bottom as the last device unit inside them (MaxX or MaxY less the margin).
struct TPageFrame {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
};
TPageFrame PageFrame(const TPrintDevice& device, const TMargins& margins);

// The name of the department's employee of that index with the printout's
// maximum length and the shown name parts; empty when there is none.
std::string PrintedName(const TDepartment* department, int index, int nameLength);
// The widest of those names of all the department's employees, in the selected font.
int WidestName(const TPrintDevice& device, const TDepartment* department, int nameLength);

// Message 291 with caption "Achtung!" and the exclamation icon.
void PageTooSmallMessage();

// Puts the text one character per cell from x on (cells of width cell),
// leaving blanks out; false when a character could not be placed.
bool PutCells(TPrintDevice& device, int x, int y, int cell, const std::string& text);

}  // namespace zep::print
