// The options of the three printouts, as the settings file keeps them between runs.
#pragma once

#include <cstdint>
#include <vector>

#include "core/common/texts.h"
#include "platform/log_font.h"
#include "print/print_surface.h"

namespace zep::print {

// The four margins of a page in millimetres.
struct TMargins {
  int16_t Left = 5;
  int16_t Right = 5;
  int16_t Top = 5;
  int16_t Bottom = 5;
};

// A highlight: bit 0 bold, bit 1 italic, bit 2 underlined.
constexpr int kStyleBits = 7;

// The options of the plan printout (section "Plan Drucken", font "PlanDruckFont").
struct TPlanPrintSettings {
  TMargins Margins;
  bool WholeYear = true;
  int16_t Month = 1;
  int NameStyle = 0;
  int DateStyle = 0;
  int HolidayStyle = 0;
  int WeekendStyle = 0;
  int SymbolStyle = 0;
  int16_t NameLength = 20;
  // Whether the cells are filled with their kinds' colours, with a legend
  // line at the end ("Farbig", on unless switched off).
  bool Colour = true;
  TPrinterSetup Setup;
  platform::LogFont Font;

  // Reads the options and the font; a stored month outside 1..12 means the whole year.
  void Read();
  void Write() const;
};

// The options of the evaluation printout (section "Auswertung drucken", font
// "AuswertungDruckFont").
struct TEvaluationPrintSettings {
  TMargins Margins;
  int NameStyle = 0;
  int HeadingStyle = 0;
  int ValueStyle = 0;
  int16_t NameLength = 20;
  TPrinterSetup Setup;
  platform::LogFont Font;

  void Read();
  void Write() const;
};

// The options of the employee plan printout (section "Mitarbeiterplan drucken", fonts
// "Mitarbeitername Font" and "Mitarbeiterplan Font").
struct TEmployeePlanPrintSettings {
  TMargins Margins;
  int16_t NameLength = 20;
  int NameStyle = 0;
  int DataStyle = 0;
  int KindStyle = 0;
  int16_t NameAlignment = 0;  // 0 left, 1 centred, 2 right
  platform::LogFont NameFont;
  platform::LogFont PlanFont;
  TPrinterSetup Setup;
  // The employees to print, as indexes into the department's list; not stored.
  std::vector<int> Selection;

  void Read();
  void Write() const;
};

// The setup of a printout's section, and back.
TPrinterSetup ReadPrinterSetup(Text section);
void WritePrinterSetup(Text section, const TPrinterSetup& setup);

}  // namespace zep::print
