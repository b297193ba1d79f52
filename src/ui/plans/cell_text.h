// Text drawn into character cells: runs of Windows-1252 characters placed exactly on the cell grid.
#pragma once

#include <QFont>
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

// Draws runs of characters, one per cell of a given width. A run is drawn as
// one string where every character of it advances by exactly one cell; a
// character that does not (a glyph taken from another font) is drawn in a
// cell of its own.
class TCellPainter {
 public:
  TCellPainter(const QFont& font, int cellWidth);
  // Draws text with its first character in the cell at x; baseline at y.
  void Draw(QPainter& painter, int x, int y, std::string_view ansi) const;
  const QFont& Font() const { return font_; }

 private:
  QFont font_;
  int cellWidth_;
  std::array<bool, 256> fits_{};
};

}  // namespace zep
