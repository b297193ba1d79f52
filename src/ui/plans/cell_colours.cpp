// The colours of the grid cells.
#include "ui/plans/cell_colours.h"

namespace zep {

namespace {

// Below this contrast the marking would vanish on a fill.
constexpr double kMarkContrast = 1.6;

// The marking's colour on a fill: the palette's highlight, or, on a fill
// that comes too close to it, the highlight made darker or lighter, so that
// a marked range shows on any colour a user may give a kind.
TRgb MarkOn(TRgb fill, TRgb highlight) {
  if (ContrastRatio(fill, highlight) >= kMarkContrast) return highlight;
  const bool darker = RelativeLuminance(highlight) > 0.2;
  const auto shift = [darker](int c) { return darker ? c * 2 / 5 : c + (255 - c) * 3 / 5; };
  return MakeRgb(shift(RedOf(highlight)), shift(GreenOf(highlight)), shift(BlueOf(highlight)));
}

}  // namespace

QColor ToQColor(TRgb colour) {
  return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

TRgb FromQColor(const QColor& colour) {
  return MakeRgb(colour.red(), colour.green(), colour.blue());
}

TCellColours::TCellColours(const QPalette& palette) {
  const TRgb base = FromQColor(palette.color(QPalette::Base));
  const TRgb text = FromQColor(palette.color(QPalette::Text));
  const TRgb highlight = FromQColor(palette.color(QPalette::Highlight));
  const TRgb highlightText = FromQColor(palette.color(QPalette::HighlightedText));
  for (int index = kPlain; index < kColourCount; ++index) {
    const size_t slot = Slot(index);
    TRgb fill = index == kPlain || !ColourDisplay()
                    ? kNoFill
                    : FillOn(KindColours()[static_cast<size_t>(index)], base);
    filled_[slot] = fill != kNoFill;
    if (fill == kNoFill) fill = base;
    fill_[slot] = ToQColor(fill);
    // The palette's own text where it reads, as on a cell without colour.
    text_[slot] = ToQColor(fill == base ? text : ReadableTextOn(fill, text));
    // The marked range reads as one: its cells take the palette's
    // highlighted text whatever their kind, unless the mark had to turn.
    const TRgb marked = MarkOn(fill, highlight);
    markedFill_[slot] = ToQColor(marked);
    markedText_[slot] =
        ToQColor(marked == highlight ? highlightText : ReadableTextOn(marked, highlightText));
  }
}

}  // namespace zep
