// The statistics printout: the totals of a plan, one line each, at two tab stops.
#pragma once

#include <QWidget>

#include "platform/log_font.h"
#include "print/print_device.h"

namespace zep {
struct TStatistics;
}

namespace zep::print {

// The print font of the statistics and its colour, kept for the program's run and never saved.
struct TStatisticsPrintFont {
  platform::LogFont Font;
  uint32_t Colour = 0;
};
TStatisticsPrintFont& StatisticsPrintFont();

// Prints the lines of the statistics as the job "Statistik" with the kept
// font and colour; tab stops at 25 and 40 average character widths. True
// when every line was printed without an error.
bool RunStatisticsPrintout(TFontPrintDevice& device, const TStatistics& statistics, QWidget* owner);

// "Schrift": the printer font dialog over the kept font; true when a font was chosen.
bool ChooseStatisticsFont(TFontPrintDevice& device);

}  // namespace zep::print
