// The screen font command.
#pragma once

class QWidget;

namespace zep {

// The font dialog on ScreenFont (fixed-pitch fonts only); OK writes the font
// to the settings and tells the windows with um_FontChanged.
void ChooseScreenFont(QWidget* parent);

}  // namespace zep
