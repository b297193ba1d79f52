// The colour buttons of the symbols and user-kinds dialogs, and the switch of the coloured display.
#pragma once

#include <string>

#include "core/departments/kind_colours.h"

class QPushButton;

namespace zep {

// Shows a colour on a button as a swatch; no fill shows as the button's
// face crossed out.
void ShowColourSwatch(QPushButton* button, TRgb colour);

// The colour dialog for the kind named (Windows-1252); true and the new
// colour (kNoFill for "Keine Farbe") when the user confirmed it.
bool PickKindColour(const std::string& kindName, TRgb& colour);

// "Farbige Darstellung": switches the coloured display, keeps the setting
// and repaints the windows.
void ToggleColourDisplay();

}  // namespace zep
