// The picture faces of the dialogs' push buttons.
#include "ui/departments/picture_buttons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "widgets/dialog.h"

namespace zep {

namespace {

// Paints the button pictures with QPainter on a square of 32 by 32 units, which is what the fixed
// coordinates below refer to. PictureFace checks the id and calls Face once for each icon mode
// with different colours. Face clears the pixmap, lays the ground if there is one and lets
// DrawFace pick the picture. Apart from DrawPencil, the drawing helpers leave the painter's pen or
// brush changed, so the order of the steps within a picture matters.
constexpr int kSize = 32;  // drawn at 32 pixels, shown at the button's icon size

// The colours of one face: the ink of the picture and its accent.
struct Ink {
  QColor line;
  QColor accent;
  QColor paper;
  QColor ground = Qt::transparent;  // behind the picture
};

// Draws a page with its upper right corner cut off and two lines for the fold. The fold is 30
// percent of the width: for a width of 18 it measures 5.4, so the top edge ends 5.4 before the
// right side and the right edge starts 5.4 below the top.
void DrawSheet(QPainter& p, const Ink& ink, QRectF r) {
  QPainterPath sheet;
  const qreal fold = r.width() * 0.3;
  sheet.moveTo(r.left(), r.top());
  sheet.lineTo(r.right() - fold, r.top());
  sheet.lineTo(r.right(), r.top() + fold);
  sheet.lineTo(r.right(), r.bottom());
  sheet.lineTo(r.left(), r.bottom());
  sheet.closeSubpath();
  p.setBrush(ink.paper);
  p.setPen(QPen(ink.line, 1.6));
  p.drawPath(sheet);
  p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
  p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
}

// c is the centre and half the length of one arm, so half 10 at (16, 16) reaches from 6 to 26 both
// ways, and the round caps add half the pen width at each end.
void DrawPlus(QPainter& p, const QColor& colour, QPointF c, qreal half, qreal width) {
  p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(c.x() - half, c.y()), QPointF(c.x() + half, c.y()));
  p.drawLine(QPointF(c.x(), c.y() - half), QPointF(c.x(), c.y() + half));
}

void DrawMinus(QPainter& p, const QColor& colour, QPointF c, qreal half, qreal width) {
  p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(c.x() - half, c.y()), QPointF(c.x() + half, c.y()));
}

// The pencil is drawn lying along the x axis around the origin, then moved to the centre of the
// face and turned so that it points to the upper right. The tip at (12, 0) lands near (24.5, 7.5).
// Save and restore keep the shifted axes away from whatever is drawn next.
void DrawPencil(QPainter& p, const Ink& ink) {
  p.save();
  p.translate(16, 16);
  p.rotate(-45);
  p.setPen(QPen(ink.line, 1.4));
  p.setBrush(ink.accent);
  p.drawRect(QRectF(-9, -3.5, 15, 7));
  QPainterPath tip;
  tip.moveTo(6, -3.5);
  tip.lineTo(12, 0);
  tip.lineTo(6, 3.5);
  tip.closeSubpath();
  p.setBrush(ink.paper);
  p.drawPath(tip);
  p.setBrush(ink.line);
  // The small dark dot near the end of the paper-coloured tip is the lead.
  p.drawEllipse(QPointF(11, 0), 1.2, 1.2);
  p.restore();
}

void DrawCross(QPainter& p, const QColor& colour) {
  p.setPen(QPen(colour, 3.2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(9, 9), QPointF(23, 23));
  p.drawLine(QPointF(23, 9), QPointF(9, 23));
}

void DrawPosition(QPainter& p, const Ink& ink) {
  p.setPen(QPen(ink.line, 1.8));
  // Without this the ring would be filled with whatever brush was set before.
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(16, 16), 8, 8);
  // The four lines cross the ring, whose edge lies at 8 and 24, and stop 5 units from the centre,
  // which leaves a gap around the dot of radius 2.5.
  p.drawLine(QPointF(16, 3), QPointF(16, 11));
  p.drawLine(QPointF(16, 21), QPointF(16, 29));
  p.drawLine(QPointF(3, 16), QPointF(11, 16));
  p.drawLine(QPointF(21, 16), QPointF(29, 16));
  p.setBrush(ink.accent);
  p.drawEllipse(QPointF(16, 16), 2.5, 2.5);
}

// Painted from back to front: the body covers the lower edge of the upper sheet (12 to 13), and
// the lower sheet then covers part of the body from 19 on.
void DrawPrinter(QPainter& p, const Ink& ink) {
  p.setPen(QPen(ink.line, 1.6));
  p.setBrush(ink.paper);
  p.drawRect(QRectF(9, 4, 14, 9));
  p.setBrush(ink.accent);
  p.drawRoundedRect(QRectF(4, 12, 24, 11), 2, 2);
  p.setBrush(ink.paper);
  p.drawRect(QRectF(9, 19, 14, 9));
  p.drawLine(QPointF(12, 23), QPointF(20, 23));
  p.drawLine(QPointF(12, 26), QPointF(18, 26));
}

void DrawLetter(QPainter& p, const Ink& ink, const QString& text, bool bold, bool italic) {
  QFont font(QStringLiteral("DejaVu Serif"));
  font.setPixelSize(22);
  font.setBold(bold);
  font.setItalic(italic);
  p.setFont(font);
  p.setPen(ink.line);
  // The box is 4 units shorter than the face, so the letter is centred above the accent line at
  // 28.
  p.drawText(QRectF(0, 0, kSize, kSize - 4), Qt::AlignCenter, text);
  p.setPen(QPen(ink.accent, 2.4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(7, 28), QPointF(25, 28));
}

void DrawFormat(QPainter& p, const Ink& ink) {
  DrawSheet(p, ink, QRectF(7, 3, 18, 26));
  p.setPen(QPen(ink.accent, 1.2, Qt::DashLine));
  // The dashed frame starts at 9, just below the fold, which ends at 3 + 5.4 = 8.4. Its inside is
  // filled with the paper brush that DrawSheet left set.
  p.drawRect(QRectF(10, 9, 12, 16));
}

void DrawName(QPainter& p, const Ink& ink) {
  p.setPen(QPen(ink.line, 1.6));
  p.setBrush(ink.paper);
  p.drawRoundedRect(QRectF(3, 8, 26, 17), 3, 3);
  p.setBrush(ink.accent);
  p.drawEllipse(QPointF(10, 14.5), 3, 3);
  p.drawRoundedRect(QRectF(5.5, 18, 9, 5), 2, 2);
  p.setPen(QPen(ink.line, 1.6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(17, 13), QPointF(26, 13));
  p.drawLine(QPointF(17, 17), QPointF(24, 17));
  p.drawLine(QPointF(17, 21), QPointF(25, 21));
}

// The sheet comes first in the combined pictures, since it is filled and would cover the sign. An
// id without a case draws nothing.
void DrawFace(QPainter& p, int id, const Ink& ink) {
  const QColor green(0x2e, 0x8b, 0x3c);
  const QColor red(0xc0, 0x30, 0x28);
  switch (id) {
    case 102:  // change
      DrawSheet(p, ink, QRectF(5, 3, 17, 24));
      DrawPencil(p, ink);
      break;
    case 103:  // new
      DrawSheet(p, ink, QRectF(6, 3, 18, 26));
      DrawPlus(p, green, QPointF(22, 22), 5.5, 3.2);
      break;
    case 104:  // remove
      DrawSheet(p, ink, QRectF(6, 3, 18, 26));
      DrawMinus(p, red, QPointF(22, 22), 5.5, 3.4);
      break;
    case 105:  // position
      DrawPosition(p, ink);
      break;
    case 106:  // delete
      DrawCross(p, red);
      break;
    case 107:  // add
      DrawPlus(p, green, QPointF(16, 16), 10, 4.2);
      break;
    case 108:  // print
      DrawPrinter(p, ink);
      break;
    case 109:  // font
      DrawLetter(p, ink, QStringLiteral("A"), false, false);
      break;
    case 110:  // format
      DrawFormat(p, ink);
      break;
    case 111:  // style
      DrawLetter(p, ink, QStringLiteral("K"), true, true);
      break;
    case 112:  // name
      DrawName(p, ink);
      break;
    default:
      break;
  }
}

QPixmap Face(int id, const Ink& ink) {
  QPixmap pixmap(kSize, kSize);
  // A new pixmap has undefined contents until it is filled.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // A face whose Ink names no ground keeps the transparent default and skips this step.
  if (ink.ground.alpha() != 0) {
    p.setPen(Qt::NoPen);
    p.setBrush(ink.ground);
    p.drawRoundedRect(QRectF(0.5, 0.5, kSize - 1, kSize - 1), 6, 6);
  }
  DrawFace(p, id, ink);
  return pixmap;
}

}  // namespace

QIcon PictureFace(int id) {
  // Without this check an unknown id would give an icon of blank pixmaps, which is not null.
  if (id < kFirstPictureButton || id > kLastPictureButton) return QIcon();
  QIcon icon;
  // The colours are given by position: line, accent, paper and, where wanted, ground.
  icon.addPixmap(Face(id, {QColor(0x30, 0x30, 0x38), QColor(0xe8, 0xb0, 0x30), Qt::white}),
                 QIcon::Normal);
  // The focused face draws its picture in blue on a light ground.
  icon.addPixmap(Face(id, {QColor(0x10, 0x3c, 0x90), QColor(0xf0, 0xc0, 0x40), Qt::white,
                           QColor(0xd8, 0xe6, 0xfa)}),
                 QIcon::Active);
  icon.addPixmap(Face(id, {QColor(0x50, 0x50, 0x50), QColor(0xe0, 0xe0, 0xe0), Qt::white}),
                 QIcon::Selected);
  icon.addPixmap(
      Face(id, {QColor(0xa0, 0xa0, 0xa0), QColor(0xd0, 0xd0, 0xd0), QColor(0xf4, 0xf4, 0xf4)}),
      QIcon::Disabled);
  return icon;
}

void InstallPictureFaces() {
  // Hands over the function itself, not finished icons.
  platform::SetButtonFaces(&PictureFace);
}

}  // namespace zep
