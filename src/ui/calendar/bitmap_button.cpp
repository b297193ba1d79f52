// The owner-drawn navigation buttons.
#include "ui/calendar/bitmap_button.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include "widgets/qt_text.h"

namespace zep {

namespace {

// Added to the face number by ShownBitmapId, and paintEvent compares against the same sum to tell
// a pressed face. The sums are narrowed back to int16_t, so a face number handed to the
// constructor must leave room for both offsets: at most 32767 - 2000 - 1000 = 29767.
constexpr int16_t kPressedOffset = 2000;
constexpr int16_t kLowResolutionOffset = 1000;

// An arrow that points outwards at one edge of the face, a third of the
// face high and centred vertically.
void DrawArrow(QPainter& p, const QRect& r, bool left, const QColor& color) {
  // The tip lies margin pixels from the edge, and the base reaches size pixels above and below cy.
  // For a face 20 pixels high at the origin, size is 6, margin 4 and cy 10, so the left arrow has
  // its tip at (4, 10) and its base from (10, 4) to (10, 16). The lower bounds take over below
  // heights of 12 and 15.
  const int size = std::max(4, r.height() / 3);
  const int margin = std::max(3, r.height() / 5);
  const int cy = r.center().y() + 1;
  QPainterPath path;
  if (left) {
    const int tip = r.left() + margin;
    path.moveTo(tip, cy);
    path.lineTo(tip + size, cy - size);
    path.lineTo(tip + size, cy + size);
  } else {
    const int tip = r.right() - margin;
    path.moveTo(tip, cy);
    path.lineTo(tip - size, cy - size);
    path.lineTo(tip - size, cy + size);
  }
  path.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawPath(path);
}

}  // namespace

TBitmapButton::TBitmapButton(QWidget* parent, int id, const char* label, int16_t bitmapId)
    : QPushButton(parent), id_(id), label_(QString::fromUtf8(label)), bitmapId_(bitmapId) {
  // The offset is added once and stays in bitmapId_, so BitmapId() and the desktop record carry
  // the raised number.
  if (LowResolutionScreen()) bitmapId_ = static_cast<int16_t>(bitmapId_ + kLowResolutionOffset);
  // The label is drawn here; the button's own text stays empty so that it
  // registers no mnemonic shortcut (see the class comment).
  QString plain = label_;
  // With the button's own text empty, screen readers would find no name, so the label without its
  // '&' is set as one: "&Vor" becomes "Vor".
  plain.remove(QLatin1Char('&'));
  setAccessibleName(plain);
  setToolTip(QString());
  setFocusPolicy(Qt::StrongFocus);
  // In a dialog Qt would otherwise make the focused button the default one. Enter is handled in
  // keyPressEvent instead.
  setAutoDefault(false);
}

// Gives a null QChar when there is no '&' or when it is the last character. The letter comes back
// in upper case, so a caller must compare it with an upper-case key.
QChar TBitmapButton::Mnemonic() const {
  const qsizetype at = label_.indexOf(QLatin1Char('&'));
  if (at < 0 || at + 1 >= label_.size()) return QChar();
  return label_.at(at + 1).toUpper();
}

// Both offsets are multiples of 10, so they leave the last digit alone: 1201, 2201 and 3201 all
// give the right arrow.
ButtonFace TBitmapButton::Face() const {
  switch (bitmapId_ % 10) {
    case 0:
      return ButtonFace::ArrowLeft;
    case 1:
      return ButtonFace::ArrowRight;
    default:
      return ButtonFace::Plain;
  }
}

int16_t TBitmapButton::ShownBitmapId() const {
  return isDown() && hasFocus() ? static_cast<int16_t>(bitmapId_ + kPressedOffset) : bitmapId_;
}

bool TBitmapButton::LowResolutionScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a screen there is nothing to measure, and the normal faces are used.
  if (!screen) return false;
  return screen->geometry().height() < 480 || screen->depth() < 4;
}

void TBitmapButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect r = rect();
  // The pressed state is read once, so that face, arrow and label agree within one painting. The
  // layers go from back to front: surface, arrow, frame, label, focus rectangle.
  const int16_t shown = ShownBitmapId();
  const bool pressed = shown >= bitmapId_ + kPressedOffset;
  const bool lowResolution = (bitmapId_ / 1000) % 2 == 1;

  // The face: a raised surface, sunken while pressed; the low-resolution
  // faces are flat.
  const QColor base = palette().color(QPalette::Button);
  if (lowResolution) {
    p.fillRect(r, pressed ? base.darker(115) : base);
  } else {
    QLinearGradient gradient(r.topLeft(), r.bottomLeft());
    gradient.setColorAt(0, pressed ? base.darker(118) : base.lighter(112));
    gradient.setColorAt(1, pressed ? base.darker(105) : base.darker(108));
    p.fillRect(r, gradient);
    p.setPen(pressed ? base.darker(150) : base.lighter(130));
    // These edge lines run one pixel inside, because the black frame takes the outermost pixels.
    // The second frame of a focused button is drawn over them.
    p.drawLine(r.left() + 1, r.top() + 1, r.right() - 1, r.top() + 1);
    p.drawLine(r.left() + 1, r.top() + 1, r.left() + 1, r.bottom() - 1);
  }
  const QColor arrow =
      isEnabled() ? QColor(0, 0, 128) : palette().color(QPalette::Disabled, QPalette::ButtonText);
  // Arrow and label move one pixel right and down while pressed; the frame below keeps to r and
  // stays in place.
  const QRect faceRect = pressed ? r.translated(1, 1) : r;
  if (Face() == ButtonFace::ArrowLeft) DrawArrow(p, faceRect, true, arrow);
  if (Face() == ButtonFace::ArrowRight) DrawArrow(p, faceRect, false, arrow);

  // The frame in black, once more one pixel inside for the focused button.
  p.setBrush(Qt::NoBrush);
  p.setPen(Qt::black);
  // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so r is reduced by
  // one to keep the right and bottom lines inside the button.
  p.drawRect(r.adjusted(0, 0, -1, -1));
  if (hasFocus() || isDefault()) p.drawRect(r.adjusted(1, 1, -2, -2));

  // The label: bold, as high as the button less 8 pixels, centred on one line.
  QFont font = QGuiApplication::font();
  font.setBold(true);
  // A button 20 pixels high gets a 12-pixel font. The minimum of 8 applies below a height of 16
  // and keeps the size positive, as Qt requires.
  font.setPixelSize(std::max(8, r.height() - 8));
  p.setFont(font);
  p.setPen(isEnabled() ? palette().color(QPalette::ButtonText)
                       : palette().color(QPalette::Disabled, QPalette::ButtonText));
  const int flags = Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
  p.drawText(faceRect, flags, label_);
  if (hasFocus()) {
    // Measured with the same flags as the drawing, so the rectangle fits the visible text. It is
    // then clipped to stay clear of both frame lines when the label is wide.
    QRect label = p.boundingRect(faceRect, flags, label_).adjusted(-2, 0, 2, 0);
    label = label.intersected(r.adjusted(3, 2, -3, -2));
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = label;
    option.backgroundColor = base;
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
  }
}

void TBitmapButton::keyPressEvent(QKeyEvent* event) {
  // Enter on the numeric pad arrives with KeypadModifier set; without masking it, that key would
  // fail the test for no modifiers.
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
    click();
    event->accept();
    return;
  }
  QPushButton::keyPressEvent(event);
}

// The title is taken from label_ because the button's own text is empty. The face number follows
// the window record, and LoadBitmapButtonRecord must read the two in this order.
void TBitmapButton::StoreDesktop(platform::TDesktopWriter& out) const {
  platform::TWindowRecord record = platform::WindowRecordOf(this);
  record.Title = platform::FromQString(label_);
  record.Id = static_cast<uint16_t>(id_);
  out.WriteWindowRecord(record);
  out.Out().I16(bitmapId_);
}

bool LoadBitmapButtonRecord(platform::TDesktopReader& in, platform::TLoadedObject& object) {
  std::vector<platform::TLoadedObject> children;
  if (!in.ReadWindowRecord(object.Record, children)) return false;
  // The face number is read and dropped, since the next record starts after it. A failed read
  // shows in ok().
  in.In().I16();
  return in.ok();
}

}  // namespace zep
