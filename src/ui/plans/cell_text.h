// Text drawn into character cells: runs of Windows-1252 characters placed exactly on the cell grid.
#pragma once

#include <QFont>
#include <QRawFont>
#include <QString>
#include <array>
#include <string_view>

class QPainter;

namespace zep {

// The QString of Windows-1252 text, by a table of the 256 characters.
QString CellString(std::string_view ansi);

// Gives the font a letter spacing that makes the advance of "M" a whole
// number of pixels, so that a run of characters of a fixed-pitch font ends
// exactly on the cell grid however the font rounds its advances.
void AlignToCells(QFont& font);

// Draws runs of characters, one per cell of a given width. The glyphs of the
// font are placed straight at the cells, with no text shaping in between: a
// grid of hundreds of cells per line is drawn as one glyph run per run of
// one font. A character the font has no glyph for is drawn as text, in a
// cell of its own, with whatever font the system substitutes.
class TCellPainter {
 public:
  TCellPainter(const QFont& font, int cellWidth);
  // Draws text with its first character in the cell at x; baseline at y.
  void Draw(QPainter& painter, int x, int y, std::string_view ansi) const;
  const QFont& Font() const { return font_; }

 private:
  QFont font_;
  QRawFont raw_;
  int cellWidth_;
  qreal underlinePos_ = 1;
  qreal lineWidth_ = 1;
  // The glyph of each character in the font, 0 when it has none.
  std::array<quint32, 256> glyphs_{};
};

}  // namespace zep
