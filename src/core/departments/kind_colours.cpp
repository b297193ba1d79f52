// The colours of the day kinds and the arithmetic of readable text on them.
#include "core/departments/kind_colours.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/common/settings.h"
#include "core/departments/department_state.h"
#include "core/departments/user_kinds.h"
#include "platform/profile.h"

namespace zep {

namespace {

// The keys of the fixed kinds, in the order of the table.
constexpr const char* kFixedKeys[kColourFirstUserKind] = {
    "Urlaub",   "Sonderurlaub", "Feiertag",     "Wochenende", "WEArbeit",
    "FTArbeit", "Fehltag",      "Arbeitstag",   "HalberTag",  "Frei",
    "GrpVollz", "GrpUnterbes",  "Urlaubssperre"};

// The names of the fixed kinds (Windows-1252), as the legend of a printout names them.
constexpr const char* kFixedNames[kColourFirstUserKind] = {
    "Urlaub",       "Sonderurlaub",         "Feiertag",
    "Wochenende",   "Wochenende Arbeit",    "Feiertag Arbeit",
    "Fehltag",      "Arbeitstag",           "Halber Tag",
    "Frei",         "Gruppe vollz\xE4hlig", "Gruppe unterbesetzt",
    "Urlaubssperre"};

constexpr const char* kNoFillText = "keine";

double Linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

struct Hsl {
  double H = 0;  // [0, 1)
  double S = 0;  // [0, 1]
  double L = 0;  // [0, 1]
};

Hsl ToHsl(TRgb c) {
  const double r = RedOf(c) / 255.0, g = GreenOf(c) / 255.0, b = BlueOf(c) / 255.0;
  const double max = std::max({r, g, b}), min = std::min({r, g, b});
  Hsl out;
  out.L = (max + min) / 2;
  const double d = max - min;
  if (d <= 0) return out;
  out.S = out.L > 0.5 ? d / (2 - max - min) : d / (max + min);
  if (max == r)
    out.H = (g - b) / d + (g < b ? 6 : 0);
  else if (max == g)
    out.H = (b - r) / d + 2;
  else
    out.H = (r - g) / d + 4;
  out.H /= 6;
  return out;
}

double HueToChannel(double p, double q, double t) {
  if (t < 0) t += 1;
  if (t > 1) t -= 1;
  if (t < 1.0 / 6) return p + (q - p) * 6 * t;
  if (t < 1.0 / 2) return q;
  if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
  return p;
}

TRgb FromHsl(const Hsl& hsl) {
  double r = hsl.L, g = hsl.L, b = hsl.L;
  if (hsl.S > 0) {
    const double q = hsl.L < 0.5 ? hsl.L * (1 + hsl.S) : hsl.L + hsl.S - hsl.L * hsl.S;
    const double p = 2 * hsl.L - q;
    r = HueToChannel(p, q, hsl.H + 1.0 / 3);
    g = HueToChannel(p, q, hsl.H);
    b = HueToChannel(p, q, hsl.H - 1.0 / 3);
  }
  auto byte = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  return MakeRgb(byte(r), byte(g), byte(b));
}

}  // namespace

// Each fill lies at least ΔE 12 (CIE76) from every other one that its grid shows beside it,
// so that no two kinds look alike.
TColourTable DefaultColours() {
  return {
      0x9BDB8F,  // Urlaub: green
      0x8EC5F0,  // Sonderurlaub: blue
      0xF7BE86,  // Feiertag: orange
      0xD6D6D6,  // Wochenende: grey
      0xF0DC7A,  // Wochenende Arbeit: yellow
      0xE5BE5A,  // Feiertag Arbeit: amber
      0xF29C9C,  // Fehltag: red
      kNoFill,   // Arbeitstag: the background
      0xCDEFC2,  // Halber Tag: pale green
      0xB5E3DD,  // Frei: pale teal
      0xC6EBC6,  // Gruppe vollzählig: pale green
      0xF4A3A3,  // Gruppe unterbesetzt: red
      0xD4C0EE,  // Urlaubssperre: lavender
      // The user-defined kinds: pink, tan, sky, olive, peach, mint, violet, sand.
      0xF5B5D6,
      0xCAB594,
      0xB2E1FD,
      0xD8DB8A,
      0xFAC9A7,
      0xA8E6CA,
      0xBCC9EB,
      0xE8D3A2,
  };
}

TColourTable& KindColours() {
  return TDepartmentSlot::Current().Display.KindColours;
}

bool& ColourDisplay() {
  return TDepartmentSlot::Current().Display.ColourDisplay;
}

std::string ColourKey(int index) {
  if (index >= 0 && index < kColourFirstUserKind) return kFixedKeys[index];
  return "Anwender" + std::to_string(index - kColourFirstUserKind + 1);
}

std::string ColourKindName(int index) {
  if (index >= 0 && index < kColourFirstUserKind) return kFixedNames[index];
  const int user = index - kColourFirstUserKind;
  if (user < 0 || user >= kUserKindCount) return {};
  return UserKinds()[static_cast<size_t>(user)].NameText();
}

std::string ColourText(TRgb colour) {
  if (colour == kNoFill) return kNoFillText;
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", RedOf(colour), GreenOf(colour), BlueOf(colour));
  return text;
}

bool ParseColourText(const std::string& text, TRgb& colour) {
  if (text == kNoFillText) {
    colour = kNoFill;
    return true;
  }
  if (text.size() != 7 || text[0] != '#') return false;
  TRgb value = 0;
  for (size_t i = 1; i < 7; ++i) {
    const char c = text[i];
    int digit = 0;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else
      return false;
    value = value * 16 + static_cast<TRgb>(digit);
  }
  colour = value;
  return true;
}

void ReadKindColours() {
  const std::string file = SettingsFileName();
  for (int i = 0; i < kColourCount; ++i) {
    TRgb& colour = KindColours()[static_cast<size_t>(i)];
    const std::string text = platform::GetProfileString(file, kColourSection, ColourKey(i), "");
    TRgb read = 0;
    if (ParseColourText(text, read)) colour = read;
  }
  ColourDisplay() = platform::GetProfileInt(file, kColourSection, kColourDisplayKey,
                                            ColourDisplay() ? 1 : 0) != 0;
}

void WriteKindColours() {
  const std::string file = SettingsFileName();
  for (int i = 0; i < kColourCount; ++i) {
    platform::WriteProfileString(file, kColourSection, ColourKey(i),
                                 ColourText(KindColours()[static_cast<size_t>(i)]));
  }
  WriteColourDisplay();
}

void WriteColourDisplay() {
  platform::WriteProfileInt(SettingsFileName(), kColourSection, kColourDisplayKey,
                            ColourDisplay() ? 1 : 0);
}

double RelativeLuminance(TRgb colour) {
  return 0.2126 * Linear(RedOf(colour)) + 0.7152 * Linear(GreenOf(colour)) +
         0.0722 * Linear(BlueOf(colour));
}

double ContrastRatio(TRgb a, TRgb b) {
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TRgb ReadableTextOn(TRgb fill, TRgb preferred) {
  if (ContrastRatio(fill, preferred) >= kReadableContrast) return preferred;
  constexpr TRgb black = 0x000000, white = 0xFFFFFF;
  return ContrastRatio(fill, black) >= ContrastRatio(fill, white) ? black : white;
}

TRgb DarkVariant(TRgb colour) {
  if (colour == kNoFill) return kNoFill;
  Hsl hsl = ToHsl(colour);
  hsl.S = std::min(hsl.S, 0.6);
  // The luminance aimed at, [0.06, 0.16]: a light colour becomes a deep one
  // that light text reads well on and that still stands out from a dark
  // background; a dark colour stays a little brighter than that. The
  // lightness giving it is found by halving, since blue and violet need
  // more lightness for the same luminance than yellow or green.
  const double target = 0.06 + (1 - RelativeLuminance(colour)) * 0.1;
  double low = 0, high = 1;
  for (int step = 0; step < 24; ++step) {
    hsl.L = (low + high) / 2;
    if (RelativeLuminance(FromHsl(hsl)) < target)
      low = hsl.L;
    else
      high = hsl.L;
  }
  return FromHsl(hsl);
}

bool IsDark(TRgb background) {
  return RelativeLuminance(background) < 0.18;
}

TRgb FillOn(TRgb colour, TRgb background) {
  if (colour == kNoFill) return kNoFill;
  return IsDark(background) ? DarkVariant(colour) : colour;
}

}  // namespace zep
