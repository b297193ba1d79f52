// The colours a grid paints its cells in: the fill of each day kind for the window's palette, the
// text that reads on it, and the marked range on top of it.
#pragma once

#include <QColor>
#include <QPalette>
#include <array>

#include "core/departments/kind_colours.h"

namespace zep {

// QColor and back for the colour table's 0xRRGGBB.
QColor ToQColor(TRgb colour);
TRgb FromQColor(const QColor& colour);

class TCellColours {
 public:
  // The index of a cell that takes no kind's colour: the palette's base.
  static constexpr int kPlain = -1;

  // The colours of the running program on a palette; all cells plain when
  // the coloured display is switched off.
  explicit TCellColours(const QPalette& palette);

  // Whether a kind's cells get a fill of their own.
  bool Filled(int index) const { return filled_[Slot(index)]; }
  // The fill and the text of a cell of the kind; the same inside the marked range.
  const QColor& Fill(int index) const { return fill_[Slot(index)]; }
  const QColor& Text(int index) const { return text_[Slot(index)]; }
  const QColor& MarkedFill(int index) const { return markedFill_[Slot(index)]; }
  const QColor& MarkedText(int index) const { return markedText_[Slot(index)]; }

 private:
  static size_t Slot(int index) {
    return index >= 0 && index < kColourCount ? static_cast<size_t>(index) + 1 : 0;
  }

  std::array<bool, kColourCount + 1> filled_{};
  std::array<QColor, kColourCount + 1> fill_;
  std::array<QColor, kColourCount + 1> text_;
  std::array<QColor, kColourCount + 1> markedFill_;
  std::array<QColor, kColourCount + 1> markedText_;
};

}  // namespace zep
