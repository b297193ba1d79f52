// Text drawn into character cells.
#include "ui/plans/cell_text.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <cmath>

#include "widgets/qt_text.h"

namespace zep {

namespace {

// Turns single-byte text into characters and glyphs that sit exactly on a grid of equal cells. One
// table of 256 characters, built on first use, serves both CellString and the painter's
// constructor, which looks up the glyph of each byte once. Draw then gathers glyphs by array
// lookup into runs and falls back to drawText for a byte whose glyph is 0. AlignToCells belongs
// before the cell width is measured and the painter is built, since both take the font as it is at
// that moment.
const std::array<QChar, 256>& CharTable() {
  static const std::array<QChar, 256> table = [] {
    std::array<QChar, 256> t{};
    for (int c = 0; c < 256; ++c) {
      const std::string one(1, static_cast<char>(c));
      const QString s = platform::ToQString(one);
      t[static_cast<size_t>(c)] = s.isEmpty() ? QChar(u'?') : s.at(0);
    }
    t[0] = QChar(u' ');
    return t;
  }();
  return table;
}

}  // namespace

QString CellString(std::string_view ansi) {
  const auto& table = CharTable();
  QString s(static_cast<qsizetype>(ansi.size()), Qt::Uninitialized);
  QChar* out = s.data();
  for (char c : ansi) *out++ = table[static_cast<uint8_t>(c)];
  return s;
}

void AlignToCells(QFont& font) {
  // Any earlier spacing is cleared first, because the measured advance would include it.
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
  const qreal advance = QFontMetricsF(font).horizontalAdvance(QChar(u'M'));
  // An advance of 7.4 rounds to 7 and gives a spacing of -0.4; 7.6 gives 0.4.
  const qreal whole = std::max<qreal>(1, std::round(advance));
  font.setLetterSpacing(QFont::AbsoluteSpacing, whole - advance);
}

TCellPainter::TCellPainter(const QFont& font, int cellWidth)
    : font_(font), raw_(QRawFont::fromFont(font)), cellWidth_(cellWidth) {
  const auto& table = CharTable();
  // An italic the system only slants on the fly has no face of its own that
  // glyphs could be taken from; such a font is drawn as text.
  const bool faceMatches = raw_.isValid() && (raw_.style() != QFont::StyleNormal) == font_.italic();
  const QFontMetricsF metrics(font_);
  underlinePos_ = metrics.underlinePos();
  lineWidth_ = std::max<qreal>(1, metrics.lineWidth());
  for (size_t c = 0; c < 256; ++c) {
    if (!faceMatches) break;
    const QList<quint32> glyphs = raw_.glyphIndexesForString(QString(table[c]));
    // Only a single glyph can fill a single cell; none or several leave 0, which sends Draw to the
    // text path.
    glyphs_[c] = glyphs.size() == 1 ? glyphs.front() : 0;
  }
}

void TCellPainter::Draw(QPainter& painter, int x, int y, std::string_view ansi) const {
  painter.setFont(font_);
  QList<quint32> indexes;
  QList<QPointF> positions;
  indexes.reserve(static_cast<qsizetype>(ansi.size()));
  positions.reserve(static_cast<qsizetype>(ansi.size()));
  auto flush = [&] {
    if (indexes.isEmpty()) return;
    QGlyphRun run;
    run.setRawFont(raw_);
    run.setGlyphIndexes(indexes);
    run.setPositions(positions);
    painter.drawGlyphRun(QPointF(x, y), run);
    // The line of an underlined font runs under the whole cells of the run.
    if (font_.underline()) {
      const qreal left = x + positions.front().x();
      const qreal right = x + positions.back().x() + cellWidth_;
      painter.fillRect(QRectF(left, y + underlinePos_, right - left, lineWidth_),
                       painter.pen().color());
    }
    indexes.clear();
    positions.clear();
  };
  for (size_t i = 0; i < ansi.size(); ++i) {
    const quint32 glyph = glyphs_[static_cast<uint8_t>(ansi[i])];
    // The place comes from the index, not from summed advances: with cells of 8 pixels, index 5
    // starts at 40.
    const qreal cellX = static_cast<qreal>(i) * cellWidth_;
    if (glyph != 0) {
      indexes.push_back(glyph);
      positions.push_back(QPointF(cellX, 0));
      continue;
    }
    // An underlined blank is still drawn, so that its line does not break off.
    if (ansi[i] == ' ' && !font_.underline()) continue;
    // A character of another font, centred in its cell.
    flush();
    const QString one = CellString(ansi.substr(i, 1));
    const qreal width = QFontMetricsF(font_).horizontalAdvance(one);
    // A width of 6 in a cell of 10 moves the character 2 pixels to the right.
    painter.drawText(QPointF(x + cellX + (cellWidth_ - width) / 2, y), one);
  }
  flush();
}

}  // namespace zep
