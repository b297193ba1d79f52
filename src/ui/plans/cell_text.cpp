// Text drawn into character cells.
#include "ui/plans/cell_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "platform/qt/qt_text.h"

namespace zep {

namespace {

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
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
  const qreal advance = QFontMetricsF(font).horizontalAdvance(QChar(u'M'));
  const qreal whole = std::max<qreal>(1, std::round(advance));
  font.setLetterSpacing(QFont::AbsoluteSpacing, whole - advance);
}

TCellPainter::TCellPainter(const QFont& font, int cellWidth) : font_(font), cellWidth_(cellWidth) {
  const QFontMetricsF metrics(font_);
  const auto& table = CharTable();
  for (size_t c = 0; c < 256; ++c) {
    fits_[c] = std::abs(metrics.horizontalAdvance(table[c]) - cellWidth_) < 0.05;
  }
}

void TCellPainter::Draw(QPainter& painter, int x, int y, std::string_view ansi) const {
  painter.setFont(font_);
  size_t start = 0;
  while (start < ansi.size()) {
    size_t end = start;
    while (end < ansi.size() && fits_[static_cast<uint8_t>(ansi[end])]) ++end;
    if (end > start) {
      painter.drawText(x + static_cast<int>(start) * cellWidth_, y,
                       CellString(ansi.substr(start, end - start)));
      start = end;
      continue;
    }
    // A character of another width gets a cell of its own, centred in it.
    const QString one = CellString(ansi.substr(start, 1));
    const qreal width = QFontMetricsF(font_).horizontalAdvance(one);
    painter.drawText(
        QPointF(x + static_cast<int>(start) * cellWidth_ + (cellWidth_ - width) / 2, y), one);
    ++start;
  }
}

}  // namespace zep
