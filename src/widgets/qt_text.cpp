// Conversions at the Qt boundary.
#include "widgets/qt_text.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/text.h"

namespace platform {

namespace {

// The pitch bits of the pitch-and-family byte.
constexpr uint8_t kFixedPitch = 1;
constexpr uint8_t kVariablePitch = 2;
constexpr uint8_t kFamilyModern = 0x30;
constexpr uint8_t kFamilySwiss = 0x20;

}  // namespace

QString ToQString(std::string_view ansi) {
  return QString::fromStdString(AnsiToUtf8(ansi));
}

std::string FromQString(const QString& text) {
  return Utf8ToAnsi(text.toStdString());
}

QFont ToQFont(const LogFont& font) {
  QFont q;
  if ((font.PitchAndFamily & 3) == kFixedPitch) {
    q = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    q.setStyleHint(QFont::TypeWriter);
    q.setFixedPitch(true);
  }
  if (!font.FaceName.empty()) q.setFamily(ToQString(font.FaceName));
  if (font.Height < 0) {
    q.setPixelSize(-font.Height);
  } else if (font.Height > 0) {
    // A cell height includes the internal leading, which is about a fifth of it.
    q.setPixelSize(std::max(1, font.Height * 4 / 5));
  }
  if (font.Weight > 0)
    q.setWeight(static_cast<QFont::Weight>(std::clamp<int>(font.Weight, 1, 1000)));
  q.setItalic(font.Italic != 0);
  q.setUnderline(font.Underline != 0);
  q.setStrikeOut(font.StrikeOut != 0);
  return q;
}

LogFont FromQFont(const QFont& font) {
  LogFont f;
  int pixels = font.pixelSize();
  if (pixels <= 0) pixels = static_cast<int>(std::lround(font.pointSizeF() * 96.0 / 72.0));
  f.Height = static_cast<int16_t>(-pixels);
  f.Weight = static_cast<int16_t>(font.weight());
  f.Italic = font.italic() ? 1 : 0;
  f.Underline = font.underline() ? 1 : 0;
  f.StrikeOut = font.strikeOut() ? 1 : 0;
  const bool fixed = QFontInfo(font).fixedPitch() || font.fixedPitch();
  f.PitchAndFamily = fixed ? (kFixedPitch | kFamilyModern) : (kVariablePitch | kFamilySwiss);
  f.FaceName = FromQString(font.family()).substr(0, 31);
  return f;
}

QFont WithStyleName(const QFont& font) {
  const QString family = QFontInfo(font).family();
  QString best;
  int bestDistance = 0;
  for (const QString& style : QFontDatabase::styles(family)) {
    // Oblique faces slant as italic ones do.
    const bool slanted = QFontDatabase::font(family, style, 10).style() != QFont::StyleNormal;
    if (slanted != font.italic()) continue;
    const int distance = std::abs(QFontDatabase::weight(family, style) - font.weight());
    // Of equal weights the shortest name is the plain style ("Book" before "Condensed").
    if (best.isEmpty() || distance < bestDistance ||
        (distance == bestDistance && style.size() < best.size())) {
      best = style;
      bestDistance = distance;
    }
  }
  QFont styled = font;
  if (!best.isEmpty()) styled.setStyleName(best);
  return styled;
}

int WidthForCaption(const QString& caption) {
  // A title bar holds an icon and the buttons to minimise, maximise and close beside the text.
  constexpr int kTitleBarButtons = 140;
  const QFontMetrics metrics(QApplication::font("QMdiSubWindowTitleBar"));
  return metrics.horizontalAdvance(caption) + kTitleBarButtons;
}

}  // namespace platform
