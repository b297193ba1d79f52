// The options of the three printouts, as the settings file keeps them between runs.
#include "print/print_settings.h"

#include <algorithm>
#include <span>
#include <variant>

#include "core/common/settings.h"
#include "core/departments/display_settings.h"
#include "platform/profile.h"

namespace zep::print {

namespace {

// The key of the coloured printout in a printout's section; older programs leave it alone.
constexpr const char* kColourKey = "Farbig";

// Reads one margin; the narrowing matches the int16_t fields of TMargins.
int16_t ReadNumber(Text section, Text key, int def) {
  return static_cast<int16_t>(ReadIniInt(section, key, def));
}

// How a stored option is read: a highlight keeps only its style bits, a name length lies in
// 0..255, a number or a switch is taken as it stands.
enum class FieldKind { Style, NameLength, Number };

// One option of a printout's section: its key, how it is read, its default and its member.
// Each printout lists its options once, and the same list reads and writes them, in the order
// in which the settings file has them.
template <class Settings>
struct TField {
  // An identifier of the text table, not the key string itself.
  Text Key;
  FieldKind Kind;
  int Default;
  // Points to a member of one of the three types the options have; an option of another type needs
  // an alternative added here.
  std::variant<int Settings::*, int16_t Settings::*, bool Settings::*> Member;
};

// Fills the members in list order. Each value is limited while it is still an int, so the clamp
// sees the whole number: a name length of 300 becomes 255, and a style of 9 becomes 1 because only
// the bits of kStyleBits stay.
template <class Settings>
void ReadFields(Text section, std::span<const TField<Settings>> fields, Settings& settings) {
  for (const TField<Settings>& field : fields) {
    int value = ReadIniInt(section, field.Key, field.Default);
    if (field.Kind == FieldKind::Style) value &= kStyleBits;
    if (field.Kind == FieldKind::NameLength) value = std::clamp(value, 0, 255);
    std::visit(
        [&](auto member) {
          using Value = std::remove_reference_t<decltype(settings.*member)>;
          // For a bool member the cast makes true of a nonzero value, so a stored 2 reads as
          // switched on and is written back as 1.
          settings.*member = static_cast<Value>(value);
        },
        field.Member);
  }
}

// The counterpart of ReadFields over the same list. Members go out as they are, since masks and
// limits are applied on reading; a bool is written as 0 or 1.
template <class Settings>
void WriteFields(Text section, std::span<const TField<Settings>> fields, const Settings& settings) {
  for (const TField<Settings>& field : fields) {
    const int value =
        std::visit([&](auto member) { return static_cast<int>(settings.*member); }, field.Member);
    WriteIniInt(section, field.Key, value);
  }
}

// The default of 5 repeats the initialisers of TMargins, so the two have to be changed together.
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

using PlanField = TField<TPlanPrintSettings>;
// The defaults repeat the initialisers of TPlanPrintSettings, so a section without these keys
// reads like a new object. Colour is not listed because its key is a plain string and no Text;
// Read and Write handle it themselves.
constexpr PlanField kPlanFields[] = {
    {Text::KeyWholeYear, FieldKind::Number, 1, &TPlanPrintSettings::WholeYear},
    {Text::LabelMonth, FieldKind::Number, 1, &TPlanPrintSettings::Month},
    {Text::KeyEmphasisName, FieldKind::Style, 0, &TPlanPrintSettings::NameStyle},
    {Text::KeyEmphasisDate, FieldKind::Style, 0, &TPlanPrintSettings::DateStyle},
    {Text::KeyEmphasisHoliday, FieldKind::Style, 0, &TPlanPrintSettings::HolidayStyle},
    {Text::KeyEmphasisWeekend, FieldKind::Style, 0, &TPlanPrintSettings::WeekendStyle},
    {Text::KeyEmphasisSymbols, FieldKind::Style, 0, &TPlanPrintSettings::SymbolStyle},
    {Text::KeyPrintNameLength, FieldKind::NameLength, 20, &TPlanPrintSettings::NameLength},
};

using EvaluationField = TField<TEvaluationPrintSettings>;
// Keys such as KeyPrintNameLength stand in more than one list; the section passed along with the
// list keeps the printouts' values apart.
constexpr EvaluationField kEvaluationFields[] = {
    {Text::KeyEmphasisName, FieldKind::Style, 0, &TEvaluationPrintSettings::NameStyle},
    {Text::KeyEmphasisHeadings, FieldKind::Style, 0, &TEvaluationPrintSettings::HeadingStyle},
    {Text::KeyEmphasisValues, FieldKind::Style, 0, &TEvaluationPrintSettings::ValueStyle},
    {Text::KeyPrintNameLength, FieldKind::NameLength, 20, &TEvaluationPrintSettings::NameLength},
};

using EmployeeField = TField<TEmployeePlanPrintSettings>;
// NameAlignment is read as a plain Number, so its range of 0..2 is enforced by Read once the list
// is through.
constexpr EmployeeField kEmployeeFields[] = {
    {Text::KeyPrintNameLength, FieldKind::NameLength, 20, &TEmployeePlanPrintSettings::NameLength},
    {Text::KeyEmphasisName, FieldKind::Style, 0, &TEmployeePlanPrintSettings::NameStyle},
    {Text::KeyEmphasisData, FieldKind::Style, 0, &TEmployeePlanPrintSettings::DataStyle},
    {Text::KeyEmphasisKind, FieldKind::Style, 0, &TEmployeePlanPrintSettings::KindStyle},
    {Text::KeyNameAlignment, FieldKind::Number, 0, &TEmployeePlanPrintSettings::NameAlignment},
};

}  // namespace

// Without stored keys this gives empty names and portrait, the same as a default TPrinterSetup.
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
  ReadFields<TPlanPrintSettings>(s, kPlanFields, *this);
  // Has to follow ReadFields, since it overrides two members just filled: a stored month of 13
  // gives the whole year with Month 1, even if the section asks for a single month.
  if (Month < 1 || Month > 12) {
    WholeYear = true;
    Month = 1;
  }
  // Goes to the profile functions directly because the key is not in the text table; a value other
  // than 0 switches the colours on.
  Colour = platform::GetProfileInt(SettingsFileName(), GetText(s), kColourKey, 1) != 0;
  Setup = ReadPrinterSetup(s);
  ReadFontSettings(GetText(Text::SectionPlanPrintFont), Font);
}

// Stores the same groups that Read takes. A member added to one has to be added to the other, or
// it does not survive between runs.
void TPlanPrintSettings::Write() const {
  constexpr Text s = Text::SectionPlanPrint;
  WriteMargins(s, Margins);
  WriteFields<TPlanPrintSettings>(s, kPlanFields, *this);
  platform::WriteProfileInt(SettingsFileName(), GetText(s), kColourKey, Colour ? 1 : 0);
  WritePrinterSetup(s, Setup);
  WriteFontSettings(GetText(Text::SectionPlanPrintFont), Font);
}

// Needs no correction after the list: ReadFields has already masked the styles and clamped the
// name length.
void TEvaluationPrintSettings::Read() {
  constexpr Text s = Text::SectionEvaluationPrint;
  Margins = ReadMargins(s);
  ReadFields<TEvaluationPrintSettings>(s, kEvaluationFields, *this);
  Setup = ReadPrinterSetup(s);
  ReadFontSettings(GetText(Text::SectionEvaluationPrintFont), Font);
}

void TEvaluationPrintSettings::Write() const {
  constexpr Text s = Text::SectionEvaluationPrint;
  WriteMargins(s, Margins);
  WriteFields<TEvaluationPrintSettings>(s, kEvaluationFields, *this);
  WritePrinterSetup(s, Setup);
  WriteFontSettings(GetText(Text::SectionEvaluationPrintFont), Font);
}

void TEmployeePlanPrintSettings::Read() {
  constexpr Text s = Text::SectionEmployeePlanPrint;
  Margins = ReadMargins(s);
  ReadFields<TEmployeePlanPrintSettings>(s, kEmployeeFields, *this);
  // An alignment of 3 or -1 falls back to 0, left.
  if (NameAlignment < 0 || NameAlignment > 2) NameAlignment = 0;
  Setup = ReadPrinterSetup(s);
  // Each font has a section of its own; Write has to keep the same pairs, or name font and plan
  // font would change places.
  ReadFontSettings(GetText(Text::SectionEmployeeNameFont), NameFont);
  ReadFontSettings(GetText(Text::SectionEmployeePlanFont), PlanFont);
}

void TEmployeePlanPrintSettings::Write() const {
  constexpr Text s = Text::SectionEmployeePlanPrint;
  WriteMargins(s, Margins);
  WriteFields<TEmployeePlanPrintSettings>(s, kEmployeeFields, *this);
  WritePrinterSetup(s, Setup);
  WriteFontSettings(GetText(Text::SectionEmployeeNameFont), NameFont);
  WriteFontSettings(GetText(Text::SectionEmployeePlanFont), PlanFont);
}

}  // namespace zep::print
