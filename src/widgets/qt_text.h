// Conversions at the Qt boundary: Windows-1252 text to QString and back, the logical font to QFont.
#pragma once

#include <QFont>
#include <QString>
#include <string>
#include <string_view>

#include "platform/log_font.h"

namespace platform {

// Windows-1252 bytes as a QString, and a QString as Windows-1252 bytes ('?' for
// characters the set lacks).
QString ToQString(std::string_view ansi);
std::string FromQString(const QString& text);

// The logical font as a QFont: a negative height is the character height in
// pixels, a positive one the cell height; weight, italic, underline, strike-out
// and the face name carry over; a fixed pitch asks for a fixed-pitch face.
QFont ToQFont(const LogFont& font);
// The logical font of a QFont, height as the negative character height in pixels.
LogFont FromQFont(const QFont& font);

// The font with the name of its face's style that matches its weight and
// slant ("Book" for an upright DejaVu Sans Mono of normal weight). The font
// dialog selects a style by that name and falls back to the face's first
// style, an oblique one for some faces, where the name is missing.
QFont WithStyleName(const QFont& font);

// The width a window needs to show its caption whole in a title bar: the
// caption in the title bar's font and the room of the bar's icon and buttons.
int WidthForCaption(const QString& caption);

}  // namespace platform
