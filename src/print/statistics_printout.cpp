// The statistics printout: the totals of a plan, one line each, at two tab stops.
#include "print/statistics_printout.h"

#include "core/plans/statistics.h"

namespace zep::print {

// A function-local static, made on the first call and handed out by reference: what
// ChooseStatisticsFont stores here is what the next RunStatisticsPrintout reads.
TStatisticsPrintFont& StatisticsPrintFont() {
  static TStatisticsPrintFont kept;
  return kept;
}

bool RunStatisticsPrintout(TFontPrintDevice& device, const TStatistics& statistics,
                           QWidget* owner) {
  const TStatisticsPrintFont& kept = StatisticsPrintFont();
  device.SetLogFont(kept.Font);
  device.FontColour = kept.Colour;
  if (!device.StartPrint("Statistik", owner)) return false;
  const int average = device.AverageCharWidth();
  // The width is that of the font set above: an average of 20 units puts the stops at 500 and 800.
  const std::vector<int> stops = {25 * average, 40 * average};
  bool complete = true;
  for (const std::string& line : StatisticsPrintLines(statistics))
    if (!(complete = device.TabbedWriteLn(line, stops))) break;
  // Also reached after the loop breaks off, so a started job is ended either way; JobFailed is
  // read only afterwards.
  device.EndDocument();
  return complete && !device.JobFailed;
}

bool ChooseStatisticsFont(TFontPrintDevice& device) {
  TStatisticsPrintFont& kept = StatisticsPrintFont();
  device.SetLogFont(kept.Font);
  device.FontColour = kept.Colour;
  // The dialog gets a copy, so a cancel leaves the kept font and colour as they were. The chosen
  // colour comes back through device.FontColour.
  platform::LogFont font = kept.Font;
  if (!device.ChooseFont(font)) return false;
  kept.Font = font;
  kept.Colour = device.FontColour;
  return true;
}

}  // namespace zep::print
