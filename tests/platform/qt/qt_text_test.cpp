// The logical font on Qt and the text conversions at the Qt boundary.
#include "platform/qt/qt_text.h"

#include <gtest/gtest.h>

namespace {

TEST(QtText, LogicalFontCarriesOverToQFontAndBack) {
  platform::LogFont font;
  // A negative height is the character height in pixels: -17 becomes pixel size 17, and the way
  // back restores the sign.
  font.Height = -17;
  font.Weight = 700;
  font.Italic = 1;
  font.Underline = 1;
  font.PitchAndFamily = 0x31;
  font.FaceName = "DejaVu Sans Mono";
  const QFont q = platform::ToQFont(font);
  EXPECT_EQ(q.pixelSize(), 17);
  EXPECT_EQ(q.weight(), QFont::Bold);
  EXPECT_TRUE(q.italic());
  EXPECT_TRUE(q.underline());
  EXPECT_FALSE(q.strikeOut());
  EXPECT_EQ(q.family().toStdString(), "DejaVu Sans Mono");
  const platform::LogFont back = platform::FromQFont(q);
  EXPECT_EQ(back.Height, -17);
  EXPECT_EQ(back.Weight, 700);
  EXPECT_EQ(back.Italic, 1);
  EXPECT_EQ(back.FaceName, "DejaVu Sans Mono");
}

TEST(QtText, EmptyFontGivesAUsableDefault) {
  const QFont q = platform::ToQFont(platform::LogFont{});
  EXPECT_FALSE(q.family().isEmpty());
  // QFont reports -1 for whichever of the two sizes was not set, so one positive value is enough.
  EXPECT_TRUE(q.pixelSize() > 0 || q.pointSizeF() > 0);
}

TEST(QtText, TextsCrossTheBoundaryInWindows1252) {
  // Byte 80 is the euro sign in Windows-1252 but a control character in Latin-1, so this tells the
  // two apart.
  EXPECT_EQ(platform::ToQString("\xC4nderung \x80"), QString::fromUtf8("Änderung €"));
  EXPECT_EQ(platform::FromQString(QString::fromUtf8("Grüße ½")),
            "Gr\xFC\xDF"
            "e \xBD");
  // A character without a place in Windows-1252 becomes a question mark.
  EXPECT_EQ(platform::FromQString(QString::fromUtf8("日")), "?");
}

}  // namespace
