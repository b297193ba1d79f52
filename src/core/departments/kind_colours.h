// The colours of the day kinds: the fill under each symbol in the plan grids, the month sheet,
// the printouts and the spreadsheet export, and the arithmetic that keeps their text readable.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/departments/display_settings.h"

namespace zep {

// A colour as 0xRRGGBB, or kNoFill for a kind that leaves its cells as the
// background is.
using TRgb = uint32_t;
constexpr TRgb kNoFill = 0xFFFFFFFFu;

// Positions in the colour table: the twelve symbols in their own order (a
// working day, "Arbeitstag", has no fill by default), then the leave lock,
// then the eight user-defined kinds.
constexpr int kColourLeaveLock = kSymbolCount;
constexpr int kColourFirstUserKind = kSymbolCount + 1;
constexpr int kColourCount = kColourFirstUserKind + 8;

using TColourTable = std::array<TRgb, kColourCount>;

// Pastel fills on which black text reads well.
TColourTable DefaultColours();

// The colours of the engine context bound on this thread, and whether the windows and the
// printouts use them at all ("Farbige Darstellung").
TColourTable& KindColours();
bool& ColourDisplay();

// The section of the settings file that keeps the colours; programs that do
// not know it leave it alone.
constexpr const char* kColourSection = "Farben";
constexpr const char* kColourDisplayKey = "Farbig";

// The settings key of colour index, for example "Urlaub" or "Anwender3".
std::string ColourKey(int index);
// The German name of a fixed kind ("Urlaub", "Urlaubssperre"); for a
// user-defined kind its name in UserKinds().
std::string ColourKindName(int index);

// "#RRGGBB", or "keine" for kNoFill; and back, false when the text is neither.
std::string ColourText(TRgb colour);
bool ParseColourText(const std::string& text, TRgb& colour);

// Reads the table and the switch from the settings file, keeping the
// current value where a key is missing or cannot be read.
void ReadKindColours();
// Writes the table and the switch.
void WriteKindColours();
// Writes the switch alone.
void WriteColourDisplay();

// The parts of a colour.
constexpr int RedOf(TRgb c) {
  return static_cast<int>((c >> 16) & 0xFF);
}
constexpr int GreenOf(TRgb c) {
  return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int BlueOf(TRgb c) {
  return static_cast<int>(c & 0xFF);
}
constexpr TRgb MakeRgb(int r, int g, int b) {
  return static_cast<TRgb>(((r & 0xFF) << 16) | ((g & 0xFF) << 8) | (b & 0xFF));
}

// The relative luminance (0 black .. 1 white) and the contrast ratio of two
// colours (1 .. 21), as the accessibility guidelines for the web define them.
double RelativeLuminance(TRgb colour);
double ContrastRatio(TRgb a, TRgb b);

// The contrast at which text counts as readable.
constexpr double kReadableContrast = 4.5;

// The text colour for a fill: preferred when it reads well on the fill,
// else black or white, whichever contrasts more.
TRgb ReadableTextOn(TRgb fill, TRgb preferred);

// The fill of a colour on a dark background: the same hue at a low
// lightness, so that light text stays readable and the kinds stay apart.
TRgb DarkVariant(TRgb colour);

// The fill a kind gets on a background: the colour itself on a light one,
// its dark variant on a dark one; kNoFill stays kNoFill.
TRgb FillOn(TRgb colour, TRgb background);

// Whether a background counts as dark.
bool IsDark(TRgb background);

}  // namespace zep
