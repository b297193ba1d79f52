// The options of the three printouts, as the settings file keeps them between runs.
#include "print/print_settings.h"

#include <algorithm>

#include "core/common/settings.h"
#include "core/departments/display_settings.h"
#include "platform/profile.h"

namespace zep::print {

namespace {

// The key of the coloured printout in a printout's section; older programs leave it alone.
constexpr const char* kColourKey = "Farbig";

int16_t ReadNumber(Text section, Text key, int def) {
  return static_cast<int16_t>(ReadIniInt(section, key, def));
}

int ReadStyle(Text section, Text key) {
  return ReadIniInt(section, key, 0) & kStyleBits;
}

int16_t ReadNameLength(Text section) {
  return static_cast<int16_t>(
      std::clamp(ReadIniInt(section, Text::KeyPrintNameLength, 20), 0, 255));
}

TMargins ReadMargins(Text section) {
  TMargins m;
  m.Left = ReadNumber(section, Text::KeyMarginLeft, 5);
  m.Right = ReadNumber(section, Text::KeyMarginRight, 5);
  m.Top = ReadNumber(section, Text::KeyMarginTop, 5);
  m.Bottom = ReadNumber(section, Text::KeyMarginBottom, 5);
  return m;
}

void WriteMargins(Text section, const TMargins& m) {
  WriteIniInt(section, Text::KeyMarginLeft, m.Left);
  WriteIniInt(section, Text::KeyMarginRight, m.Right);
  WriteIniInt(section, Text::KeyMarginTop, m.Top);
  WriteIniInt(section, Text::KeyMarginBottom, m.Bottom);
}

}  // namespace

TPrinterSetup ReadPrinterSetup(Text section) {
  TPrinterSetup setup;
  setup.Printer = ReadIniString(section, Text::KeyPrinter, "");
  setup.Paper = ReadIniString(section, Text::KeyPaper, "");
  setup.Landscape = ReadIniInt(section, Text::KeyLandscape, 0) != 0;
  return setup;
}

void WritePrinterSetup(Text section, const TPrinterSetup& setup) {
  WriteIniString(section, Text::KeyPrinter, setup.Printer);
  WriteIniString(section, Text::KeyPaper, setup.Paper);
  WriteIniInt(section, Text::KeyLandscape, setup.Landscape ? 1 : 0);
}

void TPlanPrintSettings::Read() {
  constexpr Text s = Text::SectionPlanPrint;
  Margins = ReadMargins(s);
  WholeYear = ReadIniInt(s, Text::KeyWholeYear, 1) != 0;
  Month = ReadNumber(s, Text::LabelMonth, 1);
  if (Month < 1 || Month > 12) {
    WholeYear = true;
    Month = 1;
  }
  NameStyle = ReadStyle(s, Text::KeyEmphasisName);
  DateStyle = ReadStyle(s, Text::KeyEmphasisDate);
  HolidayStyle = ReadStyle(s, Text::KeyEmphasisHoliday);
  WeekendStyle = ReadStyle(s, Text::KeyEmphasisWeekend);
  SymbolStyle = ReadStyle(s, Text::KeyEmphasisSymbols);
  NameLength = ReadNameLength(s);
  Colour = platform::GetProfileInt(SettingsFileName(), GetText(s), kColourKey, 1) != 0;
  Setup = ReadPrinterSetup(s);
  ReadFontSettings(GetText(Text::SectionPlanPrintFont), Font);
}

void TPlanPrintSettings::Write() const {
  constexpr Text s = Text::SectionPlanPrint;
  WriteMargins(s, Margins);
  WriteIniInt(s, Text::KeyWholeYear, WholeYear ? 1 : 0);
  WriteIniInt(s, Text::LabelMonth, Month);
  WriteIniInt(s, Text::KeyEmphasisName, NameStyle);
  WriteIniInt(s, Text::KeyEmphasisDate, DateStyle);
  WriteIniInt(s, Text::KeyEmphasisHoliday, HolidayStyle);
  WriteIniInt(s, Text::KeyEmphasisWeekend, WeekendStyle);
  WriteIniInt(s, Text::KeyEmphasisSymbols, SymbolStyle);
  WriteIniInt(s, Text::KeyPrintNameLength, NameLength);
  platform::WriteProfileInt(SettingsFileName(), GetText(s), kColourKey, Colour ? 1 : 0);
  WritePrinterSetup(s, Setup);
  WriteFontSettings(GetText(Text::SectionPlanPrintFont), Font);
}

void TEvaluationPrintSettings::Read() {
  constexpr Text s = Text::SectionEvaluationPrint;
  Margins = ReadMargins(s);
  NameStyle = ReadStyle(s, Text::KeyEmphasisName);
  HeadingStyle = ReadStyle(s, Text::KeyEmphasisHeadings);
  ValueStyle = ReadStyle(s, Text::KeyEmphasisValues);
  NameLength = ReadNameLength(s);
  Setup = ReadPrinterSetup(s);
  ReadFontSettings(GetText(Text::SectionEvaluationPrintFont), Font);
}

void TEvaluationPrintSettings::Write() const {
  constexpr Text s = Text::SectionEvaluationPrint;
  WriteMargins(s, Margins);
  WriteIniInt(s, Text::KeyEmphasisName, NameStyle);
  WriteIniInt(s, Text::KeyEmphasisHeadings, HeadingStyle);
  WriteIniInt(s, Text::KeyEmphasisValues, ValueStyle);
  WriteIniInt(s, Text::KeyPrintNameLength, NameLength);
  WritePrinterSetup(s, Setup);
  WriteFontSettings(GetText(Text::SectionEvaluationPrintFont), Font);
}

void TEmployeePlanPrintSettings::Read() {
  constexpr Text s = Text::SectionEmployeePlanPrint;
  Margins = ReadMargins(s);
  NameLength = ReadNameLength(s);
  NameStyle = ReadStyle(s, Text::KeyEmphasisName);
  DataStyle = ReadStyle(s, Text::KeyEmphasisData);
  KindStyle = ReadStyle(s, Text::KeyEmphasisKind);
  NameAlignment = ReadNumber(s, Text::KeyNameAlignment, 0);
  if (NameAlignment < 0 || NameAlignment > 2) NameAlignment = 0;
  Setup = ReadPrinterSetup(s);
  ReadFontSettings(GetText(Text::SectionEmployeeNameFont), NameFont);
  ReadFontSettings(GetText(Text::SectionEmployeePlanFont), PlanFont);
}

void TEmployeePlanPrintSettings::Write() const {
  constexpr Text s = Text::SectionEmployeePlanPrint;
  WriteMargins(s, Margins);
  WriteIniInt(s, Text::KeyPrintNameLength, NameLength);
  WriteIniInt(s, Text::KeyEmphasisName, NameStyle);
  WriteIniInt(s, Text::KeyEmphasisData, DataStyle);
  WriteIniInt(s, Text::KeyEmphasisKind, KindStyle);
  WriteIniInt(s, Text::KeyNameAlignment, NameAlignment);
  WritePrinterSetup(s, Setup);
  WriteFontSettings(GetText(Text::SectionEmployeeNameFont), NameFont);
  WriteFontSettings(GetText(Text::SectionEmployeePlanFont), PlanFont);
}

}  // namespace zep::print
