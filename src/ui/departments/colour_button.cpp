// The colour buttons and the switch of the coloured display.
#include "ui/departments/colour_button.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include "platform/host.h"
#include "ui/plans/cell_colours.h"
#include "widgets/frame.h"
#include "widgets/qt_text.h"
#include "widgets/window_message.h"

namespace zep {

void ShowColourSwatch(QPushButton* button, TRgb colour) {
  if (!button) return;
  const QSize size(28, 14);
  QPixmap swatch(size);
  swatch.fill(Qt::transparent);
  QPainter p(&swatch);
  const QRect box(0, 0, size.width() - 1, size.height() - 1);
  if (colour == kNoFill) {
    p.setPen(button->palette().color(QPalette::ButtonText));
    p.drawLine(box.topLeft(), box.bottomRight());
    p.drawLine(box.bottomLeft(), box.topRight());
  } else {
    // The fill the grids draw on this palette's base: on a dark one the colour's dark variant.
    p.fillRect(box, ToQColor(FillOn(colour, FromQColor(button->palette().color(QPalette::Base)))));
  }
  p.setPen(button->palette().color(QPalette::ButtonText));
  p.drawRect(box);
  p.end();
  button->setIcon(QIcon(swatch));
  button->setIconSize(size);
  // What the swatch shows, for screen readers and tests.
  button->setToolTip(platform::ToQString(ColourText(colour)));
}

bool PickKindColour(const std::string& kindName, TRgb& colour) {
  uint32_t chosen = colour;
  if (!platform::CurrentHost().ChooseColour("Farbe f\xFCr " + kindName, chosen)) return false;
  colour = chosen;
  return true;
}

void ToggleColourDisplay() {
  ColourDisplay() = !ColourDisplay();
  WriteColourDisplay();
  platform::BroadcastToChildren(platform::um_Repaint);
}

}  // namespace zep
