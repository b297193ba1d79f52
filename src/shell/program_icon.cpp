// The program's icon.
#include "shell/program_icon.h"

#include <QFont>
#include <QPainter>

namespace zep {

// Draws the sheet on a grid of 32 units scaled to the requested size. Later shapes cover earlier
// ones, so the order of drawing matters.
QPixmap ProgramPixmap(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // Dividing by 32.0 keeps the fraction: size 16 gives 0.5, where integer division would give 0.
  const qreal unit = size / 32.0;
  // The sheet with its red binding strip and the rings.
  const QRectF sheet(3 * unit, 5 * unit, 26 * unit, 24 * unit);
  p.setPen(QPen(QColor(60, 60, 60), unit));
  p.setBrush(Qt::white);
  p.drawRoundedRect(sheet, 2 * unit, 2 * unit);
  p.setBrush(QColor(200, 40, 40));
  p.drawRect(QRectF(sheet.left(), sheet.top(), sheet.width(), 6 * unit));
  p.setBrush(QColor(90, 90, 90));
  p.drawEllipse(QRectF(9 * unit, 3 * unit, 3 * unit, 5 * unit));
  p.drawEllipse(QRectF(20 * unit, 3 * unit, 3 * unit, 5 * unit));
  QFont font;
  font.setBold(true);
  font.setPixelSize(static_cast<int>(14 * unit));
  p.setFont(font);
  p.setPen(QColor(30, 30, 120));
  // The letter is centred in the 20 units below the strip, not in the whole sheet.
  p.drawText(QRectF(sheet.left(), sheet.top() + 6 * unit, sheet.width(), sheet.height() - 6 * unit),
             Qt::AlignCenter, QStringLiteral("Z"));
  return pixmap;
}

// Each size is drawn afresh, so line widths and lettering follow the grid.
QIcon ProgramIcon() {
  QIcon icon;
  for (int size : {16, 32, 48, 64}) icon.addPixmap(ProgramPixmap(size));
  return icon;
}

}  // namespace zep
